#pragma once
// The expansion text of a PRD+ entry: its codes in braces become this system's macro and input
// tags, "^" a line break, and its text lines are joined with single blanks.
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Each sweep of one code translates at most this many occurrences; the rest stay as written.
inline constexpr int kPrdCodeLimit = 300;

std::string TranslatePrdCodes(const std::vector<std::string>& textLines);

// The prompt of an input field, from the text in front of its tag.
std::string AcceptPrompt(std::string_view textBefore);
// The last n characters, or all of them when the string is shorter.
std::string RightStr(std::string_view text, size_t n);

} // namespace tv
