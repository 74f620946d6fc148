/*
 * Splits settings values into tokens with a cursor that the caller holds. Each call cuts the text
 * at its first zero byte, clamps the cursor into it, skips leading separators and returns one
 * token. It then moves the cursor past that token, so repeated calls walk the text from left to
 * right. ExtractBetween takes no cursor and looks only at the first pair of delimiters.
 */
#include "store/core/Tokens.h"

#include <algorithm>

namespace tv {
namespace {

// With no zero byte, find gives npos and substr keeps the whole text.
std::string_view untilZero(std::string_view text) { return text.substr(0, text.find('\0')); }

} // namespace

std::string ExtractBetween(std::string_view text, char opening, char closing) {
    const size_t open = text.find(opening);
    if (open == std::string_view::npos) return {};
    // Example: "a(bc)d" with '(' and ')' gives open 1, close 4 and the result "bc".
    const size_t close = text.find(closing, open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(text.substr(open + 1, close - open - 1));
}

std::optional<std::string> NextCommaToken(std::string_view text, TokenCursor& cursor) {
    if (!cursor) return std::nullopt;
    text = untilZero(text);
    // A cursor past the end is clamped, so calls after the end return an empty token, not none.
    // Example: "a, b" from 0 gives "a" with cursor 2, then "b" with cursor 4, then "".
    size_t start = std::min(*cursor, text.size());
    while (start < text.size() && text[start] == ' ') ++start;
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
        cursor = text.size();
        return std::string(text.substr(start));
    }
    cursor = comma + 1;
    return std::string(text.substr(start, comma - start));
}

std::optional<std::string> NextToken(std::string_view text, TokenCursor& cursor, char separator) {
    if (!cursor) return std::nullopt;
    text = untilZero(text);
    size_t start = std::min(*cursor, text.size());
    while (start < text.size() && text[start] == separator) ++start;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == separator) {
            cursor = i + 1;
            return std::string(text.substr(start, i - start));
        }
        // Example: with separator ',', the text x"a b",c gives "a b" with cursor 6 and the x
        // dropped; the next call skips the ',' and gives "c".
        if (text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            const size_t end = close == std::string_view::npos ? text.size() : close;
            cursor = close == std::string_view::npos ? text.size() : close + 1;
            return std::string(text.substr(i + 1, end - i - 1));
        }
    }
    cursor = text.size();
    return std::string(text.substr(start));
}

} // namespace tv
