#pragma once
// A plain-text source read as lines: a line ends at CR LF, at a lone LF or at a lone CR, and a
// zero byte ends the text. A line break at the very end starts no further line.
#include <cstddef>
#include <string_view>
#include <vector>

namespace tv {

// The text up to its first zero byte.
std::string_view TextBeforeZero(std::string_view text);
// Takes the next line and its line break off the front of rest, which must not be empty.
std::string_view NextTextLine(std::string_view& rest);
// The number of lines of a text already cut at its zero byte.
size_t CountTextLines(std::string_view text);
// Every line, as views into text.
std::vector<std::string_view> SplitTextLines(std::string_view text);

} // namespace tv
