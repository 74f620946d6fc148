/*
 * Converts between Windows-1252 byte strings and Unicode as code points, UTF-8 and UTF-16, and
 * answers case and character-class questions about single bytes. toUnicode and fromUnicode are the
 * core: bytes outside 0x80..0x9F are their own code point, the 32 bytes in that range go through
 * kHigh, and every string conversion is built on these two. Case and class answers come from one
 * Tables object. tables() builds it on first use as a function-local static, and it is only read
 * after that. The class tables are filled by asking ICU about each byte's decoded character.
 */
#include "store/core/Cp1252.h"

#include <array>
#include <unicode/uchar.h>

namespace tv::cp1252 {
namespace {

// 0x80..0x9F; the bytes without a character keep their own value as a C1 control.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Case maps start as identity, so a byte without a partner maps to itself. pair then sets both
// directions at once.
struct Tables {
    std::array<uint8_t, 256> lower{};
    std::array<uint8_t, 256> upper{};
    std::array<bool, 256> letter{};
    std::array<bool, 256> digit{};

    Tables() {
        for (int i = 0; i < 256; ++i) {
            lower[i] = upper[i] = static_cast<uint8_t>(i);
        }
        auto pair = [this](int up, int low) {
            lower[up] = static_cast<uint8_t>(low);
            upper[low] = static_cast<uint8_t>(up);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        // Pairs 0xC0..0xDE with 0xE0..0xFE, for example 0xC9 with 0xE9. Skipping 0xD7 also leaves
        // 0xF7 unpaired, and 0xDF stays itself in both maps.
        for (int c = 0xC0; c <= 0xDE; ++c) {
            if (c != 0xD7) pair(c, c + 32);
        }
        pair(0x8A, 0x9A);
        pair(0x8C, 0x9C);
        pair(0x8E, 0x9E);
        pair(0x9F, 0xFF);
        // Classes follow the decoded character, so bytes that decode to C1 controls are neither
        // letters nor digits.
        for (int i = 0; i < 256; ++i) {
            const UChar32 cp = static_cast<UChar32>(toUnicode(static_cast<uint8_t>(i)));
            letter[i] = u_isalpha(cp);
            digit[i] = u_charType(cp) == U_DECIMAL_DIGIT_NUMBER;
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// Encodes by range: 1 byte below 0x80, 2 below 0x800, 3 below 0x10000, else 4. Example: 0xE9 gives
// 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// fromUnicode's -1 for "no byte" becomes '?'.
char byteFor(char32_t cp) {
    const int b = fromUnicode(cp);
    return static_cast<char>(b < 0 ? '?' : b);
}

} // namespace

char32_t toUnicode(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

// ASCII and 0xA0..0xFF map to themselves; anything else is a linear search of kHigh. U+0080 itself
// is not in kHigh, so it has no byte and gives -1.
int fromUnicode(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp) return 0x80 + i;
    }
    return -1;
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    // Reserves room for roughly a quarter of the bytes growing to two.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char b : bytes) appendUtf8(out, toUnicode(b));
    return out;
}

std::string fromUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    // The lead byte fixes the length and its payload bits. A truncated sequence, a bad
    // continuation or a bad lead emits one '?' and advances a single byte, so the following bytes
    // are examined again as leads. For example, "\xC3(" gives "?(".
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (c < 0x80) { len = 1; cp = c; }
        else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else { out += '?'; ++i; continue; }
        if (i + len > n) { out += '?'; ++i; continue; }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) { out += '?'; ++i; continue; }
        // A well-formed sequence whose code point has no cp1252 byte also ends up as '?'.
        out += byteFor(cp);
        i += len;
    }
    return out;
}

std::u16string toUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    // Every value in kHigh is below 0x10000, so each byte fits in one UTF-16 unit.
    for (unsigned char b : bytes) out += static_cast<char16_t>(toUnicode(b));
    return out;
}

std::string fromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        // A valid surrogate pair consumes both units but produces a single '?'.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            ++i;  // an astral character never has a cp1252 byte
            out += '?';
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += '?';
        } else {
            out += byteFor(u);
        }
    }
    return out;
}

uint8_t toLower(uint8_t b) { return tables().lower[b]; }
uint8_t toUpper(uint8_t b) { return tables().upper[b]; }

std::string lowerCase(std::string_view bytes) {
    const auto& t = tables().lower;
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
    return out;
}

std::string upperCase(std::string_view bytes) {
    const auto& t = tables().upper;
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
    return out;
}

bool isLetter(uint8_t b) { return tables().letter[b]; }
bool isDigit(uint8_t b) { return tables().digit[b]; }

} // namespace tv::cp1252
