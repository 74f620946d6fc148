/*
 * Drives the built probe's tray subcommand with a sequence of actions and checks the areas, calls
 * and events it prints. Each case starts the argument list with "tray" and expects exit 0 and
 * exactly the listed output. The second test expects an unknown action, any action after destroy,
 * or a bad escape in a caption to exit 2 with nothing printed.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"

using tv::test::builtProgram;
using tv::test::runProcess;

namespace {

using Args = std::vector<std::string>;

TEST(TvprobeTray, PrintsTheAreasCallsAndTheEvents) {
    const std::string seventy(70, 'x');
    struct Case {
        Args actions;
        std::string out;
    };
    const Case cases[] = {
        {{"caption=Tavelkorn", "enable", "trigger", "double", "context", "menu", "context", "caption=\\xE9t\\xE9",
          "disable", "destroy"},
         "add Tavelkorn\nOnClick\nOnDblClick\nOnClick\npopup\nmodify \\xE9t\\xE9\nremove\n"},
        {{"caption=" + seventy, "enable", "enable", "menu", "nomenu", "context", "destroy"},
         "add " + std::string(62, 'x') + "\nremove\n"},
        {{"caption=\xC3\xA9", "disable", "enable"}, "add \\xE9\n"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        Args args{"tray"};
        args.insert(args.end(), c.actions.begin(), c.actions.end());
        const auto r = runProcess(builtProgram("tvprobe"), args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(TvprobeTray, AnUnknownActionIsAUsageError) {
    for (const Args& bad : {Args{"tray", "enable", "blink"}, Args{"tray", "destroy", "enable"},
                            Args{"tray", "caption=\\q"}}) {
        const auto r = runProcess(builtProgram("tvprobe"), bad);
        EXPECT_EQ(r.exitCode, 2) << bad[1];
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
