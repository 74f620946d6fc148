#pragma once
// File-name rules and file access of the converter's run and readers.
#include <string>
#include <string_view>

namespace tv {

// The file name's extension from its last dot, dot included (empty without a dot).
std::string FileExtension(std::string_view path);
// The path with its extension replaced by ".TPF" (appended when the name has no dot).
std::string ProposedDestination(std::string_view path);
// The type the source's extension presets (".TVF" 1, ".TPF" 2, ".ABR" and ".ABB" 5, ".___" 7,
// compared in upper case), or 0 when the extension presets none.
int FileTypeOfExtension(std::string_view path);

// Something exists under the name (a dangling link does not count).
bool PathExists(const std::string& path);

// The whole file as bytes; raises EFOpenError "Cannot open file <path>" or EReadError.
std::string ReadWholeFile(const std::string& path);

} // namespace tv
