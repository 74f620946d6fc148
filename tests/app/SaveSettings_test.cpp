/*
 * Tests SaveSettings, which writes HISTORY.CFG, PAGES.CFG and the exit part of the ini from a
 * SaveSettingsState and a MainSettings. The state's flags decide how much is written. A second
 * instance, or a start-up that has not finished, writes nothing. When the settings were never
 * read, only the two lists are written. A StreamInterposer wraps each list file's stream so that
 * writes can be made to fail. The failure cases show that the old files stay as they were and no
 * extra file is left in the folder.
 */
#include "app/SaveSettings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SettingsFixture.h"
#include "store/core/Exceptions.h"
#include "tests/support/FailingStream.h"

namespace tv::test {
namespace {

// A folder nobody may add files to. The tests may run as root, who ignores the mode bits; the
// immutable flag stops root as well, where the file system has it.
class ReadOnlyFolder {
public:
    // The write bits are dropped first. If the folder can still be written to, as it can for root,
    // the immutable flag is tried as well.
    explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
        ::chmod(path_.c_str(), 0555);
        if (::access(path_.c_str(), W_OK) == 0) setImmutable(true);
    }
    // The flag is cleared before the mode is restored, because an immutable folder refuses mode
    // changes too.
    ~ReadOnlyFolder() {
        if (immutable_) setImmutable(false);
        ::chmod(path_.c_str(), 0755);
    }
    // The folder holds when a probe file cannot be created; a probe that was created is removed
    // again.
    bool holds() const {
        const std::string probe = path_ + "/probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    // The current flags are read, and only the immutable bit is changed. immutable_ is set only
    // when the set call succeeds, so the destructor clears only what was set here. File systems
    // without these flags are left alone.
    void setImmutable(bool on) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
        }
        ::close(fd);
    }

    std::string path_;
    bool immutable_ = false;
};

class SaveSettingsTest : public SettingsTest {
protected:
    MainSettings settings{view, hooks};

    // This is the state of a first instance whose start-up has finished and whose settings were
    // read. The current file is also the first tab.
    SaveSettingsState running() {
        SaveSettingsState state;
        state.initialized = true;
        state.settingsRead = true;
        state.configDir = dir.path() + "/";
        state.currentFile = "/d/current.tpf";
        state.history = {"/d/older.tpf", "/d/oldest.tpf"};
        state.tabTexts = {"/d/current.tpf", "/d/other.tpf"};
        return state;
    }

    void save(const SaveSettingsState& state, const StreamInterposer& interposer = {}) {
        IniFile ini(iniPath);
        SaveSettings(state, settings, ini, interposer);
    }
};

TEST_F(SaveSettingsTest, WritesNothingInASecondInstanceOrBeforeStartUpHasFinished) {
    auto second = running();
    second.secondInstance = true;
    auto starting = running();
    starting.initialized = false;
    // Neither state may create any file in the config folder.
    for (const auto& state : {second, starting}) {
        save(state);
        EXPECT_EQ(listFolder(dir.path()), "");
    }
}

TEST_F(SaveSettingsTest, WithoutTheSettingsReadOnlyTheListsAreWritten) {
    auto state = running();
    state.settingsRead = false;
    save(state);
    EXPECT_EQ(listFolder(dir.path()), "HISTORY.CFG PAGES.CFG");
    // No placement is saved when the settings were not read.
    EXPECT_TRUE(view.placementCalls.empty());
}

TEST_F(SaveSettingsTest, WritesTheListsAndTheExitPartOfTheIni) {
    settings.values().keyStatistics = {5, 6, TimeStampToDateTime("20240301101112")};
    settings.values().linkedDictionaries = {"/d/link.tpf"};
    settings.values().fileShortcuts = {{"/p/run.sh", 0x4070, "Run"}};
    view.keyCol = 80;
    view.autoReplace = true;
    save(running());

    EXPECT_EQ(readFile(dir.file("HISTORY.CFG")), "/d/current.tpf\r\n/d/older.tpf\r\n/d/oldest.tpf\r\n");
    EXPECT_EQ(readFile(dir.file("PAGES.CFG")), "/d/current.tpf\r\n/d/other.tpf\r\n");
    EXPECT_EQ(view.placementCalls, std::vector<std::string>{"save MainForm"});
    // The keys must come in this order within each section.
    EXPECT_EQ(keysOf("MainForm"), (std::vector<std::string>{"Top", "Left", "UserKeys", "AutoKeys", "StatDate"}));
    EXPECT_EQ(keysOf("Preferences"), (std::vector<std::string>{"KeyCol", "ShortCutCol", "DisplayShortCuts",
                                                               "ShowTextToTypeBox", "Grabbar", "AutoReplace",
                                                               "EnableDictionaryLinks"}));
    IniFile ini(iniPath);
    EXPECT_EQ(ini.readString("MainForm", "StatDate", ""), "20240301101112");
    EXPECT_EQ(ini.readInteger("Preferences", "KeyCol", 0), 80);
    EXPECT_EQ(ini.readString("LinkedDictionaries", "/d/link.tpf", ""), "0");
    // A shortcut is stored as its key value in decimal and its name: 0x4070 is 16496.
    EXPECT_EQ(ini.readString("FileShortcuts", "/p/run.sh", ""), "16496,Run");
}

