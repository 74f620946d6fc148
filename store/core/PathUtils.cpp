#include "store/core/PathUtils.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

} // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    folder = trimmed(folder);
    name = trimmed(name);
    if (folder.empty()) return std::string(name);
    std::string path(folder);
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string ExtractFolder(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractFileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtractBaseName(std::string_view path) {
    const std::string name = ExtractFileName(path);
    return name.substr(0, name.find('.'));
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
    return JoinPath(ExtractFolder(path), ExtractBaseName(path) + "." + std::string(extension));
}

std::string GetProgramFile() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return {};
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
    return (has & attributes) == attributes;
}

bool IsFileReadOnly(const std::string& path) { return HasFileAttr(path, FileAttrReadOnly); }

} // namespace tv
