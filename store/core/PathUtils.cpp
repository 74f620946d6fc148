/*
 * Splits and joins '/'-separated paths as plain text, and asks the system about files.
 * ExtractFolder and ExtractBaseName feed ChangeExtension through JoinPath. IdentifyFile builds on
 * FullPath, so IsSameFile compares device and inode for existing files and normalised text for
 * missing ones.
 */
#include "store/core/PathUtils.h"
#include "store/core/TextUtils.h"

#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

std::string JoinPath(std::string_view folder, std::string_view name) {
    folder = TrimText(folder);
    name = TrimText(name);
    if (folder.empty()) return std::string(name);
    std::string path(folder);
    // Only one '/' is added: ("/d", "a") and ("/d/", "a") both give "/d/a".
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string ExtractFolder(std::string_view path) {
    const size_t slash = path.rfind('/');
    // The slash is kept, so "/d/a.tpf" gives "/d/", and a bare "a.tpf" gives an empty folder.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractFileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtractBaseName(std::string_view path) {
    const std::string name = ExtractFileName(path);
    // When there is no dot, find returns npos and substr takes the whole name: "a.b.tpf" gives
    // "a", and "a" gives "a".
    return name.substr(0, name.find('.'));
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
    // ChangeExtension("/d/a.b.tpf", "bak") gives "/d/a.bak"; with no folder, JoinPath returns the
    // name alone.
    return JoinPath(ExtractFolder(path), ExtractBaseName(path) + "." + std::string(extension));
}

std::string GetProgramFile() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return {};
    // readlink returns a byte count and writes no terminating zero, so the string is cut to that
    // count.
    path.resize(static_cast<size_t>(n));
    return path;
}

std::string GetProgramDir() { return ExtractFolder(GetProgramFile()); }

bool HasFileAttr(const std::string& path, unsigned attributes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    unsigned has = 0;
    if ((st.st_mode & S_IWUSR) == 0) has |= FileAttrReadOnly;
    if (S_ISDIR(st.st_mode)) has |= FileAttrDirectory;
    // Every requested bit must be present: FileAttrReadOnly | FileAttrDirectory is true only for a
    // directory without the owner's write bit.
    return (has & attributes) == attributes;
}

bool IsFileReadOnly(const std::string& path) { return HasFileAttr(path, FileAttrReadOnly); }

std::string FullPath(const std::string& path) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

FileIdentity IdentifyFile(const std::string& path) {
    FileIdentity identity;
    // An empty path keeps the default identity: not existing, with empty canonical text.
    if (path.empty()) return identity;
    // As the programs open it: "a/../b" is b, whether a exists or not.
    const std::string full = FullPath(path);
    struct stat st {};
    // stat follows links, so a link and its target give the same device and inode.
    if (::stat(full.c_str(), &st) == 0) {
        identity.exists = true;
        identity.device = st.st_dev;
        identity.inode = st.st_ino;
        return identity;
    }
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(full, ec);
    // A missing path can never equal an existing file, since their exists flags differ.
    identity.canonical = ec ? full : canonical.string();
    return identity;
}

bool IsSameFile(const std::string& a, const std::string& b) { return IdentifyFile(a) == IdentifyFile(b); }

} // namespace tv
