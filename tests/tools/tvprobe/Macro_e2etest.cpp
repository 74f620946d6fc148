/*
 * Runs tvprobe macro on texts and compares the hex bytes printed, each list closed by 00. The
 * first test covers the default mode, --mode 0 and --mode 1, escapes and usage errors. The second
 * checks that a German locale reads a pause written either way.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"

using tv::test::builtProgram;
using tv::test::ProcessOptions;
using tv::test::runProcess;

TEST(TvprobeMacro, ConvertsTextInEitherMode) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Empty text and {@DELETELINE} alone both give only the closing 00.
    const Case cases[] = {
        {{"macro", "Hi{@KEY Enter}{@PAUSE 1.5}"}, "48 69 01 01 0E 01 02 02 01 08 C9 01 08 C9 01 08 65 00\n"},
        {{"macro", "--mode", "0", "{@KEY Tab 2}"}, "01 01 0A 01 01 0A 00\n"},
        {{"macro", "--mode", "1", "{@KEY Enter}{@CR}"}, "7B 40 4B 45 59 20 45 6E 74 65 72 7D 0D 0A 00\n"},
        {{"macro", "\\x7B@cr}\\t\xC3\xA9"}, "0D 0A 09 E9 00\n"},   // escapes and UTF-8 through the codec
        {{"macro", "a\\r\\n{@DELETELINE}"}, "61 0D 0A 00\n"},
        {{"macro", "{@DELETELINE}"}, "00\n"},
        {{"macro", ""}, "00\n"},
    };
    for (const Case& c : cases) {
        const auto r = runProcess(builtProgram("tvprobe"), c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.back() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
    // The cases are: no text, a mode other than 0 or 1, --mode with no text, an escape it cannot
    // read, and two texts.
    const std::vector<std::vector<std::string>> badUsages = {
        {"macro"}, {"macro", "--mode", "2", "x"}, {"macro", "--mode", "1"}, {"macro", "a\\q"}, {"macro", "a", "b"}};
    for (const auto& bad : badUsages) {
        EXPECT_EQ(runProcess(builtProgram("tvprobe"), bad).exitCode, 2) << bad.back();
    }
}

TEST(TvprobeMacro, PauseReadsTheSystemLocaleAndThePoint) {
    ProcessOptions german;
    german.setEnv = {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}};
    for (const std::string number : {"1,5", "1.5"}) {
        const auto r = runProcess(builtProgram("tvprobe"), {"macro", "{@PAUSE " + number + "}"}, german);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Both spellings must give the same bytes as the 1.5 pause in the first test.
        EXPECT_EQ(r.out, "01 02 02 01 08 C9 01 08 C9 01 08 65 00\n") << number;
    }
}
