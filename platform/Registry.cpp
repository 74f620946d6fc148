/*
 * Builds the per-user registry path from XDG_CONFIG_HOME or HOME, and writes single values into
 * that ini file through IniFile.
 */
#include "platform/Registry.h"

#include <cstdlib>
#include <filesystem>

#include "store/core/IniFile.h"

namespace tv {

std::string DefaultRegistryPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // A variable that is set but empty counts as unset, so HOME is tried next; e.g. HOME=/home/u
    // gives /home/u/.config/tavelkorn/registry.ini.
    if (config && *config) {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    return folder + "/tavelkorn/registry.ini";
}

Registry::Registry() : Registry(DefaultRegistryPath()) {}

Registry::Registry(std::string path) : path_(std::move(path)) {}

bool Registry::WriteString(std::string_view key, std::string_view name, std::string_view value) noexcept {
    if (path_.empty()) return false;
    try {
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        std::error_code ec;
        // A bare file name has no parent folder, so nothing is created for it.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (ec) return false;
        IniFile ini(path_);
        ini.writeString(key, name, value);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace tv
