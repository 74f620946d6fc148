#pragma once
// The per-user store of the values the program leaves for other programs to find: an ini file,
// $XDG_CONFIG_HOME/tavelkorn/registry.ini (else ~/.config/tavelkorn/registry.ini). The program
// only writes it, and a failed write changes nothing for the program.
#include <string>
#include <string_view>

namespace tv {

class Registry {
public:
    // The per-user file.
    Registry();
    explicit Registry(std::string path);

    const std::string& path() const { return path_; }

    // Creates the file's folder when it is missing and writes the value through the settings
    // file's safe write; false on any error, which is never raised.
    bool WriteString(std::string_view key, std::string_view name, std::string_view value) noexcept;

private:
    std::string path_;
};

// The per-user file's path from the environment; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string DefaultRegistryPath();

} // namespace tv
