/*
 * Runs the keyname and parsekey subcommands of tvprobe on the US layout and compares their output
 * with expected lines.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"

using tv::test::builtProgram;
using tv::test::runProcess;

TEST(TvprobeKeyNames, KeynameAndParsekeyOnTheUsLayout) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Some inputs have no name: keyname prints an empty line for 6000, and parsekey prints 0000
    // for an unknown name. Both still exit with 0. parsekey reads escapes such as \xE9.
    const Case cases[] = {
        {{"keyname", "2071"}, "Shift+F2\n"},
        {{"keyname", "c061"}, "Ctrl+Alt+NumPad1\n"},
        {{"keyname", "6000"}, "\n"},
        {{"keyname", "BA"}, ";\n"},
        {{"parsekey", "Shift+Ins"}, "202D\n"},
        {{"parsekey", "^c"}, "4043\n"},
        {{"parsekey", "?"}, "20BF\n"},
        {{"parsekey", "xyz"}, "0000\n"},
        {{"parsekey", "\\xE9"}, "00FF\n"},
    };
    for (const Case& c : cases) {
        const auto r = runProcess(builtProgram("tvprobe"), c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args[1] << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
    }
    // Usage errors: more than 4 digits, no hex number, missing arguments.
    const std::vector<std::vector<std::string>> badUsages = {
        {"keyname", "12345"}, {"keyname", "zz"}, {"keyname"}, {"parsekey"}};
    for (const auto& bad : badUsages) {
        EXPECT_EQ(runProcess(builtProgram("tvprobe"), bad).exitCode, 2) << bad[0];
    }
}
