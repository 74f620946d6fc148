#pragma once
// Path and file helpers. Paths use '/'.
#include <string>

namespace tv {

// The program file's full path (from /proc/self/exe); empty when it cannot be read.
std::string GetProgramFile();
// The folder of the program file, with a trailing '/'.
std::string GetProgramDir();

} // namespace tv
