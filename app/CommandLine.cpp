/*
 * Turns the arguments into StartOptions one at a time. Each argument is matched case-blind against
 * the four prefixes, its value is checked, and relative paths are made absolute against the view's
 * current directory. The first bad argument throws a CommandLineError carrying the finished
 * message, which parseCommandLine catches and returns as text with no options. LocalFileSystemView
 * uses std::filesystem's error-code overloads, so a query that fails reads as false or an empty
 * path.
 */
#include "app/CommandLine.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace tv {
namespace {

constexpr std::string_view kCfg = "/CFG=";
constexpr std::string_view kTargetProcess = "/TARGETPROCESS=";
constexpr std::string_view kScript = "/SCRIPT=";
constexpr std::string_view kPort = "/PORT=";

// Only ASCII letters change, and the prefixes are already upper case, so only the parameter needs
// converting: "/cfg=x" matches "/CFG=".
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// A parameter no longer than the prefix cannot match it, so "/CFG=" alone is unrecognised.
bool matchesPrefix(std::string_view param, std::string_view prefix) {
    if (param.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (asciiUpper(param[i]) != prefix[i]) return false;
    }
    return true;
}

// Strips every byte up to and including the space, control characters too; the unsigned cast keeps
// the bytes of UTF-8 sequences, which are 0x80 or above.
std::string trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return std::string(s);
}

// At most 18 digits keeps value * 10 + digit below the int64_t limit (999999999999999999 <
// 9.2e18). A sign alone, or any non-digit, gives nothing.
std::optional<int64_t> parseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// lexically_normal only rewrites the text, folding "." and ".." without asking the disk:
// "cfg/../x" with current folder "/home/u" becomes "/home/u/x".
std::string absolutePath(const std::string& path, const FileSystemView& fs) {
    std::filesystem::path p(path);
    if (p.is_relative()) p = std::filesystem::path(fs.currentDirectory()) / p;
    return p.lexically_normal().string();
}

// Not derived from std::exception, so only parseCommandLine's own catch takes it.
class CommandLineError {
public:
    explicit CommandLineError(std::string text) : text(std::move(text)) {}
    std::string text;
};

CommandLineError badValue(std::string_view param, std::string_view reason) {
    return CommandLineError("Error in command line parameter:\r\n" + std::string(param) + "\r\n\r\n" +
                            std::string(reason));
}

CommandLineError unrecognised(std::string_view param) {
    return CommandLineError("Unrecognized command line parameter:\r\n\"" + std::string(param) + "\"\r\n");
}

std::string configFolder(std::string_view param, const FileSystemView& fs) {
    std::string value(param.substr(kCfg.size()));
    // Quotes at either end become spaces and are trimmed away with the rest: /CFG=" my cfg " gives
    // "my cfg".
    if (!value.empty() && value.front() == '"') value.front() = ' ';
    if (!value.empty() && value.back() == '"') value.back() = ' ';
    value = trimmed(value);
    // An empty name would stand for the current folder, which always exists.
    if (value.empty() || !fs.directoryExists(absolutePath(value, fs))) {
        throw badValue(param, "Path \"" + value + "\"\r\ndoes not exist!");
    }
    std::string folder = absolutePath(value, fs);
    // Adds the trailing '/' that StartOptions::configDir promises, once.
    if (folder.back() != '/') folder += '/';
    return folder;
}

uint32_t targetProcess(std::string_view param) {
    const auto pid = parseDecimal(param.substr(kTargetProcess.size()));
    // Accepts 0 to 4294967295, the uint32_t range; "-1" or a 19-digit number is an invalid id.
    if (!pid || *pid < 0 || *pid > 0xFFFFFFFFLL) throw badValue(param, "Invalid process id");
    return static_cast<uint32_t>(*pid);
}

std::string scriptFile(std::string_view param, const FileSystemView& fs) {
    const std::string file(param.substr(kScript.size()));
    const std::string path = absolutePath(file, fs);
    // The message quotes the value as typed; the stored path is absolute.
    if (!fs.fileExists(path)) throw badValue(param, "File \"" + file + "\" not found.");
    return path;
}

uint16_t port(std::string_view param) {
    const auto number = parseDecimal(param.substr(kPort.size()));
    if (!number || *number < 1 || *number > 65535) throw badValue(param, "Invalid port number");
    return static_cast<uint16_t>(*number);
}

// A repeated /CFG=, /TARGETPROCESS= or /SCRIPT= replaces the earlier value. A second /PORT= is
// reported as unrecognised because options.port is already set.
void parseParameter(const std::string& param, const FileSystemView& fs, StartOptions& options) {
    if (matchesPrefix(param, kCfg)) {
        options.configDir = configFolder(param, fs);
    } else if (matchesPrefix(param, kTargetProcess)) {
        options.targetProcess = targetProcess(param);
    } else if (matchesPrefix(param, kScript)) {
        options.scriptFile = scriptFile(param, fs);
    } else if (matchesPrefix(param, kPort) && !options.port) {
        options.port = port(param);
    } else {
        throw unrecognised(param);
    }
}

} // namespace

bool LocalFileSystemView::directoryExists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool LocalFileSystemView::fileExists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec);
}

std::string LocalFileSystemView::currentDirectory() const {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const FileSystemView& fs,
                                   const std::string& defaultConfigDir) {
    StartOptions options;
    // Set before the loop so that a /CFG= overrides it; with no arguments the defaults come back
    // unchanged.
    options.configDir = defaultConfigDir;
    try {
        for (const std::string& param : args) parseParameter(param, fs, options);
    } catch (const CommandLineError& e) {
        return {std::nullopt, e.text};
    }
    return {options, {}};
}

} // namespace tv
