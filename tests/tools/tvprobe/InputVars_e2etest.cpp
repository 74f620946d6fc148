/*
 * Runs tvprobe inputvars on one text and checks the count of named input tags followed by each
 * name quoted in braces.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"

using tv::test::builtProgram;
using tv::test::runProcess;

TEST(TvprobeInputVars, CountsAndQuotesTheVariablesOfTheInputTags) {
    struct Case {
        std::string text;
        std::string out;
    };
    // Tag names match in any case and repeated names are listed each time. Quotes are
    // backslash-escaped and non-ASCII is printed as \x escapes. A tag without a name is not
    // counted.
    const Case cases[] = {
        {"{@INPUT(name) Your name} {@INPUTDATE(when) Date} {@INPUTTCL \\r\\nx}", "2 \"{name}\" \"{when}\"\n"},
        {"{@INPUT(x)}{@inputfile(x) f}", "2 \"{x}\" \"{x}\"\n"},
        {"{@INPUT(say \"hi\")}", "1 \"{say \\\"hi\\\"}\"\n"},
        {"{@INPUT(\xC3\xA9t\xC3\xA9)}", "1 \"{\\xE9t\\xE9}\"\n"},
        {"{@INPUT Prompt}", "0\n"},
    };
    for (const Case& c : cases) {
        const auto r = runProcess(builtProgram("tvprobe"), {"inputvars", c.text});
        EXPECT_EQ(r.exitCode, 0) << c.text << r.err;
        EXPECT_EQ(r.out, c.out) << c.text;
    }
    // Missing text, a second text and an escape it cannot read are usage errors.
    const std::vector<std::vector<std::string>> badUsages = {{"inputvars"}, {"inputvars", "a", "b"}, {"inputvars", "\\x4"}};
    for (const auto& bad : badUsages) EXPECT_EQ(runProcess(builtProgram("tvprobe"), bad).exitCode, 2) << bad.back();
}
