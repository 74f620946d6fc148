/*
 * Keeps this run's configuration file name behind a mutex and builds it from the program folder on
 * first use. Reads the two dictionary settings from that file, fills in the defaults for empty
 * values and turns relative paths into absolute ones.
 */
#include "store/ui/SpellCheckConfig.h"

#include <mutex>
#include <optional>

#include "store/core/IniFile.h"
#include "store/core/PathUtils.h"

namespace tv {

namespace {

constexpr const char* Section = "tv7spell";
constexpr const char* DefaultMainDictionary = "/usr/share/hunspell/en_US";
constexpr const char* UserDictionaryName = "tv7spell.udt";

std::mutex configFileMutex;
std::optional<std::string> configFileName;

std::string resolve(const std::string& folder, const std::string& path) {
    // A path starting with '/' is kept as it is; any other path is joined to the folder. For
    // example, "de_DE" with folder /opt/tv7 goes through JoinPath("/opt/tv7", "de_DE").
    return !path.empty() && path.front() == '/' ? path : JoinPath(folder, path);
}

} // namespace

std::string SpellCheckConfigFileName() {
    std::lock_guard lock(configFileMutex);
    if (!configFileName) configFileName = JoinPath(GetProgramDir(), "tv7spell.cfg");
    return *configFileName;
}

void SetSpellCheckConfigFileName(const std::string& path) {
    std::lock_guard lock(configFileMutex);
    configFileName = path;
}

SpellCheckFiles ReadSpellCheckFiles() {
    const std::string configFile = SpellCheckConfigFileName();
    // The main dictionary and the read-only user list resolve against the configuration file's
    // folder. The writable user list resolves against the settings file's folder.
    const std::string programFolder = ExtractFolder(configFile);
    const std::string configFolder = ExtractFolder(IniFileName());
    const IniFile ini(configFile);
    std::string main = ini.readString(Section, "MainDictionary", "");
    std::string user = ini.readString(Section, "UserDictionary", "");
    if (main.empty()) main = DefaultMainDictionary;
    if (user.empty()) user = UserDictionaryName;
    return SpellCheckFiles{resolve(programFolder, main), resolve(configFolder, user),
                           JoinPath(programFolder, UserDictionaryName)};
}

} // namespace tv
