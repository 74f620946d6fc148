/*
 * Runs tvprobe brace on sample texts and checks its reply: ok, or error followed by the byte
 * offset of the first brace left open and a second number. A wrong argument count or an unknown
 * escape such as \q must exit with 2.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"

using tv::test::builtProgram;
using tv::test::runProcess;

TEST(TvprobeBrace, ReportsTheFirstBraceThatIsNeverClosed) {
    struct Case {
        std::string text;
        std::string out;
    };
    // The offset counts bytes after escapes are read. In {a}\r\n{b, the {a} takes 3 bytes and the
    // line break 2, so the open brace is at 5.
    const Case cases[] = {
        {"{@KEY Enter", "error 0 1\n"},
        {"a}b {@KEY Enter}{{x}}", "ok\n"},
        {"{a}\\r\\n{b", "error 5 1\n"},   // a line break counts two bytes
        {"\xC3\xA9{", "error 1 1\n"},     // one byte per cp1252 character
        {"", "ok\n"},
    };
    for (const Case& c : cases) {
        const auto r = runProcess(builtProgram("tvprobe"), {"brace", c.text});
        EXPECT_EQ(r.exitCode, 0) << c.text << r.err;
        EXPECT_EQ(r.out, c.out) << c.text;
    }
    const std::vector<std::vector<std::string>> badUsages = {{"brace"}, {"brace", "a", "b"}, {"brace", "\\q"}};
    for (const auto& bad : badUsages) EXPECT_EQ(runProcess(builtProgram("tvprobe"), bad).exitCode, 2) << bad.back();
}
