/*
 * Runs tvprobe's stats, about, dictinfo and sysconfig subcommands and compares their exact output
 * against the report texts, where \r\n in the expected strings is the escaped line break the probe
 * prints. Each row is a separate process that must exit 0, and every usage list must exit 2.
 * sysconfig reads files made in a temporary folder. A PAGES.CFG that was never written prints as
 * an empty section when it is named second, but named first it fails with exit 1 and a Cannot open
 * message.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

using tv::test::builtProgram;
using tv::test::runProcess;

namespace {

struct Case {
    std::vector<std::string> args;
    std::string out;
};

// The failure message names args[0] and args[1], so every case must have at least two arguments.
void expectOutputs(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const auto r = runProcess(builtProgram("tvprobe"), c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args[0] << " " << c.args[1] << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args[1];
    }
}

// bad.back() labels a failing case, so each usage list must be non-empty.
void expectUsageErrors(const std::vector<std::vector<std::string>>& usages) {
    for (const auto& bad : usages) {
        EXPECT_EQ(runProcess(builtProgram("tvprobe"), bad).exitCode, 2) << bad.back();
    }
}

} // namespace

TEST(TvprobeStats, LabelsAndJoinedCounts) {
    // 288 over 180 is 1.6 minutes, printed as 1 minute 36 seconds. For typed, the percentage is of
    // the sum: 1000 of 1000 + 3000 is 25%, and two counts of 2147483647 still give 50%.
    expectOutputs({
        {{"stats", "saved", "288", "180"}, "Tavelkorn saved you 1 minute 36 seconds  of work.\n"},
        {{"stats", "saved", "0", "180"}, "Tavelkorn saved you 0 seconds of work.\n"},
        {{"stats", "saved", "1", "180"}, "Tavelkorn saved you  of work.\n"},
        {{"stats", "saved", "2147483647", "1"}, "Tavelkorn saved you 1491308 days 2 hours 7 minutes  of work.\n"},
        {{"stats", "typed", "1000", "3000"}, "Tavelkorn typed 1000 characters (25% of the total).\n"},
        {{"stats", "typed", "2147483647", "2147483647"}, "Tavelkorn typed 2147483647 characters (50% of the total).\n"},
        {{"stats", "join", "500", "120", "30", "1000", "4000"}, "1150 4380\n"},
        {{"stats", "join", "4294967295", "0", "0", "0", "0"}, "reset\n"},
        {{"stats", "join", "10", "20", "0", "0", "0"}, "reset\n"},
    });
    // saved accepts counts up to 2147483647 and join up to 4294967295. One past either bound, a
    // negative value, a non-number, a missing count or an unknown kind such as spent all exit 2.
    expectUsageErrors({{"stats"},
                       {"stats", "saved", "1"},
                       {"stats", "saved", "x", "180"},
                       {"stats", "saved", "2147483648", "180"},
                       {"stats", "join", "-1", "0", "0", "0", "0"},
                       {"stats", "join", "4294967296", "0", "0", "0", "0"},
                       {"stats", "spent", "1", "2"}});
}

TEST(TvprobeAbout, HintAndStartUp) {
    // Startup on Windows 6.1 and on Linux 7.0 shows the splash, while Windows 7.0 is refused. The
    // refusal text repeats the major and minor version it was given.
    expectOutputs({
        {{"about", "hint", "linux", "6", "1"}, "Linux Version 6.1\n"},
        {{"about", "hint", "windows", "10", "0"}, "Windows Version 10.0\n"},
        {{"about", "startup", "windows", "6", "1"}, "splash\n"},
        {{"about", "startup", "linux", "7", "0"}, "splash\n"},
        {{"about", "startup", "windows", "7", "0"},
         "refuse ERROR: You need a newer version of Tavelkorn\\r\\nPRODUCT: Tavelkorn for Windows Version 10.14\\r\\n"
         "Windows Major Version=7\\r\\nWindows Minor Version=0\\r\\n\\r\\nTo inquire if there is a fix for this error, "
         "please email this complete message along with your NAME and ADDRESS to\\r\\n\\r\\n"
         "Tavelkorn Technical Support\\r\\nTavelkorn 10 for Linux\\r\\nSee the README for where to send this report.\\r\\n\n"},
    });
    expectUsageErrors({{"about", "hint", "mac", "1", "0"}, {"about", "startup", "linux", "7"},
                       {"about", "show", "linux", "7", "0"}});
}

TEST(TvprobeReports, DictionaryInfoAndConfiguration) {
    // The description loses its outer spaces, the text's trailing tab is dropped, and the
    // non-ASCII bytes come out as \x escapes.
    expectOutputs({
        {{"dictinfo", "/d/Private.tpf", "3", "  Private Dictionary ", "originally converted from", "caf\xC3\xA9\\t"},
         "DICTIONARY INFO FOR: /d/Private.tpf\\r\\nDictionary Entries = 3\\r\\nPrivate Dictionary\\r\\n"
         "originally converted from\\r\\ncaf\\xC3\\xA9\\r\\n\n"},
    });
    // A missing line or a count that is not a number exits 2.
    expectUsageErrors({{"dictinfo", "/d/a.tpf", "3", "a", "b"}, {"dictinfo", "/d/a.tpf", "three", "a", "b", "c"}});

    tv::test::TempDir folder;
    const std::string ini = folder.file("Tavelkrn.ini");
    const std::string pages = folder.file("PAGES.CFG");
    const std::string history = folder.file("HISTORY.CFG");
    tv::test::writeFile(ini, "[MainForm]\r\nTop=1\r\n");
    tv::test::writeFile(history, "/d/a.tpf\n");
    expectOutputs({{{"sysconfig", ini, pages, history},
                    "=== " + ini + "\\r\\n[MainForm]\\r\\nTop=1\\r\\n\\r\\n=== " + pages + "\\r\\n\\r\\n=== " + history +
                        "\\r\\n/d/a.tpf\n"}});
    const auto missing = runProcess(builtProgram("tvprobe"), {"sysconfig", pages, ini, history});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "Cannot open file " + pages + "\n");
}
