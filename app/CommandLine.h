#pragma once
// The tv10 command line: /CFG=<folder>, /TARGETPROCESS=<process id>, /SCRIPT=<file> and
// /PORT=<number>. Parsing is a pure function over the arguments and a view of the file system,
// so that start-up can refuse a bad command line before it reads or writes anything.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// What the parser needs to know of the file system.
class FileSystemView {
public:
    virtual ~FileSystemView() = default;
    virtual bool directoryExists(const std::string& path) const = 0;
    // A file that can be opened as one: not a folder.
    virtual bool fileExists(const std::string& path) const = 0;
    virtual std::string currentDirectory() const = 0;
};

// The process's own file system.
class LocalFileSystemView : public FileSystemView {
public:
    bool directoryExists(const std::string& path) const override;
    bool fileExists(const std::string& path) const override;
    std::string currentDirectory() const override;
};

struct StartOptions {
    std::string configDir;                  // absolute, with a trailing '/'
    std::optional<uint32_t> targetProcess;
    std::optional<std::string> scriptFile;  // absolute
    std::optional<uint16_t> port;           // 1 to 65535
    bool operator==(const StartOptions&) const = default;
};

// Either the options or the complete error text that start-up shows before it ends.
struct ParsedCommandLine {
    std::optional<StartOptions> options;
    std::string error;
};

// args: the parameters after the program name, as Qt leaves them. Without /CFG= the
// configuration folder is defaultConfigDir, as given. The parse stops at the first error.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const FileSystemView& fs,
                                   const std::string& defaultConfigDir);

} // namespace tv