// The counts in the state are written in place of the stored ones, and the stored ones are not
// changed.
TEST_F(SaveSettingsTest, TheGivenKeyStatisticsAreWrittenInPlaceOfTheStoredOnes) {
    settings.values().keyStatistics = {5, 6, TimeStampToDateTime("20240301101112")};
    auto state = running();
    state.keyStatistics = KeyStatistics{1150, 4380, TimeStampToDateTime("20240301101112")};
    save(state);
    IniFile ini(iniPath);
    EXPECT_EQ(ini.readInteger("MainForm", "AutoKeys", -1), 1150);
    EXPECT_EQ(ini.readInteger("MainForm", "UserKeys", -1), 4380);
    EXPECT_EQ(settings.values().keyStatistics, (KeyStatistics{5, 6, TimeStampToDateTime("20240301101112")}))
        << "the stored counts stay those of the earlier runs";
}

// The current file comes first, then the first eight history entries, so nine lines in all; h9 to
// h12 are dropped.
TEST_F(SaveSettingsTest, HistoryFileHoldsAtMostNineLines) {
    auto state = running();
    state.history.clear();
    std::string expected = "/d/current.tpf\r\n";
    for (int i = 1; i <= 12; ++i) {
        state.history.push_back("/d/h" + std::to_string(i) + ".tpf");
        if (i <= 8) expected += "/d/h" + std::to_string(i) + ".tpf\r\n";
    }
    save(state);
    EXPECT_EQ(readFile(dir.file("HISTORY.CFG")), expected);

    state.currentFile.clear();
    state.history.resize(2);
    save(state);
    // Without a current file, only the history is written.
    EXPECT_EQ(readFile(dir.file("HISTORY.CFG")), "/d/h1.tpf\r\n/d/h2.tpf\r\n");
}

TEST_F(SaveSettingsTest, AFailedWriteLeavesEveryOldFileAndRaisesTheIniError) {
    const std::string oldIni = "[Preferences]\r\nKeyCol=70\r\n";
    writeFile(iniPath, oldIni);
    writeFile(dir.file("HISTORY.CFG"), "/d/was.tpf\r\n");
    writeFile(dir.file("PAGES.CFG"), "/d/tab.tpf\r\n");
    const std::string before = listFolder(dir.path());

    {
        SCOPED_TRACE("the lists' writes fail");
        // Each list file's stream fails after 3 bytes.
        save(running(), [](Stream& file) { return std::make_unique<FailingStream>(file, 3); });
        EXPECT_EQ(readFile(dir.file("HISTORY.CFG")), "/d/was.tpf\r\n");
        EXPECT_EQ(readFile(dir.file("PAGES.CFG")), "/d/tab.tpf\r\n");
        // The folder listing is the same as before, so the failed writes leave no files behind.
        EXPECT_EQ(listFolder(dir.path()), before);
        // The ini is written all the same, with UserKeys at 0.
        EXPECT_EQ(IniFile(iniPath).readString("MainForm", "UserKeys", ""), "0") << "the ini is still written";
        // The old ini is put back for the read-only case.
        writeFile(iniPath, oldIni);
    }
    {
        SCOPED_TRACE("read-only folder");
        ReadOnlyFolder readOnly(dir.path());
        // The test is skipped when neither the mode nor the flag stops writing in the folder.
        if (!readOnly.holds()) GTEST_SKIP() << "this file system lets the tests write anywhere";
        // With no file creatable, the ini write raises EIniFileException, and every old file keeps
        // its bytes.
        EXPECT_THROW(save(running()), EIniFileException);
        EXPECT_EQ(readFile(iniPath), oldIni);
        EXPECT_EQ(readFile(dir.file("HISTORY.CFG")), "/d/was.tpf\r\n");
        EXPECT_EQ(readFile(dir.file("PAGES.CFG")), "/d/tab.tpf\r\n");
        EXPECT_EQ(listFolder(dir.path()), before);
    }
}

} // namespace
} // namespace tv::test
