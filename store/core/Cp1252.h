#pragma once
// Windows-1252 text: dictionary texts, keywords and key-code text are byte strings in this code
// page, exactly as the files hold them. Conversion to Unicode happens only at the edges.
//
// The table maps every byte to a distinct code point: the five bytes that have no cp1252
// character (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls U+0081.. of the same value, so
// any byte string survives a round trip. A character without a byte becomes '?'.
#include <cstdint>
#include <string>
#include <string_view>

namespace tv::cp1252 {

char32_t toUnicode(uint8_t byte);
// The byte for a code point, or -1 when cp1252 has none.
int fromUnicode(char32_t codePoint);

std::string toUtf8(std::string_view bytes);
std::string fromUtf8(std::string_view utf8);          // invalid UTF-8 sequences become '?'
std::u16string toUtf16(std::string_view bytes);
std::string fromUtf16(std::u16string_view utf16);     // unpaired surrogates become '?'

// Case tables of the code page: A-Z, 0xC0-0xDE except 0xD7, 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E,
// 0x9F/0xFF. Used instead of the C library's locale, which would depend on the machine.
uint8_t toLower(uint8_t byte);
uint8_t toUpper(uint8_t byte);
std::string lowerCase(std::string_view bytes);
std::string upperCase(std::string_view bytes);

// Character classes of the decoded character: a Unicode letter (L*), a decimal digit (Nd).
bool isLetter(uint8_t byte);
bool isDigit(uint8_t byte);

} // namespace tv::cp1252
