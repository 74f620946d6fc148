#pragma once
// Small text helpers on cp1252 bytes. Case follows the code page's own tables, never the C
// library's locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

class Stream;

bool IsWhiteSpace(char c);   // TAB, LF, CR, space
bool IsDigitChar(char c);    // 0 to 9
char UpCaseChar(char c);
char LoCaseChar(char c);
bool IsUpperChar(char c);    // lower-casing changes it
bool IsLowerChar(char c);    // upper-casing changes it

// The text without the bytes 0 to 32 (controls and blanks) at both ends.
std::string_view TrimText(std::string_view text);

inline uint16_t MakeWord(uint8_t low, uint8_t high) { return static_cast<uint16_t>(high * 256 + low); }

// Every LF becomes CR LF and every CR is dropped; the text ends at its first zero byte.
std::string LFToCRLF(std::string_view text);
void SlashesToBackslashes(std::string& text);
void BackslashesToSlashes(std::string& text);
// Removes a double quote at each end of a text of at least two characters that has both.
void StripQuotes(std::string& text);
// The largest whole number not above the value.
double FloorValue(double value);

// The suggestion shortcut's modifiers: in memory Shift 1, Alt 2, Ctrl 4; in the settings file
// Ctrl 1, Shift 2, Alt 4. Other bits are dropped.
uint8_t ModBitsToShiftBits(uint8_t memoryBits);
uint8_t ShiftBitsToModBits(uint8_t storedBits);

// Writes the bytes without a terminator; a short write raises the stream's EWriteError.
void WriteStringToStream(Stream& stream, std::string_view text);

} // namespace tv
