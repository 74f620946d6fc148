/*
 * Runs the built tvprobe grabbar subcommand as a separate process and checks its exact standard
 * output and exit code. Each case gives an orientation, numbers, the A and B window rectangles and
 * a mouse script of press, move and release events. A second test swaps single arguments for bad
 * ones and expects exit code 2.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"

using tv::test::builtProgram;
using tv::test::runProcess;

namespace {

using Args = std::vector<std::string>;

TEST(TvprobeGrabBar, DragsTheBarAndSizesItsWindows) {
    struct Case {
        const char* name;
        Args args;
        std::string out;
    };
    // The output starts with the layout before any event. A press adds a "confine" line, and each
    // move that changes the position adds a "band" line: the repeated move to 20,150 prints only
    // one. The move to 400 stops the band short of the parent's far edge. On release the new
    // layout and OnMove are printed.
    const Case cases[] = {
        {"a horizontal drag, confined to the parent",
         {"h", "7", "300", "300", "100", "A=0,0,300,100", "B=0,107,300,193", "press:20,103", "move:20,150",
          "move:20,150", "move:20,400", "release"},
         "bar 0,100,300,7 A 0,0,300,100 B 0,107,300,193\n"
         "confine 3 298\n"
         "band 0,147,300,7\n"
         "band 0,294,300,7\n"
         "bar 0,294,300,7 A 0,0,300,294 B 0,301,300,0\n"
         "OnMove\n"},
        {"a vertical drag past the left edge",
         {"v", "8", "300", "200", "50", "A=0,0,50,200", "B=58,0,242,200", "press:54,10", "move:-30,10", "release"},
         "bar 50,0,8,200 A 0,0,50,200 B 58,0,242,200\n"
         "confine 4 297\n"
         "band 0,0,8,200\n"
         "bar 0,0,8,200 A 0,0,0,200 B 8,0,292,200\n"
         "OnMove\n"},
        {"a click keeps the sizes",
         {"h", "7", "300", "300", "100", "A=0,0,300,100", "B=0,107,300,193", "press:20,103", "release"},
         "bar 0,100,300,7 A 0,0,300,100 B 0,107,300,193\n"
         "confine 3 298\n"
         "bar 0,100,300,7 A 0,0,300,100 B 0,107,300,193\n"
         "OnMove\n"},
        {"no press, nothing",
         {"h", "7", "300", "300", "100", "A=0,0,300,100", "B=0,107,300,193", "move:20,150", "release"},
         "bar 0,100,300,7 A 0,0,300,100 B 0,107,300,193\n"},
        {"set below both windows: sizes clamp to 0",
         {"h", "7", "300", "300", "20", "A=0,40,300,100", "B=0,10,300,5"},
         "bar 0,20,300,7 A 0,40,300,0 B 0,27,300,0\n"},
    };
    // The subcommand name goes in front of each case's arguments. The failure message carries the
    // case name and stderr.
    for (const Case& c : cases) {
        Args args{"grabbar"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runProcess(builtProgram("tvprobe"), args);
        EXPECT_EQ(r.exitCode, 0) << c.name << r.err;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
}

TEST(TvprobeGrabBar, BadArgumentsAreUsageErrors) {
    const Args good{"h", "7", "300", "300", "100", "A=0,0,300,100", "B=0,107,300,193"};
    const std::vector<std::pair<size_t, std::string>> replacements = {
        {0, "x"}, {1, "-1"}, {2, "wide"}, {4, "1.5"}, {5, "A=0,0,300"}, {6, "C=0,107,300,193"}, {7, "jump:1,2"},
        {7, "press:1"}, {7, "move:1,2,3"}};
    // The indexes count within good, so +1 skips the subcommand name. Index 7 lies past the seven
    // good arguments, so those bad events are appended instead of replacing one.
    for (const auto& [index, value] : replacements) {
        Args args{"grabbar"};
        args.insert(args.end(), good.begin(), good.end());
        if (index + 1 < args.size()) {
            args[index + 1] = value;
        } else {
            args.push_back(value);
        }
        EXPECT_EQ(runProcess(builtProgram("tvprobe"), args).exitCode, 2) << value;
    }
    // Too few arguments is a usage error too.
    EXPECT_EQ(runProcess(builtProgram("tvprobe"), {"grabbar", "h", "7", "300"}).exitCode, 2);
}

} // namespace
