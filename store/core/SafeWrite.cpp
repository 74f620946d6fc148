/*
 * Replaces a file through a temporary sibling. resolveLinkTarget finds the real file, and
 * writeFileSafely creates the temporary file next to it with the old permission bits. It then
 * writes through the caller's writer (wrapped by the interposer when one is given), syncs, and
 * renames over the target. Finally, SyncFolderOf syncs the folder so that the rename itself
 * reaches the disk.
 */
#include "store/core/SafeWrite.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/core/Exceptions.h"

namespace tv {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // A bare name is in the working folder: "a" gives ".", "/a" gives "/", "/d/a" gives "/d".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

mode_t currentUmask() {
    // The mask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

void SyncFolderOf(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string resolveLinkTarget(const std::string& path) {
    std::string current = path;
    // Follows at most 40 links, then returns the path reached, so a loop of links still ends.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0) return current;
        target.resize(static_cast<size_t>(n));
        // A relative link target is relative to the folder holding the link, not to the working
        // folder.
        if (target[0] != '/') target = folderOf(current) + "/" + target;
        current = target;
    }
    return current;
}

void writeFileSafely(const std::string& path, const std::function<void(Stream&)>& writer,
                     const StreamInterposer& interposer) {
    const std::string target = resolveLinkTarget(path);
    // The temporary file sits in the target's folder so that the rename stays within one file
    // system; mkostemp replaces the XXXXXX.
    std::string tempPath = target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw EFCreateError("Cannot create file " + path, std::strerror(error));
    }

    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777)
                                                           : (0666 & ~currentUmask());
    ::fchmod(fd, mode);
    ::close(fd);

    bool done = false;
    try {
        FileStream file(tempPath, FileStream::Mode::ReadWrite);
        if (interposer) {
            std::unique_ptr<Stream> wrapped = interposer(file);
            writer(*wrapped);
        } else {
            writer(file);
        }
        if (!file.sync() || !file.close()) throw EWriteError("Error writing to file");
        if (::rename(tempPath.c_str(), target.c_str()) != 0) throw EWriteError("Error writing to file");
        done = true;
    } catch (...) {
        // done becomes true only after the rename, once the temporary name no longer exists.
        if (!done) ::unlink(tempPath.c_str());
        throw;
    }
    SyncFolderOf(target);
}

} // namespace tv
