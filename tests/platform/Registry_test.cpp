/*
 * Checks four things about Registry: it writes values as sections of an INI file, it creates
 * missing folders, it reports failed writes as false, and it picks its default file from
 * XDG_CONFIG_HOME and HOME.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "store/core/IniFile.h"
#include "tests/support/TempDir.h"

namespace tv {
namespace {

using test::readFile;
using test::TempDir;

TEST(Registry, WritesTheValueIntoAFolderItCreates) {
    TempDir folder;
    Registry registry(folder.file("config/tavelkorn/registry.ini"));
    // The folders config/tavelkorn do not exist yet, so the write must create them; the second
    // write to the same key replaces the first value rather than adding a line.
    EXPECT_TRUE(registry.WriteString("Software\\Maker\\Product 1.x", "PATH", "/opt/p/"));
    EXPECT_TRUE(registry.WriteString("Software\\Maker\\Product 1.x", "PATH", "/opt/q/"));
    EXPECT_EQ(IniFile(registry.path()).readString("Software\\Maker\\Product 1.x", "PATH", ""), "/opt/q/");
    // Lines end in CR LF, and the whole key path, backslashes included, is the section name.
    EXPECT_EQ(readFile(registry.path()), "[Software\\Maker\\Product 1.x]\r\nPATH=/opt/q/\r\n");
}

TEST(Registry, AFailedWriteIsReportedNeverRaised) {
    TempDir folder;
    // A plain file named config stands where the next path needs a folder.
    test::writeFile(folder.file("config"), "");
    EXPECT_FALSE(Registry(folder.file("config/tavelkorn/registry.ini")).WriteString("k", "n", "v"));
    EXPECT_FALSE(Registry(folder.path()).WriteString("k", "n", "v")) << "a folder is no file";
    EXPECT_FALSE(Registry(std::string()).WriteString("k", "n", "v"));
}

// Sets an environment variable for one test; when destroyed, it restores the earlier value, or
// removes the variable if it had none.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) old_ = value;
    }
    ~EnvironmentVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A null value unsets the variable instead of setting it to an empty string.
    void set(const char* value) { value ? ::setenv(name_, value, 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Registry, ThePerUserFileFollowsTheEnvironment) {
    EnvironmentVariable config("XDG_CONFIG_HOME");
    EnvironmentVariable home("HOME");
    struct Case {
        const char* config;
        const char* home;
        const char* path;
    };
    // An empty XDG_CONFIG_HOME counts as unset and falls back to HOME/.config; with neither
    // variable set, the path is empty.
    const Case cases[] = {
        {"/tmp/cfg", "/home/u", "/tmp/cfg/tavelkorn/registry.ini"},
        {"", "/home/u", "/home/u/.config/tavelkorn/registry.ini"},
        {nullptr, "/home/u", "/home/u/.config/tavelkorn/registry.ini"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        config.set(c.config);
        home.set(c.home);
        EXPECT_EQ(DefaultRegistryPath(), c.path);
        // A default-constructed Registry takes DefaultRegistryPath as it stands when the Registry
        // is built.
        EXPECT_EQ(Registry().path(), c.path);
    }
}

} // namespace
} // namespace tv
