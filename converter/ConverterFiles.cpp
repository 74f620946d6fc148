/*
 * Helpers on file names and files for the converter: an extension, the proposed .TPF destination,
 * the type an extension presets, an existence check and reading a file whole.
 */
#include "converter/ConverterFiles.h"

#include <sys/stat.h>

#include "store/core/PathUtils.h"
#include "store/core/Stream.h"

namespace tv {

std::string FileExtension(std::string_view path) {
    const std::string name = ExtractFileName(path);
    // The search covers the name only, so a dot in a folder, as in "/a.b/c", gives no extension.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ProposedDestination(std::string_view path) {
    const std::string extension = FileExtension(path);
    // "/d/x.txt" gives "/d/x.TPF"; "/d/x" gives "/d/x.TPF" too.
    return std::string(path.substr(0, path.size() - extension.size())) + ".TPF";
}

int FileTypeOfExtension(std::string_view path) {
    std::string extension = FileExtension(path);
    for (char& c : extension) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    if (extension == ".TVF") return 1;
    if (extension == ".TPF") return 2;
    if (extension == ".ABR" || extension == ".ABB") return 5;
    if (extension == ".___") return 7;
    return 0;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string ReadWholeFile(const std::string& path) {
    FileStream file(path, FileStream::Mode::Read);
    // The buffer takes the size the stream reports, and one read fills it.
    std::string bytes(static_cast<size_t>(file.size()), '\0');
    file.readBuffer(bytes.data(), bytes.size());
    return bytes;
}

} // namespace tv
