/*
 * Holds helpers for dictionary files on disk. Modification times are set and read in milliseconds,
 * dictionaries are written through TDictionaryList's own serializer, and their keywords are read
 * back. ScriptedFileSteps wraps FileSteps so that each step is logged and one chosen step can be
 * made to throw. The rotation and save tests combine them: they write files, stamp their times,
 * run the code, and then compare the step log, the file contents and the times.
 */
#pragma once
// Dictionary files on disk for the engine tests: files written with explicit modification times,
// and file steps that log what a save does and can be made to fail at one chosen step.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/FileSteps.h"
#include "store/core/Exceptions.h"
#include "store/core/PathUtils.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "tests/support/FailingStream.h"
#include "tests/support/TempDir.h"

namespace tv::test {

// 2024-03-01 00:00:00 UTC.
constexpr int64_t kDayZeroMs = 1709251200000;
constexpr int64_t kMsPerDay = 86400000;

// The product is truncated toward zero; for example daysMs(1.99) gives 171936000.
inline int64_t daysMs(double days) { return static_cast<int64_t>(days * kMsPerDay); }

inline void setModificationTime(const std::string& path, int64_t msSinceEpoch) {
    // UTIME_OMIT leaves the access time alone. The modification time is split into seconds and
    // nanoseconds, so 1500 ms becomes 1 s and 500000000 ns.
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {static_cast<time_t>(msSinceEpoch / 1000), (msSinceEpoch % 1000) * 1000000}};
    // The helper throws so that a test never goes on with times that were not set.
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) throw std::runtime_error("utimensat " + path);
}

inline int64_t modificationTime(const std::string& path) {
    struct stat st {};
    // A missing file gives -1 instead of throwing.
    if (::stat(path.c_str(), &st) != 0) return -1;
    // The time is truncated to milliseconds, the precision setModificationTime writes, so a time
    // that is set and then read compares equal.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

inline void makeReadOnly(const std::string& path) { ::chmod(path.c_str(), 0444); }

struct EntrySpec {
    std::string keyword;
    std::string text;
    uint16_t shortCut = 0;
};

// A dictionary file as the program writes it: header with the Locked bit, the given entries.
inline void writeDictionary(const std::string& path, const std::vector<EntrySpec>& entries, bool locked = true) {
    TDictionaryList list;
    for (const EntrySpec& e : entries) {
        auto item = std::make_unique<TDictionaryItem>();
        item->SetKeyword(e.keyword);
        item->SetText(e.text);
        item->SetShortCut(e.shortCut);
        // Add returns a negative index for a duplicate keyword, and the throw makes a faulty
        // fixture fail at once.
        if (list.Add(item) < 0) throw std::logic_error("duplicate fixture keyword " + e.keyword);
    }
    list.SetLocked(locked);
    MemoryStream bytes;
    // The list is serialized into memory first, and the bytes are then written to the file in one
    // call.
    list.SaveToStream(bytes);
    writeFile(path, bytes.data());
}

inline void writeDictionary(const std::string& path, std::initializer_list<std::string_view> keywords) {
    std::vector<EntrySpec> entries;
    // Each entry gets the text "text of <keyword>", the same text the controller fixture's
    // addEntry uses.
    for (std::string_view k : keywords) entries.push_back({std::string(k), "text of " + std::string(k)});
    writeDictionary(path, entries);
}

// Keywords of a dictionary file, joined by '|'; "!" when it does not load.
inline std::string keywordsInFile(const std::string& path) {
    try {
        MemoryStream bytes(readFile(path));
        TDictionaryList list;
        list.LoadFromStream(bytes);
        std::string out;
        for (int i = 0; i < list.Count(); ++i) out += (i ? "|" : "") + list.GetKeyword(i);
        return out;
    } catch (const std::exception&) {
        // Any failure, whether reading the file or parsing it, ends up as "!".
        return "!";
    }
}

// Logs each step by the file names it touches and raises at the one named in failAt
// ("write", "keep", "replace", "move", "copy", "open"); "write" lets writeBytesAllowed bytes
// through first.
class ScriptedFileSteps : public FileSteps {
public:
    std::vector<std::string> log;
    std::string failAt;
    // This value is read only when failAt is "write".
    int64_t writeBytesAllowed = 0;
    // Counts every OpenForReading call, including calls that are made to fail.
    int opens = 0;

    bool Delete(const std::string& path) override {
        // Delete is only logged, and no value of failAt makes it fail.
        log.push_back("delete " + ExtractFileName(path));
        return FileSteps::Delete(path);
    }
    void Move(const std::string& source, const std::string& destination) override {
        log.push_back("move " + ExtractFileName(source) + " " + ExtractFileName(destination));
        // The step is logged before the injected failure, so the failing step still appears in the
        // log.
        failIf("move", source);
        FileSteps::Move(source, destination);
    }
    void Copy(const std::string& source, const std::string& destination) override {
        log.push_back("copy " + ExtractFileName(source) + " " + ExtractFileName(destination));
        failIf("copy", source);
        FileSteps::Copy(source, destination);
    }
    void WriteNewFile(const std::string& path, const std::string& permissionsOf,
                      const std::function<void(Stream&)>& write) override {
        log.push_back("write " + ExtractFileName(path));
        if (failAt != "write") return FileSteps::WriteNewFile(path, permissionsOf, write);
        // The real WriteNewFile still creates the file; only the bytes written pass through the
        // limiting stream.
        FileSteps::WriteNewFile(path, permissionsOf, [&](Stream& file) {
            FailingStream failing(file, writeBytesAllowed);
            write(failing);
        });
    }
    void KeepAsBackup(const std::string& path, const std::string& backup) override {
        log.push_back("keep " + ExtractFileName(path) + " " + ExtractFileName(backup));
        failIf("keep", path);
        FileSteps::KeepAsBackup(path, backup);
    }
    void Replace(const std::string& source, const std::string& destination) override {
        log.push_back("replace " + ExtractFileName(source) + " " + ExtractFileName(destination));
        failIf("replace", source);
        FileSteps::Replace(source, destination);
    }
    std::unique_ptr<Stream> OpenForReading(const std::string& path) override {
        ++opens;
        log.push_back("open " + ExtractFileName(path));
        failIf("open", path);
        return FileSteps::OpenForReading(path);
    }

private:
    void failIf(std::string_view step, const std::string& path) const {
        // The message names the step and the file, for example "injected move failure at
        // MYDICT.~TP".
        if (failAt == step) throw Exception("injected " + std::string(step) + " failure at " + ExtractFileName(path));
    }
};

} // namespace tv::test
