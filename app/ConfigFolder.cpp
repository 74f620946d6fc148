/*
 * Prefers programDir when access() reports it writable. Otherwise it uses $XDG_CONFIG_HOME or
 * $HOME/.config, plus /tavelkorn/. When both variables are unset or empty, it falls back to
 * programDir.
 */
#include "app/ConfigFolder.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace tv {

std::string DefaultConfigDir(const std::string& programDir) {
    if (::access(programDir.c_str(), W_OK) == 0) return programDir;
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        return programDir;
    }
    const std::string folder = base + "/tavelkorn/";
    std::error_code ec;
    // A failed creation is ignored and the folder is still returned.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

} // namespace tv
