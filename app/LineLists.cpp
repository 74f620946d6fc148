/*
 * Reads and writes the one-path-a-line configuration lists and turns their lines into paths.
 * ReadLineList splits the raw bytes into lines. ResolveListedPath trims a line and places a bare
 * name in the program directory. ReadPagesFile and ReadHistoryFile combine the two, and the
 * history also loses its repeats through CleanHistory. WriteLineList passes the joined lines to
 * the safe write.
 */
#include "app/LineLists.h"
#include "store/core/TextUtils.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "store/core/PathUtils.h"

namespace tv {
namespace {

std::string fileBytes(const std::string& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        // Reads every byte as it stands. A file that cannot be opened gives an empty string, the
        // same as an empty file.
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return {};   // a folder, say: the list is skipped like a missing file
    }
}

} // namespace

std::vector<std::string> ReadLineList(const std::string& path) {
    std::vector<std::string> lines;
    const std::string bytes = fileBytes(path);
    std::string_view rest = bytes;
    // An editor may have put its byte-order mark before one that was there already.
    while (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        // A last line without LF still counts. "a\r\nb" gives "a" and "b", while a trailing LF
        // adds no empty line after it. Empty lines in the middle are kept.
        const size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

void WriteLineList(const std::string& path, const std::vector<std::string>& lines, const StreamInterposer& interposer) {
    std::string bytes;
    // Every line ends with CR LF, the last one too.
    for (const std::string& line : lines) bytes += line + "\r\n";
    writeFileSafely(path, [&](Stream& out) { out.writeBytes(bytes); }, interposer);
}

std::string ResolveListedPath(std::string_view line, const std::string& programDir) {
    const std::string_view path = TrimText(line);
    // Any slash counts as a folder, so such a line is kept as written, relative or not. An empty
    // line stays empty for the callers to skip.
    if (path.empty() || path.find('/') != std::string_view::npos) return std::string(path);
    return JoinPath(programDir, path);
}

std::vector<std::string> CleanHistory(const std::vector<std::string>& lines, const std::string& programDir) {
    std::vector<std::string> history;
    std::vector<FileIdentity> seen;
    for (const std::string& line : lines) {
        std::string path = ResolveListedPath(line, programDir);
        if (path.empty()) continue;
        FileIdentity identity = IdentifyFile(path);
        // Repeats are found by file identity, not by text, so two spellings of the same file keep
        // only the first.
        if (std::find(seen.begin(), seen.end(), identity) != seen.end()) continue;
        seen.push_back(std::move(identity));
        history.push_back(std::move(path));
        // With kHistoryLength 8, a ninth distinct path and every line after it are dropped.
        if (history.size() == kHistoryLength) break;
    }
    return history;
}

std::vector<std::string> ReadPagesFile(const std::string& configDir, const std::string& programDir) {
    std::vector<std::string> pages;
    for (const std::string& line : ReadLineList(JoinPath(configDir, kPagesFileName))) {
        std::string path = ResolveListedPath(line, programDir);
        if (!path.empty()) pages.push_back(std::move(path));
    }
    return pages;
}

std::vector<std::string> ReadHistoryFile(const std::string& configDir, const std::string& programDir) {
    return CleanHistory(ReadLineList(JoinPath(configDir, kHistoryFileName)), programDir);
}

} // namespace tv
