/*
 * Drives the tvprobe input subcommand. "tag" shows how the first input tag of a text is read, and
 * "walk" runs a whole input session from scripted answers and logs each ask and the end.
 * "tpi-dump" prints a saved session file. The cases check exact stdout, and for errors also the
 * exit code and stderr.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

using tv::test::builtProgram;
using tv::test::runProcess;
using tv::test::TempDir;

namespace {

// The text goes last, so args.back() in failure messages shows it.
std::vector<std::string> walkArgs(std::vector<std::string> options, const std::string& text) {
    std::vector<std::string> args = {"input", "walk"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(text);
    return args;
}

} // namespace

TEST(TvprobeInput, TagShowsTheFirstTagAsTheSessionReadsIt) {
    struct Case {
        std::string text;
        std::string out;
    };
    // The first line gives the tag's start offset, its length and its kind. In the first case the
    // tag starts at 2, after "a ", and is 34 long. A line starting with * becomes a header item,
    // and {@REM r} gives Red the value r. The date prompt joins its two lines with a space, and
    // the file prompt loses its quotes. An unclosed tag prints "none".
    const std::vector<Case> cases = {
        {"a {@input(City) Where? @WANTRETURNS}",
         "tag\t2\t34\tfreeform\ntoken\t{City}\nprompt\tWhere?\noptions\twantreturns\n"},
        {"{@INPUT(c) Color @GROUPPRINT @SEP=\"; \" @SINGLE\\r\\n*Warm\\r\\nRed{@REM r}\\n}",
         "tag\t0\t68\tpicklist\ntoken\t{c}\nprompt\tColor\noptions\tsingle\tgroupprint\tsep=; \n"
         "item\t0\theader\tWarm\tWarm\nitem\t1\titem\tr\tRed\nseparator\t; \n"},
        {"{@INPUTDATE Due\\r\\ndate @LONG}", "tag\t0\t28\tdate\ntoken\t\nprompt\tDue date\noptions\tlong\n"},
        {"{@INPUTFILE(f) \"my file.txt\"}", "tag\t0\t29\tfile\ntoken\t{f}\nprompt\tmy file.txt\noptions\n"},
        {"{@INPUTTCL \\r\\n set a {1}}", "tag\t0\t24\ttcl\ntoken\t\nprompt\tset a {1}\noptions\n"},
        {"{@INPUTMSG(m) Hi\\tthere}", "tag\t0\t23\tmessage\ntoken\t{m}\nprompt\t(m) Hi\\tthere\noptions\n"},
        {"{@INPUT open", "none\n"},
    };
    for (const Case& c : cases) {
        const auto r = runProcess(builtProgram("tvprobe"), {"input", "tag", c.text});
        EXPECT_EQ(r.exitCode, 0) << c.text << r.err;
        EXPECT_EQ(r.out, c.out) << c.text;
    }
}

TEST(TvprobeInput, WalkLogsEachAskAndTheEnd) {
    TempDir dir;
    tv::test::writeFile(dir.file("part.txt"), "from file\n");
    struct Case {
        std::vector<std::string> options;
        std::string text;
        std::string out;
    };
    // Each ask line gives the kind, the field number and the prompt. The "end" line gives the
    // result and two flags, followed by the final text. "next 0 2" picks items 0 and 2, giving "a,
    // c" with the default separator. After "back" the picklist shows 0,2 again. Once the answers
    // run out the walk ends as cancel with the text filled so far. A relative INPUTFILE is read
    // from the dictionary's folder. --tcl-ok pairs a script with its result, TV_CANCEL asks
    // "abort?", and preview shows later fields as placeholders.
    const std::vector<Case> cases = {
        {{"--answer", "next Paris"}, "{@input(City) Where?} {city}/{CITY}",
         "freeform\t1\tWhere?\t\nend\tdone\t1\t1\ntext\tParis Paris/Paris\n"},
        {{"--today", "2024-03-05", "--answer", "next 0 2", "--answer", "back", "--answer", "next"},
         "{@INPUT L @AUTONUMBER\\r\\na\\r\\nb\\r\\nc\\r\\n}{@INPUTDATE D @LONG}",
         "picklist\t1\tL\tmulti\t-\ti:1. a\ti:2. b\ti:3. c\ndate\t2\tD\tL\t2024-03-05\n"
         "picklist\t1\tL\tmulti\t0,2\ti:1. a\ti:2. b\ti:3. c\ndate\t2\tD\tL\t2024-03-05\n"
         "end\tcancel\t1\t1\ntext\ta, c{@INPUTDATE D @LONG}\n"},
        {{"--today", "2024-03-05", "--answer", "next S 2024-12-24"}, "{@INPUTDATE}!",
         "date\t1\t\tS\t2024-03-05\nend\tdone\t1\t1\ntext\t12/24/2024!\n"},
        {{"--dict", dir.file("d.tpf")}, "[{@INPUTFILE part.txt}]", "end\tdone\t0\t1\ntext\t[from file\\r\\n]\n"},
        {{"--tcl-ok", "info procs*", "", "--tcl-ok", "(n) calc", "42", "--tcl-ok", "show", "", "--answer", "next"},
         "{@INPUTTCL(n) calc}{@INPUT Q @ONSHOW=\"show\"}",
         "tcl\t(n) calc\nfreeform\t2\tQ\t\ntcl\tshow\nend\tdone\t1\t1\ntext\t42\n"},
        {{"--tcl-error", "calc", "bad", "where", "--answer", "next"}, "{@INPUTTCL calc}",
         "tcl\tcalc\nmessage\t1\t@INPUTTCL ERROR!\tbad\\r\\nSTACK TRACE:\\r\\nwhere\n"
         "end\tdone\t0\t1\ntext\t\n"},
        {{"--tcl-ok", "q", "TV_CANCEL", "--answer", "yes"}, "{@INPUTTCL q}x",
         "tcl\tq\nabort?\nend\tcancel\t0\t0\ntext\t{@INPUTTCL q}x\n"},
        {{"--answer", "preview Bo", "--answer", "ok", "--answer", "next", "--answer", "next"},
         "{@INPUT(n) N} {n} {@INPUTMSG Bye}",
         "freeform\t1\tN\t\npreview\t1\t0\tBo Bo {@INPUT FIELD #2}\nfreeform\t1\tN\tBo\n"
         "message\t2\tUser Message\tBye\nend\tdone\t1\t1\ntext\tBo Bo \n"},
        {{"--review", "", "--answer", "next {@INPUT In}", "--answer", "back"}, "{@INPUT A}{@INPUT B}",
         "freeform\t1\tA\t\nfreeform\t2\tIn\t\nfreeform\t1\tA\t{@INPUT FIELD #2}\n"
         "end\tcancel\t1\t0\ntext\t{@INPUT A}{@INPUT B}\n"},
    };
    for (const Case& c : cases) {
        const auto r = runProcess(builtProgram("tvprobe"), walkArgs(c.options, c.text));
        EXPECT_EQ(r.exitCode, 0) << c.text << r.err;
        EXPECT_EQ(r.out, c.out) << c.text;
    }

    // Tcl fields that go back for ever end as too many.
    const auto loop = runProcess(builtProgram("tvprobe"),
                                 walkArgs({"--tcl-ok", "a", "1", "--tcl-ok", "b", "TV_BACK"}, "{@INPUTTCL a}{@INPUTTCL b}"));
    EXPECT_EQ(loop.exitCode, 0) << loop.err;
    // Only the end of the log is checked, since the loop's earlier lines are long.
    EXPECT_NE(loop.out.find("tcl\ta\nend\ttoomany\t0\t1\ntext\t1{@INPUTTCL b}\n"), std::string::npos);
}

// The first walk answers A, saves at B to a chosen file and then cancels. The dump then reads that
// file back. The last walk restores it, with the save folder taken from the same ini file.
TEST(TvprobeInput, SavedSessionsGoThroughFilesAndDump) {
    TempDir dir;
    const std::string ini = dir.file("Tavelkrn.ini");
    const std::string tpi = dir.file("s.tpi");
    const auto save = runProcess(builtProgram("tvprobe"),
                                 walkArgs({"--dict", dir.file("d.tpf"), "--ini", ini, "--review", "R\\r\\n", "--answer",
                                           "next a", "--answer", "save b", "--answer", "file " + tpi, "--answer",
                                           "cancel"},
                                          "{@INPUT A}{@INPUT B}"));
    EXPECT_EQ(save.exitCode, 0) << save.err;
    EXPECT_EQ(save.out, "freeform\t1\tA\t\nfreeform\t2\tB\t\nsavedialog\t" + dir.path() +
                            "/\nfreeform\t2\tB\tb\nend\tcancel\t1\t1\ntext\ta{@INPUT B}\n");

    const auto dump = runProcess(builtProgram("tvprobe"), {"input", "tpi-dump", tpi});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    // A session line comes first, then one line per step: its index, the tag, the answer as hex
    // bytes and the text at that step. The review text comes last.
    EXPECT_EQ(dump.out,
              "session\t2\t1\n"
              "step\t0\t1\t{@INPUT A}\\x00\t61 00\t{@INPUT A}{@INPUT B}\\x00\n"
              "step\t1\t1\t{@INPUT B}\\x00\t62 00\ta{@INPUT B}\\x00\n"
              "review\tR\\r\\n\n");

    // The next dialog starts in SessionFolder; the review text ends the walk at once.
    const auto restore = runProcess(
        builtProgram("tvprobe"),
        walkArgs({"--ini", ini, "--review", "", "--answer", "restore", "--answer", "file " + tpi}, "{@INPUT A}{@INPUT B}"));
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(restore.out, "freeform\t1\tA\t\nopendialog\t" + dir.path() +
                               "/\nstarttext\t{@INPUT A}{@INPUT B}\nend\tdone\t1\t1\ntext\tR\\r\\n\n");
}

TEST(TvprobeInput, ErrorsAndMisfitAnswers) {
    TempDir dir;
    // A file too short to hold a session, so restoring fails with exit code 1 and a message on
    // stderr rather than a usage error.
    tv::test::writeFile(dir.file("cut.tpi"), "0400000004");
    const auto refused = runProcess(builtProgram("tvprobe"),
                                    walkArgs({"--answer", "restore", "--answer", "file " + dir.file("cut.tpi")}, "{@INPUT A}"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "freeform\t1\tA\t\nopendialog\t\n");
    EXPECT_EQ(refused.err, "Error restoring Input Session\n");
    const auto dump = runProcess(builtProgram("tvprobe"), {"input", "tpi-dump", dir.file("missing.tpi")});
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_EQ(dump.err, "Cannot open file " + dir.file("missing.tpi") + "\n");

    // Each of these ends with exit code 2: an answer that does not fit the ask, a bad --today
    // date, an unknown option, or a missing text or action.
    const std::vector<std::vector<std::string>> misfits = {
        walkArgs({"--answer", "yes"}, "{@INPUT A}"),
        walkArgs({"--answer", "next x"}, "{@INPUTMSG m}"),
        walkArgs({"--answer", "next 1 z"}, "{@INPUT L\\r\\na\\r\\n}"),
        walkArgs({"--answer", "next X 2024-01-01"}, "{@INPUTDATE}"),
        walkArgs({"--answer", "preview", "--answer", "next"}, "{@INPUT A}"),
        walkArgs({"--tcl-ok", "q", "TV_CANCEL", "--answer", "maybe"}, "{@INPUTTCL q}"),
        walkArgs({"--answer", "save", "--answer", "open x"}, "{@INPUT A}"),
        walkArgs({"--today", "2024-13-01"}, "x"),
        walkArgs({"--bogus"}, "x"),
        {"input", "walk"},
        {"input", "tag"},
        {"input", "nothing"},
    };
    for (const auto& args : misfits) EXPECT_EQ(runProcess(builtProgram("tvprobe"), args).exitCode, 2) << args.back();
}
