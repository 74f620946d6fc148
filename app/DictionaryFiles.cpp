/*
 * Builds the names of a dictionary's temporary and backup files and does the disk part of a save.
 * WriteDictionaryFile refuses a path that is one of its own derived names, writes the temporary
 * file, clears the Locked bits, rotates the backups and only then replaces the dictionary file.
 * Every disk action goes through the FileSteps held in steps_. Rotation steps run through tryStep,
 * so their failures are swallowed. RestoreAutobackup probes numbered names until it finds a free
 * one.
 */
#include "app/DictionaryFiles.h"

#include <filesystem>
#include <sys/stat.h>

#include "store/core/Exceptions.h"
#include "store/core/PathUtils.h"
#include "store/core/ProgressSink.h"
#include "store/core/TDictionaryList.h"

namespace tv {
namespace {

// Modification times come in milliseconds, so this turns them into days.
constexpr double kMsPerDay = 86400000.0;

// Cuts base before its last c, unless that c is its first character.
void cutBeforeLast(std::string& base, char c) {
    const size_t at = base.rfind(c);
    // at > 0 keeps a leading mark: "~x" stays whole, while "my~1day" becomes "my".
    if (at != std::string::npos && at > 0) base.resize(at);
}

// Entries with a non-zero link index keep their Locked bit; only the header and entries with link
// index 0 are cleared.
void clearLockedBits(TDictionaryList& dictionary) {
    dictionary.SetLocked(false);
    for (int i = 0; i < dictionary.Count(); ++i) {
        TDictionaryItem* item = dictionary.GetItem(i);
        if (item->GetLinkIndex() == 0) item->SetLocked(false);
    }
}

} // namespace

std::string TemporaryFileName(std::string_view path) { return ChangeExtension(path, kTemporaryExtension); }

std::string BackupName(std::string_view path) { return ChangeExtension(path, kBackupExtension); }

std::string BackupFileName(std::string_view path, std::string_view suffix) {
    return JoinPath(ExtractFolder(path), ExtractBaseName(path) + std::string(suffix));
}

int DictionaryFiles::BackupAgeDays(const std::string& a, const std::string& b) {
    const auto timeA = steps_.ModificationTimeMs(a);
    const auto timeB = steps_.ModificationTimeMs(b);
    if (!timeA || !timeB) return kUnknownBackupAge;
    // Exactly 1 day apart gives 0.5, which rounds to 0; exactly 2 days gives 1.5, which rounds to
    // 2.
    return RoundHalfToEven((*timeA / kMsPerDay - *timeB / kMsPerDay) - 0.5);
}

void DictionaryFiles::tryStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
        // A backup that could not be moved on is kept where it is; the save goes on.
    }
}

void DictionaryFiles::rotateOlderBackups(const std::string& b0, const std::string& b1, const std::string& b7) {
    if (!steps_.Exists(b0)) return;
    if (!steps_.Exists(b1)) {
        tryStep([&] { steps_.Move(b0, b1); });
        return;
    }
    // A .~TP at most one day newer than ~1day is not rotated, so several saves in one day keep the
    // same older backups.
    if (BackupAgeDays(b0, b1) <= 1) return;
    // When ~7days exists but is not more than 7 days older than ~1day, it is kept and the ~1day
    // file is simply dropped by the Delete below.
    if (steps_.Exists(b7)) {
        if (BackupAgeDays(b1, b7) > 7) {
            tryStep([&] { steps_.Delete(b7); });
            tryStep([&] { steps_.Move(b1, b7); });
        }
    } else {
        tryStep([&] { steps_.Move(b1, b7); });
    }
    // When ~1day has already moved to ~7days, this Delete finds nothing. Either way ~1day is freed
    // before .~TP moves into it.
    tryStep([&] { steps_.Delete(b1); });
    tryStep([&] { steps_.Move(b0, b1); });
}

void DictionaryFiles::RotateBackups(const std::string& path) {
    // A first save has no old version at path, so the backups stay as they are.
    if (!steps_.Exists(path)) return;
    const std::string b0 = BackupName(path);
    const std::string b1 = BackupFileName(path, kOneDayBackupSuffix);
    const std::string b7 = BackupFileName(path, kSevenDayBackupSuffix);
    // Only the rotation is wrapped; a failing KeepAsBackup reaches the caller and stops the save.
    tryStep([&] { rotateOlderBackups(b0, b1, b7); });
    steps_.KeepAsBackup(path, b0);
}

std::string DictionaryFiles::RestoreAutobackup(const std::string& backup) {
    const std::string folder = ExtractFolder(backup);
    std::string base = ExtractBaseName(backup);
    cutBeforeLast(base, '~');
    cutBeforeLast(base, '(');
    for (int n = 1; n <= restoreNameLimit_; ++n) {
        // For the backup "my~1day.~TP" the base becomes "my", so the targets tried are my(1).TPF,
        // my(2).TPF, and so on.
        const std::string target = folder + base + "(" + std::to_string(n) + ").TPF";
        if (steps_.Exists(target)) continue;
        steps_.Copy(backup, target);
        return target;
    }
    throw Exception("Cannot restore " + backup + ": every name from " + base + "(1).TPF to " + base + "(" +
                    std::to_string(restoreNameLimit_) + ").TPF is taken.");
}

void DictionaryFiles::refuseOwnNames(const std::string& path) {
    for (const std::string& name : {TemporaryFileName(path), BackupName(path),
                                    BackupFileName(path, kOneDayBackupSuffix),
                                    BackupFileName(path, kSevenDayBackupSuffix)}) {
        // Saving would delete or replace the very file being saved.
        if (IsSameFile(name, path)) {
            throw Exception("The dictionary cannot be saved as " + path +
                            ": that is the name of its own temporary or backup file.");
        }
    }
}

void DictionaryFiles::WriteDictionaryFile(TDictionaryList& dictionary, const std::string& path, bool backups,
                                          ProgressSink* progress) {
    // The check comes before anything on disk changes.
    refuseOwnNames(path);
    const std::string temporary = TemporaryFileName(path);
    dictionary.SetFileName(ExtractFileName(path));
    // Removes a stale temporary file; this runs outside the try, so its failure skips the cleanup
    // below.
    steps_.Delete(temporary);
    try {
        dictionary.SetLocked(true);
        try {
            steps_.WriteNewFile(temporary, path, [&](Stream& file) { dictionary.SaveToStream(file, progress); });
        } catch (...) {
            clearLockedBits(dictionary);
            throw;
        }
        // Cleared on both paths, so a failed write does not leave the header Locked and
        // CanSaveDictionary true again.
        clearLockedBits(dictionary);
        // Rotation runs before the replace, so .~TP is made from the old version still at path.
        if (backups) RotateBackups(path);
        steps_.Replace(temporary, path);
    } catch (...) {
        // Any failure, including one in rotation or in the replace, removes the temporary file.
        steps_.Delete(temporary);
        throw;
    }
}

} // namespace tv
