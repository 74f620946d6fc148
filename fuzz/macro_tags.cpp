// The macro-tag conversion of an entry's text: the first byte picks the mode (its low bit: 0
// typing, 1 review), the rest is the text. The result is key-code text ended by its one zero
// byte, and the stream form gives the same bytes and flags.
#include <QLocale>

#include "engine/MacroTagConverter.h"
#include "fuzz/FuzzSupport.h"
#include "platform/FakeClock.h"
#include "store/core/KeyboardLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    if (size == 0) return 0;
    const MacroTagMode mode = (data[0] & 1) ? MacroTagMode::Review : MacroTagMode::Typing;
    const std::string_view text = fuzz::BytesOf(data + 1, size - 1);
    FakeClock clock;
    const MacroTagContext context{clock, QLocale(QLocale::German, QLocale::Germany), &usKeyboardLayout()};
    const MacroTagConversion conversion =
        ConvertMacroTags(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), mode, context);
    FUZZ_CHECK(!conversion.text.isEmpty() && conversion.text.indexOf('\0') == conversion.text.size() - 1);
    if (mode == MacroTagMode::Review) FUZZ_CHECK(!conversion.flags.keyTag && !conversion.flags.pauseTag);

    MacroTagConverter converter(context);
    MemoryStream stream{std::string(text) + '\0'};
    converter.ConvertMacroTags(stream, mode);
    if (text.empty()) return 0;   // a stream of one byte is left as it is
    FUZZ_CHECK(stream.data() == conversion.text.toStdString() && stream.position() == 0);
    FUZZ_CHECK(converter.flags() == conversion.flags);
    return 0;
}
