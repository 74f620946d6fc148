#include "store/core/PathUtils.h"

#include <climits>
#include <unistd.h>

namespace tv {

std::string GetProgramFile() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return {};
    path.resize(static_cast<size_t>(n));
    return path;
}

std::string GetProgramDir() {
    const std::string program = GetProgramFile();
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace tv
