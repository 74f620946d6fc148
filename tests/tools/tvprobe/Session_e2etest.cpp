// tvprobe session: expansions with fill-in fields typed by the real main window on the simulated
// keyboard layer, their fields and review answered from a file of lines.
#include "tests/support/TempDir.h"
#include "tests/tools/tvprobe/ProbeRun.h"

namespace tv::test {
namespace {

// out is matched whole against stdout when exitCode is 0; otherwise it only has to start stderr.
struct SessionCase {
    const char* what;
    std::string text;       // the entry of Shift+Ctrl+D
    std::string answers;
    std::vector<std::string> options;
    int exitCode = 0;
    std::string out;        // exit 0: stdout; else the start of stderr
};

// The answers go into a.txt in the case's own folder before the run. The extra options are
// inserted ahead of the final Shift+Ctrl+D, so they come before that trailing argument.
ProcessResult runSession(TempDir& folder, const SessionCase& c) {
    writeFile(folder.file("a.txt"), c.answers);
    std::vector<std::string> args = {"session", "--dict", folder.file("d.tpf"), "--entry", "dear", c.text,
                                     "Shift+Ctrl+D", "--answers", folder.file("a.txt")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("Shift+Ctrl+D");
    return probe(args);
}

TEST(TvprobeSession, FieldsAreAnsweredReviewedAndTyped) {
    const SessionCase cases[] = {
        {"answered and typed", "Dear {@INPUT Name},", "next Bob\ntypeit\n", {}, 0, "Dear Bob,\n"},
        {"no user field: typed at once", "Hi{@INPUTMSG Look}", "next\n", {}, 0, "Hi\n"},
        {"cancelled in the box", "Dear {@INPUT Name},", "cancel\n", {}, 0, "\n"},
        {"the review window cancels, asked", "Dear {@INPUT Name},", "next Bob\ncancel\n", {"--boxes"}, 0,
         "box: Abort input.     \\nAre you sure?\n\n"},
        {"an entry inserted into the review", "A {@INPUT x}", "next 1\ncaret 3\ninsert -{@INPUT y}\ntypeit\nnext 2\ntypeit\n",
         {}, 0, "A 1-2\n"},
        {"a pick list", "{@INPUT Color\\r\\nRed\\r\\nBlue}", "pick 1\ntypeit\n", {}, 0, "Blue\n"},
        {"Esc after the walk cancels", "Dear {@INPUT Name},", "next Bob\nesc\n", {}, 0, "\n"},
        {"restarted and answered again", "Dear {@INPUT Name},", "next Bob\nrestart\nnext Ann\ntypeit\n", {}, 0,
         "Dear Ann,\n"},
    };
    // A fresh TempDir for each case keeps one case's dictionary and answers file from affecting
    // the next.
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        expectOutput(runSession(folder, c), c.out);
    }
}

TEST(TvprobeSession, ASessionSavedFromTheReviewWindowRestoresItsText) {
    // Both runs share this folder, so the second run can restore s.tpi, which the first run's
    // saveexit answer wrote. The first run prints only an empty line.
    TempDir folder;
    const std::string saved = folder.file("s.tpi");
    expectOutput(runSession(folder, {"saved", "Dear {@INPUT Name},", "next Bob\nsaveexit " + saved + "\n", {}, 0, ""}), "\n");
    expectOutput(runSession(folder, {"restored", "Dear {@INPUT Name},", "restore " + saved + "\ntypeit\n", {}, 0, ""}),
                 "Dear Bob,\n");
}

TEST(TvprobeSession, AnswersThatDoNotFitFailWithTheirReason) {
    const SessionCase cases[] = {
        {"a review line for the box", "Dear {@INPUT Name},", "typeit\n", {}, 1, "the input box cannot take: typeit"},
        {"no line left", "Dear {@INPUT Name},", "next Bob\n", {}, 1, "no answer line left for the review window"},
        {"lines left over", "Hi", "next\n", {}, 1, "1 answer lines left over"},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const ProcessResult r = runSession(folder, c);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        // rfind(c.out, 0) == 0 tests that stderr starts with the expected reason, so any text
        // after it is not checked.
        EXPECT_EQ(r.err.rfind(c.out, 0), 0u) << r.err;
    }
    TempDir folder;
    // --entry followed by only one of its arguments is expected to be bad usage.
    EXPECT_EQ(probe({"session", "--entry", "x"}).exitCode, 2);
}

} // namespace
} // namespace tv::test
