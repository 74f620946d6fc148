/*
 * Turns the converter's parameters into a ConverterCommandLine and throws ECommandLineError at the
 * first one refused. /APPENDONLY and /FILETYPE=<n> match without regard to ASCII case wherever
 * they stand. The first other parameter becomes the source and must be an existing regular file;
 * the second becomes the destination, and a third is refused. Relative names resolve against the
 * given working folder.
 */
#include "converter/ConverterCommandLine.h"

#include <charconv>
#include <filesystem>
#include <sys/stat.h>

namespace tv {
namespace {

constexpr std::string_view kAppendOnlyOption = "/APPENDONLY";
constexpr std::string_view kFileTypeOption = "/FILETYPE=";

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII a-z are raised, by subtracting 32; other bytes compare as they are.
        const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// Decimal, an optional sign, nothing else; within int.
bool parseDecimal(std::string_view text, int& value) {
    // "+5" gives 5; "" and "+" fail; "12x" fails because parsing must end at the text's end; "-3"
    // parses and is refused later by the type check.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts, while a folder or a dangling link
    // does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string absolutePath(const std::string& name, const std::string& workingDir) {
    std::filesystem::path path(name);
    if (path.is_relative()) path = std::filesystem::path(workingDir) / path;
    // Normalising is lexical only: "/work/./a/../b.txt" becomes "/work/b.txt" without the file
    // system being asked.
    return path.lexically_normal().string();
}

[[noreturn]] void refuse(const std::string& param, const std::string& reason) {
    // The text is the heading, CR LF, the parameter, two CR LFs, then the reason.
    throw ECommandLineError(std::string(kCommandLineErrorMessage) + "\r\n" + param + "\r\n\r\n" + reason);
}

} // namespace

bool IsSelectableFileType(int type) { return type >= 1 && type <= 8; }

ConverterCommandLine ParseConverterCommandLine(const std::vector<std::string>& params,
                                               const std::string& workingDir) {
    ConverterCommandLine line;
    int fileNames = 0;
    for (const std::string& param : params) {
        if (equalsIgnoringAsciiCase(param, kAppendOnlyOption)) {
            line.appendOnly = true;
        } else if (param.size() > kFileTypeOption.size() &&
                   equalsIgnoringAsciiCase(std::string_view(param).substr(0, kFileTypeOption.size()), kFileTypeOption)) {
            if (!parseDecimal(std::string_view(param).substr(kFileTypeOption.size()), line.fileType) ||
                !IsSelectableFileType(line.fileType)) {
                refuse(param, kInvalidFileTypeReason);
            }
        } else if (fileNames == 0) {
            // Anything else is a file name, also when it starts with a slash like an option.
            line.sourceFile = absolutePath(param, workingDir);
            if (!isRegularFile(line.sourceFile)) {
                refuse(param, "Filename \"" + param + "\"\r\ndoes not exist!");
            }
            ++fileNames;
        } else if (fileNames == 1) {
            line.destFile = absolutePath(param, workingDir);
            ++fileNames;
        } else {
            refuse(param, kUnrecognizedParameterReason);
        }
    }
    // A type given on the line is 1 to 8 by now, so fileType >= 0 means one was given.
    line.unattended = !line.sourceFile.empty() && !line.destFile.empty() && line.fileType >= 0;
    return line;
}

} // namespace tv
