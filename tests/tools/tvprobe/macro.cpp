// macro [--mode 0|1] TEXT: TEXT's macro tags converted into key-code text (mode 0 for typing,
// 1 for review), with the built-in US layout, the real clock and the system locale; the bytes as
// hex pairs, ending with the zero byte.
#include <QLocale>
#include <ostream>

#include "engine/MacroTagConverter.h"
#include "platform/SystemClock.h"
#include "store/core/Stream.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

tv::MacroTagMode parseMode(const std::string& text) {
    if (text == "0") return tv::MacroTagMode::Typing;
    if (text == "1") return tv::MacroTagMode::Review;
    throw tvprobe::UsageError("mode must be 0 or 1");
}

int macro(const tvprobe::Args& args, std::ostream& out) {
    tv::MacroTagMode mode = tv::MacroTagMode::Typing;
    if (args.size() == 3 && args[0] == "--mode") {
        mode = parseMode(args[1]);
    } else if (args.size() != 1) {
        throw tvprobe::UsageError("one text expected");
    }
    tv::SystemClock clock;
    tv::MacroTagConverter converter(tv::MacroTagContext{clock, QLocale::system(), &tv::usKeyboardLayout()});
    tv::MemoryStream text(tvprobe::parseText(args.back()) + '\0');
    converter.ConvertMacroTags(text, mode);
    out << tvprobe::hexBytes(text.data()) << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("macro", "[--mode 0|1] TEXT   (escapes as for text arguments)", macro);
