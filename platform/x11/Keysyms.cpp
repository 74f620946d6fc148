#include "platform/x11/Keysyms.h"

namespace tv::keysyms {
namespace {

constexpr uint32_t kUnicodeKeysyms = 0x01000000;

struct Legacy {
    uint32_t keysym;
    char32_t codePoint;
};

// The pre-Unicode keysyms of the cp1252 characters outside Latin-1, and of the control keys.
constexpr Legacy kLegacy[] = {
    {0x20AC, 0x20AC}, {0xAFD, 0x201A}, {0x8F6, 0x0192}, {0xAFE, 0x201E}, {0xAAE, 0x2026},
    {0xAF1, 0x2020},  {0xAF2, 0x2021}, {0xAD5, 0x2030}, {0x1A9, 0x0160}, {0x13BC, 0x0152},
    {0x1AE, 0x017D},  {0xAD0, 0x2018}, {0xAD1, 0x2019}, {0xAD2, 0x201C}, {0xAD3, 0x201D},
    {0xAE6, 0x2022},  {0xAAA, 0x2013}, {0xAA9, 0x2014}, {0xAC9, 0x2122}, {0x1B9, 0x0161},
    {0x13BD, 0x0153}, {0x1BE, 0x017E}, {0x13BE, 0x0178},
    {0xFF08, 0x08},   {0xFF09, 0x09},  {0xFF0D, 0x0D},  {0xFF1B, 0x1B},
};

bool isLatin1Character(char32_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF); }

} // namespace

char32_t codePointOf(uint32_t keysym) {
    if (isLatin1Character(keysym)) return keysym;
    if (keysym >= kUnicodeKeysyms + 0x20 && keysym <= kUnicodeKeysyms + 0x10FFFF) {
        const char32_t c = keysym - kUnicodeKeysyms;
        return (c < 0x7F || c >= 0xA0) ? c : 0;
    }
    for (const Legacy& legacy : kLegacy) {
        if (legacy.keysym == keysym) return legacy.codePoint;
    }
    return 0;
}

uint32_t keysymOf(char32_t codePoint) {
    if (isLatin1Character(codePoint)) return codePoint;
    if (codePoint < 0x20) {
        for (const Legacy& legacy : kLegacy) {
            if (legacy.codePoint == codePoint) return legacy.keysym;
        }
        return 0;
    }
    if ((codePoint >= 0x7F && codePoint < 0xA0) || codePoint > 0x10FFFF) return 0;
    return kUnicodeKeysyms + codePoint;
}

} // namespace tv::keysyms
