#pragma once
// Path and file helpers. Paths use '/'.
#include <string>
#include <string_view>

#include <sys/types.h>

namespace tv {

// Attribute bits of HasFileAttr.
constexpr unsigned FileAttrReadOnly = 1;
constexpr unsigned FileAttrDirectory = 16;

// Both trimmed of blanks; an empty folder gives the name alone, a folder ending in '/' is
// followed directly by the name, any other by '/' and the name.
std::string JoinPath(std::string_view folder, std::string_view name);
// The folder part with its trailing '/' (empty when there is none), and the name after it.
std::string ExtractFolder(std::string_view path);
std::string ExtractFileName(std::string_view path);
// The file name up to its first dot (all of it without a dot).
std::string ExtractBaseName(std::string_view path);
// The folder joined with the base name, a dot and the extension: everything after the name's
// first dot is replaced.
std::string ChangeExtension(std::string_view path, std::string_view extension);

// The path made absolute against the working folder and lexically normal ("a/../b" is "b");
// links are not followed.
std::string FullPath(const std::string& path);
// Which file a path names, for telling dictionaries apart: the device and inode when it exists
// (so a link, a hard link and any other spelling of it are the same), else its canonical text
// (absolute, links of the folders that exist resolved). Case counts, as it does in the file
// system: Work.tpf and work.tpf are two files.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string canonical;   // only for a path that names nothing
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentifyFile(const std::string& path);
// Both paths name the same file.
bool IsSameFile(const std::string& a, const std::string& b);

// The program file's full path (from /proc/self/exe); empty when it cannot be read.
std::string GetProgramFile();
// The folder of the program file, with a trailing '/'.
std::string GetProgramDir();

// Read-only means the owner's write bit is clear (not whether this process may write: the
// tests run as root, who may write anything).
bool IsFileReadOnly(const std::string& path);
// True when the file exists and has every one of the given bits.
bool HasFileAttr(const std::string& path, unsigned attributes);

} // namespace tv
