/*
 * Checks tvprobe's date and widget subcommands by exact standard output and exit code. datemask
 * turns a date format into an edit mask, a Qt mask or a display format. datekey prints one date
 * for each key it is given. tabstops reads tab stops back, and tcldate answers a month/day/year
 * date. A missing or invalid argument exits 2, and a bad tab stop exits 1.
 */
#include "tests/tools/tvprobe/ProbeRun.h"

using tv::test::expectOutput;
using tv::test::probe;

namespace {

// The widget subcommands: Qt may note its runtime folder on standard error.
void expectWidgetOutput(const tv::test::ProcessResult& r, const std::string& out) {
    // Standard error appears only in the failure message and is never compared here.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, out);
}

// The size check comes first so that text.size() - tail.size() cannot wrap below zero when the
// tail is longer.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(ProbeDateMask, PrintsTheMaskTheQtMaskAndTheDisplayFormat) {
    expectOutput(probe({"datemask", "d/M/yy"}), "99/99/9999;1;_\n");
    expectOutput(probe({"datemask", "--qt", "d/M/yy"}), "00/00/0000;_\n");
    expectOutput(probe({"datemask", "--display", "d. M. yyyy"}), "dd.MM.yyyy\n");
    EXPECT_EQ(probe({"datemask"}).exitCode, 2);
}

TEST(ProbeDateKey, StepsFromTheDateForEachKey) {
    // Two keys give two dates, each step starting from the last: 2024-01-31 becomes 2024-02-29 and
    // then 2024-03-31.
    expectOutput(probe({"datekey", "2024-01-31", "HH"}), "2024-02-29 2024-03-31\n");
    expectOutput(probe({"datekey", "--today", "2024-06-15", "2024-01-01", "Mt5"}), "2023-12-01 2024-06-15 pass\n");
    expectOutput(probe({"datekey", "--format", "yyyy-MM-dd", "2024-03-01", "-+"}), "pass 2024-03-02\n");
    // At the last date the probe can hold, + leaves 9999-12-31 unchanged.
    expectOutput(probe({"datekey", "9999-12-31", "+"}), "9999-12-31\n");
    EXPECT_EQ(probe({"datekey", "2024-02-30", "H"}).exitCode, 2);
}

TEST(ProbeTabStops, ReadsBackAndFailsOnABadPiece) {
    expectWidgetOutput(probe({"tabstops", "10;20"}), "10;20\n");
    const auto bad = probe({"tabstops", "10;x"});
    EXPECT_EQ(bad.exitCode, 1);
    // The stop read before the bad piece (10) is still printed, and the run then exits 1.
    EXPECT_EQ(bad.out, "10\n");
    // Standard error is either the message alone or ends with it after earlier lines, so a note Qt
    // writes first does not fail the test.
    EXPECT_TRUE(endsWith(bad.err, "\nx is an invalid tab stop\n") || bad.err == "x is an invalid tab stop\n") << bad.err;
}

TEST(ProbeTclDate, AnswersMonthDayYear) {
    expectWidgetOutput(probe({"tcldate", "12/31/2024"}), "12/31/2024\n");
    expectWidgetOutput(probe({"tcldate", "--today", "2024-02-29", "nonsense"}), "02/29/2024\n");
    expectWidgetOutput(probe({"tcldate", "--today", "2024-02-29", "3/4"}), "03/04/2024\n");
}
