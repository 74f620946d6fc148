#pragma once
// A plain-text source read as lines: a line ends at CR LF, at a lone LF or at a lone CR, and a
// zero byte ends the text. A line break at the very end starts no further line.
#include <string_view>
#include <vector>

namespace tv {

// Views into text.
std::vector<std::string_view> SplitTextLines(std::string_view text);

} // namespace tv
