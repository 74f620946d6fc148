/*
 * Shared helpers for the fuzz harnesses: a failed check prints its condition and aborts, inputs
 * are cut at separators or lines, and dictionaries become comparable records or saved bytes. The
 * scratch folder is made on the first call and reused by every later file write in the process. It
 * is removed with its contents when the process exits.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"

namespace tv::fuzz {

void CheckFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

std::pair<std::string_view, std::string_view> SplitAt(std::string_view bytes, char separator) {
    const size_t at = bytes.find(separator);
    if (at == std::string_view::npos) return {bytes, {}};
    // The separator itself is dropped, so "a\nb" gives {"a","b"}. A trailing separator leaves an
    // empty rest, so "a\n" gives {"a",""}.
    return {bytes.substr(0, at), bytes.substr(at + 1)};
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto [line, rest] = SplitAt(text, '\n');
        lines.emplace_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
        // With no LF left, the line is the whole text and the loop stops. A final LF adds no empty
        // line, so "x\n" gives one line, while "\n\n" gives two empty lines.
        text = line.size() == text.size() ? std::string_view() : rest;
    }
    return lines;
}

std::vector<EntryFields> EntriesOf(const TDictionaryList& list) {
    std::vector<EntryFields> entries;
    for (int i = 0; i < list.Count(); ++i) {
        const TDictionaryItem& item = *list.GetItem(i);
        entries.push_back({item.GetKeyword(), item.GetDescription(), item.GetText(), item.GetShortCut(),
                           item.GetFlags(), item.GetLinkIndex()});
    }
    return entries;
}

std::string SavedBytes(const TDictionaryList& list) {
    MemoryStream stream;
    list.SaveToStream(stream);
    return stream.data();
}

namespace {

struct Scratch {
    std::string folder;
    Scratch() {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code error;
        // Falls back to the system temp directory when /dev/shm is not a directory; the error_code
        // keeps is_directory from throwing.
        const std::filesystem::path base = std::filesystem::is_directory(shm, error)
                                               ? shm
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tv-fuzz-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, so the string's own buffer is passed; a failure
        // ends the run.
        if (!::mkdtemp(pattern.data())) CheckFailed("a scratch folder can be made", __FILE__, __LINE__);
        folder = pattern + "/";
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

} // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.folder;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
    const std::string path = ScratchFolder() + name;
    ::unlink(path.c_str());   // a new file each time, as another program would write it
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, so a failed write or final flush also ends the run.
    FUZZ_CHECK(out.good());
    return path;
}

} // namespace tv::fuzz
