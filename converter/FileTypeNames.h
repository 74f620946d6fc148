#pragma once
// The nine source types as the type dialog names them; type n is kFileTypeNames[n - 1]. The
// dialog puts "&n.  " before each, the usage text "n  ".
#include <array>

namespace tv {

inline constexpr std::array<const char*, 9> kFileTypeNames = {
    "Tavelkorn 1.x, 2.x, 3.x or 4.x Dictionary",
    "Tavelkorn 5.x, 7.x or 8.x Dictionary",
    "Text Format:  Keyword {TAB} Text",
    "Text Format:  Keyword=Text",
    "Text Format: \"Keyword\", \"Text\"",
    "PRD+ WordList from the PRD+ Print (PRTPRD) Program",
    "Smartype Text Format (Limited to: + Keyword=Text)",
    "ShortKeys Text Format",
    "Flash Forward Text Format",
};

} // namespace tv
