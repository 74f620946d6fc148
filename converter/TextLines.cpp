/*
 * Cuts text into lines as views into the caller's buffer, without copying. NextTextLine does the
 * cutting. CountTextLines and SplitTextLines both loop over it until nothing is left, but only
 * SplitTextLines first cuts at the zero byte.
 */
#include "converter/TextLines.h"

#include <cstring>

namespace tv {

std::string_view TextBeforeZero(std::string_view text) {
    const void* zero = std::memchr(text.data(), 0, text.size());
    return zero ? text.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - text.data())) : text;
}

std::string_view NextTextLine(std::string_view& rest) {
    size_t end = 0;
    while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r') ++end;
    const std::string_view line = rest.substr(0, end);
    size_t next = end;
    if (next < rest.size()) {
        // A CR at the last byte is a one-byte break. For example, "a\r\nb" gives "a" and leaves
        // "b", while "a\r" gives "a" and leaves nothing.
        const bool crlf = rest[next] == '\r' && next + 1 < rest.size() && rest[next + 1] == '\n';
        next += crlf ? 2 : 1;
    }
    rest.remove_prefix(next);
    return line;
}

size_t CountTextLines(std::string_view text) {
    size_t count = 0;
    while (!text.empty()) {
        NextTextLine(text);
        ++count;
    }
    return count;
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::string_view rest = TextBeforeZero(text); !rest.empty();) lines.push_back(NextTextLine(rest));
    return lines;
}

} // namespace tv
