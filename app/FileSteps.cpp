/*
 * Each step is a thin call on the POSIX file system or on the store's file helpers. KeepAsBackup
 * first tries to give the current file a second name through a uniquely named hard link that is
 * then renamed over the backup; where that fails it copies the file and puts back its modification
 * time. WriteNewFile creates the file, copies the old file's permission bits, lets the caller
 * write and syncs before closing; Replace renames over the target and syncs its folder. Real
 * returns one shared instance.
 */
#include "app/FileSteps.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/core/Exceptions.h"
#include "store/core/FileCopy.h"
#include "store/core/PathUtils.h"
#include "store/core/SafeWrite.h"

namespace tv {
namespace {

// A name beside backup that no other save of this process uses at the same moment.
std::string linkName(const std::string& backup) {
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the atomic counter separates saves within this
    // process.
    return backup + ".link-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool linkAsBackup(const std::string& path, const std::string& backup) {
    const std::string temporary = linkName(backup);
    // link fails, for example, across file systems or where hard links are not supported, and the
    // caller then falls back to a copy.
    if (::link(path.c_str(), temporary.c_str()) != 0) return false;
    // link cannot replace an existing name, so the link goes to a fresh name and rename swaps it
    // over any old backup in one step; on failure the extra name is removed again.
    if (::rename(temporary.c_str(), backup.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

bool FileSteps::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool FileSteps::IsReadOnly(const std::string& path) { return IsFileReadOnly(path); }

std::optional<int64_t> FileSteps::ModificationTimeMs(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // 5 s and 250000000 ns give 5250 ms; anything below a millisecond is dropped.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// The errno test runs only when unlink failed, and a missing file counts as deleted.
bool FileSteps::Delete(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

void FileSteps::Move(const std::string& source, const std::string& destination) { MoveFileTo(source, destination); }

void FileSteps::Copy(const std::string& source, const std::string& destination) { CopyFileTo(source, destination); }

void FileSteps::WriteNewFile(const std::string& path, const std::string& permissionsOf,
                             const std::function<void(Stream&)>& write) {
    FileStream file(path, FileStream::Mode::Create);
    struct stat old {};
    // The saved dictionary keeps the permissions of the file it replaces.
    if (::stat(permissionsOf.c_str(), &old) == 0) ::fchmod(file.fd(), old.st_mode & 07777);
    write(file);
    // The sync comes before the close so the written data has reached the disk before the file is
    // used any further.
    if (!file.sync() || !file.close()) throw EWriteError("Error writing to file");
}

void FileSteps::KeepAsBackup(const std::string& path, const std::string& backup) {
    if (linkAsBackup(path, backup)) return;
    struct stat source {};
    // The stat comes first so the original modification time can be put on the copy; a missing
    // file throws before anything is copied.
    if (::stat(path.c_str(), &source) != 0) throw EFOpenError("Cannot open file " + path);
    CopyFileTo(path, backup);
    // UTIME_OMIT leaves the backup's access time as it is; only the modification time is set to
    // the source's.
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    ::utimensat(AT_FDCWD, backup.c_str(), times, 0);
}

void FileSteps::Replace(const std::string& source, const std::string& destination) {
    if (::rename(source.c_str(), destination.c_str()) != 0) throw EFCantMove("Cannot move file " + source);
    // Syncing the folder makes the rename itself last on disk, not only the file's data.
    SyncFolderOf(destination);
}

std::unique_ptr<Stream> FileSteps::OpenForReading(const std::string& path) {
    return std::make_unique<FileStream>(path, FileStream::Mode::Read);
}

FileSteps& FileSteps::Real() {
    // A function-local static, created on the first call and shared by every caller.
    static FileSteps real;
    return real;
}

} // namespace tv
