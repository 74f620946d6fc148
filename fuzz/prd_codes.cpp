// The PRD+ code translation over any text lines, and the short forms and key texts that give
// shortcuts: the lines of the input are the text lines, the first one also the short form.
#include "converter/KeyTextToShortCut.h"
#include "converter/TranslatePrdCodes.h"
#include "fuzz/FuzzSupport.h"
#include "store/core/KeyboardLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    const std::vector<std::string> lines = fuzz::SplitLines(fuzz::BytesOf(data, size));
    const std::string text = TranslatePrdCodes(lines);
    // Every "^" became CR LF and every CR of the lines went; a CR stands only in a CR LF.
    for (size_t i = text.find('\r'); i != std::string::npos; i = text.find('\r', i + 1)) {
        FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
    }
    if (lines.empty()) return 0;
    const std::string& first = lines.front();
    PrdShortFormShortCut(first, usKeyboardLayout());
    KeyTextToShortCut(first, usKeyboardLayout());
    FUZZ_CHECK(AcceptPrompt(first).size() <= 40);
    FUZZ_CHECK(RightStr(first, 3).size() == std::min<size_t>(first.size(), 3));
    return 0;
}
