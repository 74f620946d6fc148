/*
 * Small cp1252 helpers for character classes and case, line endings, path slashes, quotes,
 * trimming and reordering the three low modifier bits.
 */
#include "store/core/TextUtils.h"

#include <cmath>

#include "store/core/Cp1252.h"
#include "store/core/Stream.h"

namespace tv {
namespace {

uint8_t byteOf(char c) { return static_cast<uint8_t>(c); }

} // namespace

bool IsWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

char UpCaseChar(char c) { return static_cast<char>(cp1252::toUpper(byteOf(c))); }

char LoCaseChar(char c) { return static_cast<char>(cp1252::toLower(byteOf(c))); }

// A character with no case is neither upper nor lower under these two tests.
bool IsUpperChar(char c) { return LoCaseChar(c) != c; }

bool IsLowerChar(char c) { return UpCaseChar(c) != c; }

std::string LFToCRLF(std::string_view text) {
    // Only the part before the first zero byte is converted; every CR is dropped and a CR is added
    // before each LF, so "a\r\nb\rc\n" becomes "a\r\nbc\r\n".
    text = text.substr(0, text.find('\0'));
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void SlashesToBackslashes(std::string& text) {
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
}

void BackslashesToSlashes(std::string& text) {
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
}

void StripQuotes(std::string& text) {
    // Needs two characters, so a lone quote stays as it is, while "\"\"" becomes empty.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
}

double FloorValue(double value) { return std::floor(value); }

uint8_t ModBitsToShiftBits(uint8_t memoryBits) {
    // Bit 0 moves to bit 1, bit 1 to bit 2 and bit 2 to bit 0: 1 becomes 2 and 4 becomes 1; higher
    // bits are dropped.
    return static_cast<uint8_t>(((memoryBits & 1) << 1) | ((memoryBits & 2) << 1) | ((memoryBits & 4) >> 2));
}

uint8_t ShiftBitsToModBits(uint8_t storedBits) {
    // Undoes ModBitsToShiftBits for the three low bits: 2 gives back 1 and 1 gives back 4.
    return static_cast<uint8_t>(((storedBits & 1) << 2) | ((storedBits & 2) >> 1) | ((storedBits & 4) >> 1));
}

void WriteStringToStream(Stream& stream, std::string_view text) { stream.writeBytes(text); }

std::string_view TrimText(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<uint8_t>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<uint8_t>(text[end - 1]) <= 32) --end;
    // A text made only of bytes 0..32 gives an empty view; the result points into text, so text
    // must outlive it.
    return text.substr(begin, end - begin);
}

} // namespace tv
