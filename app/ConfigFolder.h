#pragma once
// Where the program keeps its settings when no /CFG= names a folder: its own folder, or, when
// that cannot be written (an installed build), $XDG_CONFIG_HOME/tavelkorn (by default
// ~/.config/tavelkorn), created when missing.
#include <string>

namespace tv {

// With a trailing '/'.
std::string DefaultConfigDir(const std::string& programDir);

} // namespace tv
