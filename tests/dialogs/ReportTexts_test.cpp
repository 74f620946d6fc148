/*
 * Checks the pure text builders behind the report dialogs. These are the system-version hint and
 * the start-up refusal decision, the refusal and dictionary-info texts with CR LF line ends, the
 * configuration report that lists three files under headings, and ReadReportLines, which splits a
 * file into lines. The configuration and line tests write real files into a temporary folder, so
 * missing, empty and non-file paths can be tried.
 */
#include "dialogs/ReportTexts.h"

#include <gtest/gtest.h>

#include "store/core/Exceptions.h"
#include "tests/support/TempDir.h"

namespace tv {
namespace {

using test::TempDir;
using test::writeFile;

TEST(ReportTexts, TheVersionHintAndTheRefusal) {
    struct Case {
        SystemVersion version;
        const char* hint;
        bool refused;
    };
    // For Windows the cases put the refusal line between 6.1 and 7.0; the same numbers under Linux
    // are never refused.
    const Case cases[] = {
        {{6, 1, "", SystemFamily::Windows}, "Windows Version 6.1", false},
        {{7, 0, "", SystemFamily::Windows}, "Windows Version 7.0", true},
        {{10, 0, "", SystemFamily::Windows}, "Windows Version 10.0", true},
        {{6, 1, "", SystemFamily::Linux}, "Linux Version 6.1", false},
        {{7, 0, "", SystemFamily::Linux}, "Linux Version 7.0", false},   // Linux is never refused
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionHintText(c.version), c.hint);
        EXPECT_EQ(RefusesToStart(c.version), c.refused) << c.hint;
    }
}

TEST(ReportTexts, TheRefusalReportNamesTheProductAndTheVersion) {
    // Only the major and minor numbers vary; every line, the blank ones included, ends in CR LF.
    EXPECT_EQ(RefusalReportText(7, 0),
              "ERROR: You need a newer version of Tavelkorn\r\n"
              "PRODUCT: Tavelkorn for Windows Version 10.14\r\n"
              "Windows Major Version=7\r\n"
              "Windows Minor Version=0\r\n"
              "\r\n"
              "To inquire if there is a fix for this error, please email this complete message along with "
              "your NAME and ADDRESS to\r\n"
              "\r\n"
              "Tavelkorn Technical Support\r\n"
              "Tavelkorn 10 for Linux\r\n"
              "See the README for where to send this report.\r\n");
}

TEST(ReportTexts, DictionaryInfoCopiesSixLinesWithTheLinesTrimmed) {
    // The third input line has blanks and a control byte at its ends, and the expected text shows
    // them removed.
    const QString text = DictionaryInfoText(QStringLiteral("/home/u/Private.tpf"), 3,
                                            {"  Private Dictionary \t", "originally converted from",
                                             " C:\\OLD\\caf\xE9.DIC\x01"});
    EXPECT_EQ(text,
              "DICTIONARY INFO FOR: /home/u/Private.tpf\r\n"
              "Dictionary Entries = 3\r\n"
              "Private Dictionary\r\n"
              "originally converted from\r\n"
              "C:\\OLD\\caf\u00E9.DIC\r\n");
    // An empty path, zero entries and blank lines still give both heading lines and three empty
    // lines.
    EXPECT_EQ(DictionaryInfoText(QString(), 0, {"", "", ""}),
              "DICTIONARY INFO FOR: \r\nDictionary Entries = 0\r\n\r\n\r\n\r\n");
}

class ConfigurationReportTest : public ::testing::Test {
protected:
    // Declared before the paths, because members are built in order and each path comes from
    // folder.file.
    TempDir folder;
    std::string ini = folder.file("Tavelkrn.ini");
    std::string pages = folder.file("PAGES.CFG");
    std::string history = folder.file("HISTORY.CFG");
};

TEST_F(ConfigurationReportTest, ListsEachFileUnderItsPath) {
    writeFile(ini, "[MainForm]\r\nTop=100\r\n");
    // PAGES has no final break and still gives both of its lines. The report puts one empty line
    // between files and none after the last.
    writeFile(pages, "/a.tpf\n/b.tpf");
    writeFile(history, "/a.tpf\r\n");
    EXPECT_EQ(ConfigurationReport(ini, pages, history),
              (QStringList{"=== " + QString::fromStdString(ini), "[MainForm]", "Top=100", "",
                           "=== " + QString::fromStdString(pages), "/a.tpf", "/b.tpf", "",
                           "=== " + QString::fromStdString(history), "/a.tpf"}));
}

TEST_F(ConfigurationReportTest, AMissingSecondOrThirdFileLeavesItsHeadingOnly) {
    // An empty first file adds only its heading, so the separator follows at once; PAGES is never
    // written here, so only its heading appears.
    writeFile(ini, "");
    writeFile(history, "x");
    EXPECT_EQ(ConfigurationReport(ini, pages, history),
              (QStringList{"=== " + QString::fromStdString(ini), "", "=== " + QString::fromStdString(pages), "",
                           "=== " + QString::fromStdString(history), "x"}));
    // A folder passed as the third path is treated like a missing file, so its heading alone ends
    // the list.
    EXPECT_EQ(ConfigurationReport(ini, pages, folder.path()).last(), "=== " + QString::fromStdString(folder.path()))
        << "a folder is no file";
}

TEST_F(ConfigurationReportTest, AMissingFirstFileRaisesTheFileError) {
    // Nothing is written, so the first path does not exist; the error text is "Cannot open file "
    // followed by that path.
    try {
        ConfigurationReport(ini, pages, history);
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + ini);
    }
}

TEST(ReportLines, BreaksAndDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        QStringList lines;
    };
    // Every kind of break ends a line, and a final break opens no empty last line. "a\n\rb" counts
    // LF and CR as two breaks, so an empty line sits between a and b.
    const Case cases[] = {
        {"empty", "", {}},
        {"CR LF, lone CR and lone LF", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a final break adds no line", "a\r\n", {"a"}},
        {"empty lines stay", "a\n\n\r\n", {"a", "", ""}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"UTF-8", "caf\xC3\xA9 \xE2\x82\xAC", {QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")}},
        {"no valid UTF-8: cp1252", "caf\xE9 \x80", {QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")}},
    };
    TempDir folder;
    const std::string path = folder.file("f.txt");
    for (const Case& c : cases) {
        writeFile(path, c.bytes);
        EXPECT_EQ(ReadReportLines(path), c.lines) << c.name;
    }
    // A missing file gives nullopt, unlike an empty file, which gives an empty list.
    EXPECT_EQ(ReadReportLines(folder.file("missing")), std::nullopt);
}

} // namespace
} // namespace tv
