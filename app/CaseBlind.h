#pragma once
// The comparisons of file names and paths that ignore case (tab texts, the history, Untitled.tpf,
// the backup extension, self-links). Paths are UTF-8; they keep their case wherever they are stored.
#include <string_view>

namespace tv {

bool SameTextIgnoringCase(std::string_view a, std::string_view b);

} // namespace tv
