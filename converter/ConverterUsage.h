#pragma once
// What the converter says about its command line, before it starts any window: the usage text
// for "/?", "-h" and "--help", and for a start without parameters where there is no display to
// open the window on.
#include <string>
#include <vector>

namespace tv {

// The command-line forms, the source types and the exit statuses.
std::string ConverterUsageText();
// One of the parameters is "/?", "-h" or "--help".
bool AsksForUsage(const std::vector<std::string>& params);

} // namespace tv
