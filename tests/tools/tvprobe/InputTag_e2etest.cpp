/*
 * Runs tvprobe inputtag with a tag kind (input, date, file, msg or tcl) and options, and compares
 * the tag text printed. It also checks that bad kinds, options and values end with exit code 2.
 */
#include <gtest/gtest.h>

#include "tests/support/Process.h"

using tv::test::builtProgram;
using tv::test::runProcess;

TEST(TvprobeInputTag, PrintsTheTagOfEachKind) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // "--multi 0" gives @SINGLE. Lines are joined and ended with an escaped \r\n. Without --sep
    // the default separator is written out, and without lines the group and autonumber options are
    // dropped. msg trims spaces and prints é as \xE9. tcl puts \r\n before its script unless
    // --nested is given.
    const Case cases[] = {
        {{"input", "--name", "colour", "--prompt", "Colour", "--multi", "0", "--sep", "", "--line", "red", "--line", "blue"},
         "{@INPUT(colour) Colour @SINGLE\\r\\nred\\r\\nblue\\r\\n}\n"},
        {{"input", "--prompt", "Pick", "--line", "a"}, "{@INPUT Pick @SEP=\", \"\\r\\na\\r\\n}\n"},
        {{"input", "--name", "n", "--group", "1", "--autonumber", "1"}, "{@INPUT(n)}\n"},   // no lines, no options
        {{"input", "--group", "1", "--autonumber", "1", "--sep", "\\t", "--line", "x"},
         "{@INPUT @GROUP @AUTONUMBER @SEP=\"\\t\"\\r\\nx\\r\\n}\n"},
        {{"date", "--name", "when", "--prompt", "Date", "--long", "1"}, "{@INPUTDATE(when) Date @LONG}\n"},
        {{"date"}, "{@INPUTDATE}\n"},
        {{"file", "--name", "f", "--file", "/tmp/a b"}, "{@INPUTFILE(f) /tmp/a b}\n"},
        {{"msg", "  Hello \xC3\xA9 "}, "{@INPUTMSG Hello \\xE9}\n"},
        {{"tcl", " set x 1"}, "{@INPUTTCL \\r\\n set x 1}\n"},
        {{"tcl", "--nested", "set x 1"}, "{@INPUTTCL set x 1}\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"inputtag"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runProcess(builtProgram("tvprobe"), args);
        EXPECT_EQ(r.exitCode, 0) << c.out << r.err;
        EXPECT_EQ(r.out, c.out);
    }
    // The cases are: no kind, an unknown kind, an unknown option, an option missing its value, a
    // --multi other than 0 or 1, an option of another kind, msg without text, a tcl option it
    // lacks, and an escape it cannot read.
    const std::vector<std::vector<std::string>> badUsages = {
        {"inputtag"},
        {"inputtag", "list"},
        {"inputtag", "input", "--colour", "x"},
        {"inputtag", "input", "--name"},
        {"inputtag", "input", "--multi", "2"},
        {"inputtag", "date", "--file", "x"},
        {"inputtag", "msg"},
        {"inputtag", "tcl", "--deep", "x"},
        {"inputtag", "file", "--file", "a\\q"},
    };
    for (const auto& bad : badUsages) EXPECT_EQ(runProcess(builtProgram("tvprobe"), bad).exitCode, 2) << bad.back();
}
