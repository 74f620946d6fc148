#pragma once
// A script's file filter "description|pattern[;pattern]|..." as the file dialogs take it: one
// name filter per pair, "description (patterns)". The file system tells cases apart, so each
// pattern also matches its lower- and upper-case forms; "*.*" is every file.
#include <QStringList>
#include <string_view>

namespace tv {

QStringList QtNameFilters(std::string_view filter);

} // namespace tv
