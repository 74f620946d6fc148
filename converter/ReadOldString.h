#pragma once
// The strings of the 1.x-4.x dictionary files: a length byte (0xFF: a 16-bit length follows)
// and that many characters, of which the first 32000 are kept.
#include <optional>
#include <string>

namespace tv {

class Stream;

inline constexpr size_t kOldStringKeep = 32000;

// Reads one string; nothing when the stream ended before it was read whole (the stream is then
// at its end). The value ends at its first zero byte. buffer is reused between calls.
std::optional<std::string> ReadOldString(Stream& stream, std::string& buffer);

} // namespace tv
