/*
 * Tests how spell-check files are located and opened with a real dictionary. The fixture points
 * the spell-check config file at a temporary program folder and the settings file at a temporary
 * configuration folder, and restores both names afterwards. ReadSpellCheckFiles resolves the
 * dictionary paths, and OpenSpellDictionaries yields a checker and a user word list that
 * SpellCheckRun uses directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/ui/SpellCheckConfig.h"
#include "store/ui/SpellCheckRun.h"
#include "store/ui/SpellCheckWords.h"
#include "store/ui/SpellDictionaries.h"
#include "store/ui/StringSpellCheckText.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::readFile;
using tv::test::writeFile;

namespace {

// A program folder with tv7spell.cfg and a configuration folder with the settings file.
class SpellDictionariesTest : public testing::Test {
protected:
    void SetUp() override {
        ::mkdir(programDir().c_str(), 0755);
        ::mkdir(configDir().c_str(), 0755);
        // Both names must be set before any test runs. ReadSpellCheckFiles and
        // OpenSpellDictionaries take no arguments and get their paths from these settings.
        SetSpellCheckConfigFileName(programDir() + "/tv7spell.cfg");
        SetIniFileName(configDir() + "/Tavelkrn.ini");
    }
    void TearDown() override {
        SetSpellCheckConfigFileName(oldConfigFile_);
        SetIniFileName(oldIniFile_);
    }
    std::string programDir() const { return dir_.file("program"); }
    std::string configDir() const { return dir_.file("config"); }

    // The words a check of text reports, ignoring each in turn.
    static QStringList reported(const SpellDictionaries& dictionaries, const QString& text,
                                QStringList* firstSuggestions = nullptr) {
        StringSpellCheckText checked(text);
        SpellCheckRun run(checked, *dictionaries.checker, dictionaries.userWords.get(), SpellCheckTagWords());
        run.start();
        QStringList words;
        while (run.current()) {
            if (firstSuggestions && words.isEmpty()) *firstSuggestions = run.current()->suggestions;
            words << run.current()->word;
            run.ignore();
        }
        return words;
    }

private:
    tv::test::TempDir dir_;
    // Both names are captured when the fixture is constructed, before SetUp changes them, so
    // TearDown can restore the process-wide names for later tests.
    std::string oldConfigFile_ = SpellCheckConfigFileName();
    std::string oldIniFile_ = IniFileName();
};

} // namespace

// A relative main dictionary path resolves against the program folder, and a relative user list
// path against the configuration folder. The section name matches without regard to case. With no
// file or an empty value, the defaults apply: the system en_US dictionary and tv7spell.udt in the
// configuration folder. The no-file case has to come first, because the loop never deletes a file
// once written.
TEST_F(SpellDictionariesTest, FilesComeFromTheConfigurationOrTheDefaults) {
    const struct {
        const char* config;   // null: no file
        std::string main, user;
    } cases[] = {
        {nullptr, "/usr/share/hunspell/en_US", configDir() + "/tv7spell.udt"},
        {"[tv7spell]\r\nMainDictionary=dict/en\r\nUserDictionary=mine.udt\r\n", programDir() + "/dict/en",
         configDir() + "/mine.udt"},
        {"[TV7SPELL]\r\nMainDictionary=/opt/d/en\r\nUserDictionary=/home/u/w.udt\r\n", "/opt/d/en", "/home/u/w.udt"},
        {"[tv7spell]\r\nMainDictionary=\r\n", "/usr/share/hunspell/en_US", configDir() + "/tv7spell.udt"},
    };
    for (const auto& c : cases) {
        if (c.config) writeFile(programDir() + "/tv7spell.cfg", c.config);
        const SpellCheckFiles files = ReadSpellCheckFiles();
        EXPECT_EQ(files.mainDictionary, c.main) << (c.config ? c.config : "no file");
        EXPECT_EQ(files.userDictionary, c.user) << (c.config ? c.config : "no file");
        EXPECT_EQ(files.programUserDictionary, programDir() + "/tv7spell.udt");
    }
}

// Every tag word has to pass, both inside {@...} and as plain text, leaving only recieve. Its
// suggestions include receive and stay within MaxSuggestions.
TEST_F(SpellDictionariesTest, HunspellReportsAMisspellingButNoTagWord) {
    QString text = "I will recieve it on {@SHORTDATE}.";
    for (const QString& word : SpellCheckTagWords()) text += " {@" + word + "} " + word.toLower();
    QStringList suggestions;
    EXPECT_EQ(reported(OpenSpellDictionaries(), text, &suggestions), QStringList({"recieve"}));
    EXPECT_TRUE(suggestions.contains("receive"));
    EXPECT_LE(suggestions.size(), SpellCheckRun::MaxSuggestions);
}

// Words in the program folder's list are known, but that file is left untouched. An added word is
// written to the configuration folder's list, and the next OpenSpellDictionaries reads both lists.
TEST_F(SpellDictionariesTest, AnAddedWordIsKnownToTheNextCheckAndSavedInTheConfigurationFolder) {
    writeFile(programDir() + "/tv7spell.udt", "Quaxelmoor\r\n");
    {
        const SpellDictionaries first = OpenSpellDictionaries();
        StringSpellCheckText text("Blorfwizzle and Quaxelmoor");
        SpellCheckRun run(text, *first.checker, first.userWords.get(), SpellCheckTagWords());
        run.start();
        ASSERT_TRUE(run.current());
        EXPECT_EQ(run.current()->word, "Blorfwizzle");
        EXPECT_EQ(run.add(), std::nullopt);
        EXPECT_TRUE(run.finished());   // the program folder's word is known too
    }
    EXPECT_EQ(readFile(configDir() + "/tv7spell.udt"), "Blorfwizzle\r\n");
    EXPECT_EQ(readFile(programDir() + "/tv7spell.udt"), "Quaxelmoor\r\n");
    EXPECT_EQ(reported(OpenSpellDictionaries(), "Blorfwizzle Quaxelmoor"), QStringList());
}

TEST_F(SpellDictionariesTest, AMissingDictionaryIsNamed) {
    writeFile(programDir() + "/tv7spell.cfg", "[tv7spell]\r\nMainDictionary=missing/en\r\n");
    try {
        OpenSpellDictionaries();
        FAIL() << "opened";
    } catch (const EFOpenError& e) {
        // The error names the .aff file formed from the configured base path, resolved against the
        // program folder.
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + programDir() + "/missing/en.aff");
    }
}
