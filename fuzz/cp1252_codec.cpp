// The cp1252 codec: any bytes decoded to UTF-8 or UTF-16 and encoded again give the bytes back;
// any UTF-8 or UTF-16 (malformed too) encodes to bytes that then survive the round trip; the
// case tables keep lengths.
#include "fuzz/FuzzSupport.h"
#include "store/core/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    const std::string_view bytes = fuzz::BytesOf(data, size);
    FUZZ_CHECK(cp1252::fromUtf8(cp1252::toUtf8(bytes)) == bytes);
    FUZZ_CHECK(cp1252::fromUtf16(cp1252::toUtf16(bytes)) == bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<uint8_t>(bytes[i]);
        FUZZ_CHECK(cp1252::fromUnicode(cp1252::toUnicode(byte)) == byte);
    }
    const std::string fromUtf8 = cp1252::fromUtf8(bytes);
    FUZZ_CHECK(cp1252::fromUtf8(cp1252::toUtf8(fromUtf8)) == fromUtf8);
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string fromUtf16 = cp1252::fromUtf16(units);
    FUZZ_CHECK(cp1252::fromUtf16(cp1252::toUtf16(fromUtf16)) == fromUtf16);
    FUZZ_CHECK(cp1252::lowerCase(bytes).size() == size && cp1252::upperCase(bytes).size() == size);
    return 0;
}
