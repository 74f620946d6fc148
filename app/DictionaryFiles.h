#pragma once
// The files around a dictionary on disk: the temporary file every save goes through, the three
// rotating backups, and the restore of a backup under a new name.
//
// Names take the file name up to its first dot as the base, so my.a.tpf and my.b.tpf in one folder
// share my.TPB and my.~TP (a known limit of the naming).
#include <functional>
#include <string>
#include <string_view>

#include "app/FileSteps.h"

namespace tv {

class ProgressSink;
class TDictionaryList;

inline constexpr std::string_view kTemporaryExtension = "TPB";
inline constexpr std::string_view kBackupExtension = "~TP";
inline constexpr std::string_view kOneDayBackupSuffix = "~1day.~TP";
inline constexpr std::string_view kSevenDayBackupSuffix = "~7days.~TP";
inline constexpr int kRestoreNameLimit = 30000;
inline constexpr int kUnknownBackupAge = 999;

// folder + base + ".TPB"
std::string TemporaryFileName(std::string_view path);
// folder + base + ".~TP"
std::string BackupName(std::string_view path);
// folder + base + suffix
std::string BackupFileName(std::string_view path, std::string_view suffix);

class DictionaryFiles {
public:
    explicit DictionaryFiles(FileSteps& steps = FileSteps::Real()) : steps_(steps) {}

    FileSteps& Steps() { return steps_; }

    // Whole days by which a is newer than b: the difference of the UTC modification times in
    // days, less one half, rounded half to even (1.99 days give 1, 2.3 days give 2); 999 when a
    // time cannot be read.
    int BackupAgeDays(const std::string& a, const std::string& b);

    // Before path is replaced, and only when it exists: .~TP may become ~1day.~TP, which may
    // become ~7days.~TP (errors of these moves are swallowed); then .~TP becomes a second name
    // of the current version, which stays at path (errors reach the caller).
    void RotateBackups(const std::string& path);

    // Copies a backup to folder + base + "(n).TPF" with the first free n, base cut before a last
    // "~" and then before a last "(" (neither counted at the start); returns the new path.
    // Raises Exception when every n up to the limit is taken; nothing is written then.
    std::string RestoreAutobackup(const std::string& backup);
    void SetRestoreNameLimit(int limit) { restoreNameLimit_ = limit; }

    // The file part of a save. The list's header gets the file name (EListError past 40
    // characters) and carries the Locked bit while it is written; afterwards the bit is clear on
    // the header and on the list's own entries. The temporary file is written and synced, the
    // backups rotated when asked, and only then does the temporary file replace path, so a
    // complete version stands at path whatever fails. Every failure raises; a failed temporary
    // file is removed. A path that is its own temporary or backup file is refused.
    void WriteDictionaryFile(TDictionaryList& dictionary, const std::string& path, bool backups,
                             ProgressSink* progress);

private:
    void refuseOwnNames(const std::string& path);
    void rotateOlderBackups(const std::string& b0, const std::string& b1, const std::string& b7);
    void tryStep(const std::function<void()>& step);

    FileSteps& steps_;
    int restoreNameLimit_ = kRestoreNameLimit;
};

} // namespace tv
