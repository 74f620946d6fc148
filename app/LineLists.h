#pragma once
// PAGES.CFG (the open dictionaries in tab order) and HISTORY.CFG (the current dictionary, then
// the recent ones): UTF-8 text, one path a line, written with CR LF; a lone LF ends a line too.
// A name without a folder in either file stands for a file in the program's directory, not the
// configuration folder.
#include <string>
#include <string_view>
#include <vector>

#include "store/core/SafeWrite.h"

namespace tv {

constexpr std::string_view kPagesFileName = "PAGES.CFG";
constexpr std::string_view kHistoryFileName = "HISTORY.CFG";
constexpr size_t kHistoryLength = 8;

// The lines of a file as they stand, byte-order marks at its start dropped; none when it is
// missing or cannot be read.
std::vector<std::string> ReadLineList(const std::string& path);
// Each line ended by CR LF, through the safe write: on failure (raised) the old file stays.
void WriteLineList(const std::string& path, const std::vector<std::string>& lines,
                   const StreamInterposer& interposer = {});

// A line trimmed; a name without a folder joined to programDir.
std::string ResolveListedPath(std::string_view line, const std::string& programDir);

// The history as the File menu keeps it: lines resolved, empty ones and repeats (paths of the
// same file, IsSameFile) dropped, the first occurrence kept, at most kHistoryLength.
std::vector<std::string> CleanHistory(const std::vector<std::string>& lines, const std::string& programDir);

// PAGES.CFG of configDir: the resolved non-empty lines in tab order; the caller opens those
// that exist.
std::vector<std::string> ReadPagesFile(const std::string& configDir, const std::string& programDir);
// HISTORY.CFG of configDir, cleaned; the first is the dictionary to make current.
std::vector<std::string> ReadHistoryFile(const std::string& configDir, const std::string& programDir);

} // namespace tv
