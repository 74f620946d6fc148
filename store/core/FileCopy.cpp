/*
 * Copies a file through a read-only descriptor into writeFileSafely, which is handed the bytes in
 * 8192-byte chunks; MoveFileTo tries an atomic rename first and falls back to the same copy.
 * copyFile resolves the target (a folder gets the source's file name joined on) and refuses a
 * target that is the source itself, is read-only or is a folder. It then streams the data and, for
 * a move, sets the target's modification time from the source's fstat.
 */
#include "store/core/FileCopy.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "store/core/Exceptions.h"
#include "store/core/PathUtils.h"

namespace tv {
namespace {

constexpr size_t kChunkSize = 8192;

class SourceFile {
public:
    explicit SourceFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        // A folder can be opened for reading here, so fstat is what turns it away, as the same
        // open failure rather than as a read error later.
        if (fd_ >= 0 && (::fstat(fd_, &status_) != 0 || S_ISDIR(status_.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0) throw EFOpenError("Cannot open file " + path);
    }
    ~SourceFile() { ::close(fd_); }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    const struct stat& status() const { return status_; }

    // The next bytes; 0 at the end. A failing read raises, so that it cannot pass for the end.
    size_t read(char* buffer, size_t count) {
        for (;;) {
            // EINTR means a signal arrived before any byte was read, so the read is simply tried
            // again; any other error raises with the text the copy's write failures use.
            const ssize_t n = ::read(fd_, buffer, count);
            if (n >= 0) return static_cast<size_t>(n);
            if (errno != EINTR) throw EWriteError("Error writing to file");
        }
    }

private:
    int fd_;
    struct stat status_ {};
};

void copyFile(const std::string& source, const std::string& destination, bool keepModificationTime,
              const StreamInterposer& interposer) {
    std::string target = FullPath(destination);
    std::error_code ec;
    // The error_code form keeps a path that cannot be examined from raising; such a path counts as
    // no folder.
    if (std::filesystem::is_directory(target, ec)) target = JoinPath(target, ExtractFileName(source));

    SourceFile input(source);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        // Device and inode together identify a file, so the source reached through a link or
        // another path is caught as well.
        const bool sameFile = existing.st_dev == input.status().st_dev && existing.st_ino == input.status().st_ino;
        // Writing a file onto itself would empty it; a read-only file is not to be replaced.
        if (sameFile || (existing.st_mode & S_IWUSR) == 0 || S_ISDIR(existing.st_mode)) {
            throw EFCreateError("Cannot create file " + target);
        }
    }

    writeFileSafely(target, [&](Stream& output) {
        char chunk[kChunkSize];
        // The loop ends when read returns 0; a short write raises, and writeFileSafely then leaves
        // an existing target as it was.
        while (const size_t n = input.read(chunk, sizeof chunk)) {
            if (output.write(chunk, n) != n) throw EWriteError("Error writing to file");
        }
    }, interposer);

    if (keepModificationTime) {
        // UTIME_OMIT leaves the access time to the system; only the modification time is taken
        // over, to the nanosecond.
        const struct timespec times[2] = {{0, UTIME_OMIT}, input.status().st_mtim};
        ::utimensat(AT_FDCWD, target.c_str(), times, 0);
    }
}

} // namespace

void CopyFileTo(const std::string& source, const std::string& destination,
                const StreamInterposer& interposer) {
    copyFile(source, destination, false, interposer);
}

void MoveFileTo(const std::string& source, const std::string& destination) {
    const std::string target = FullPath(destination);
    // RENAME_NOREPLACE makes the rename fail when something already stands at the target, so an
    // existing file is never silently swapped out.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return;
    // A read-only source that could not be renamed raises instead of being copied.
    if (IsFileReadOnly(source)) throw EFCantMove("Cannot move file " + source);
    // A copy for a move keeps the time, or the backups would all look brand new.
    copyFile(source, target, true, {});
}

} // namespace tv
