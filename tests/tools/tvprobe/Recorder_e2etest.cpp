/*
 * Runs the built probe's recorder subcommand on event arguments and checks the text it prints.
 * Each event has four comma-separated fields: a hex code, d or u, and two decimal numbers. The
 * tests expect the events to be turned into one line of stops text, and a malformed event to be
 * refused as bad usage with nothing printed.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"

using tv::test::builtProgram;
using tv::test::runProcess;

namespace {

using Args = std::vector<std::string>;

TEST(TvprobeRecorder, PrintsStopsTextForTheEvents) {
    struct Case {
        Args events;
        std::string out;
    };
    const Case cases[] = {
        {{"2010,d,1000,1", "2048,d,1100,1", "2048,u,1150,1", "0010,u,1200,1", "0049,d,1300,1", "0049,u,1350,1",
          "000D,d,1400,1"},
         "{@KEYDOWN Shift}h{@KEYUP Shift}i{@KEY Enter}\n"},
        {{"8012,d,1000,1", "8009,d,1100,1", "8009,u,1150,1", "0012,u,1300,2", "0058,d,1400,2"},
         "{@KEYDOWN Alt}{@KEY Tab}{@PAUSE}{@KEYUP Alt}x\n"},
        {{"0041,d,4294967290,7", "0042,d,4,7", "0043,d,8,7"}, "ab\n"},
        {{"00DC,d,1000,0"}, "\\\\\n"},
        {{}, "\n"},
    };
    for (const Case& c : cases) {
        Args args{"recorder"};
        args.insert(args.end(), c.events.begin(), c.events.end());
        const auto r = runProcess(builtProgram("tvprobe"), args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(TvprobeRecorder, AMalformedEventIsAUsageError) {
    // Each bad event follows a valid one. The list includes a five-digit code, a missing field and
    // a trailing comma, 4294967296 and -1 in the third field, letters in numeric fields, and an
    // empty argument.
    for (const std::string bad : {"2010,x,1,1", "2010,d,1", "2010,d,1,1,", "12345,d,1,1", "2010,d,4294967296,1",
                                  "2010,d,-1,1", "g010,d,1,1", "2010,d,1,w", ""}) {
        const auto r = runProcess(builtProgram("tvprobe"), {"recorder", "0041,d,1000,1", bad});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

} // namespace
