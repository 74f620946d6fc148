/*
 * Reads one length-prefixed string from an old dictionary stream. It keeps at most kOldStringKeep
 * characters and seeks past the rest.
 */
#include "converter/ReadOldString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "store/core/Stream.h"

namespace tv {

std::optional<std::string> ReadOldString(Stream& stream, std::string& buffer) {
    uint8_t lengthByte = 0;
    if (stream.read(&lengthByte, 1) != 1) return std::nullopt;
    size_t length = lengthByte;
    if (lengthByte == 0xFF) {
        uint8_t word[2];
        if (stream.read(word, 2) != 2) {
            stream.seek(stream.size());
            return std::nullopt;
        }
        length = static_cast<size_t>(word[0] | (word[1] << 8));
    }
    // A length running past the stream's end moves to the end, so every later call also returns
    // nothing.
    if (stream.remaining() < static_cast<int64_t>(length)) {
        stream.seek(stream.size());
        return std::nullopt;
    }
    // e.g. a length of 40000 keeps 32000 characters and seeks over the other 8000.
    const size_t kept = std::min(length, kOldStringKeep);
    buffer.resize(kept);
    if (kept != 0) stream.readBuffer(buffer.data(), kept);
    if (length > kept) stream.seek(stream.position() + static_cast<int64_t>(length - kept));
    const size_t zero = buffer.find('\0');
    return zero == std::string::npos ? buffer : buffer.substr(0, zero);
}

} // namespace tv
