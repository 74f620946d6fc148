// tvprobe tag: the tag dialogs filled in and confirmed, and the tags their callers insert.
#include <gtest/gtest.h>

#include "tests/support/Process.h"

using tv::test::builtProgram;
using tv::test::runProcess;

namespace {

// Puts "tag" in front so every case names only the dialog and its options.
tv::test::ProcessResult probe(std::vector<std::string> args) {
    args.insert(args.begin(), "tag");
    return runProcess(builtProgram("tvprobe"), args);
}

TEST(TvprobeTag, TheDialogsGiveTheirTags) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    };
    // The cases show that blanks in a variable name become underscores, that prompts and file
    // names are trimmed, and that an all-blank variable gives a bare {@INPUT}. A dialog whose OK
    // button is disabled exits 1 and prints that on stdout. The two browse cases show a path
    // inside the dictionary's folder coming back relative, with "./" removed, and a folder that
    // differs only in letter case giving the full path.
    const Case cases[] = {
        {{"input", "--var", "col", "--prompt", " Colour ", "--line", "red", "--line", "blue"}, 0,
         "{@INPUT(col) Colour @SEP=\", \"\\r\\nred\\r\\nblue\\r\\n}\n"},
        {{"input", "--var", "ab  cd", "--prompt", "X", "--line", "a", "--single", "--sep", ""}, 0,
         "{@INPUT(ab__cd) X @SINGLE\\r\\na\\r\\n}\n"},
        {{"input", "--var", "   "}, 0, "{@INPUT}\n"},
        {{"nested", "--var", "n", "--line", "ignored"}, 0, "{@INPUT(n)}\n"},
        {{"date", "--prompt", "Birth date", "--var", "bd", "--long"}, 0, "{@INPUTDATE(bd) Birth date @LONG}\n"},
        {{"date", "--prompt", "   "}, 1, "OK is disabled\n"},
        {{"file", "--file", " list.txt ", "--var", "a b"}, 0, "{@INPUTFILE(a_b) list.txt}\n"},
        {{"file"}, 1, "OK is disabled\n"},
        {{"msg", "--message", "  hi\\nthere "}, 0, "{@INPUTMSG hi\\r\\nthere}\n"},
        {{"tcl", "--script", "expr 1\\nset a"}, 0, "{@INPUTTCL expr 1\\r\\nset a}\n"},
        {{"tcl", "--editor", "--script", "x"}, 0, "{@INPUTTCL \\r\\nx}\n"},
        {{"browse", "/x/Dicts/./notes.txt", "/x/Dicts/main.tpf"}, 0, "notes.txt\n"},
        {{"browse", "/x/Dicts/notes.txt", "/x/dicts/main.tpf"}, 0, "/x/Dicts/notes.txt\n"},
    };
    for (const Case& c : cases) {
        const auto r = probe(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.front() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.front();
    }
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{}, {"bogus"}, {"date", "--var"}, {"browse", "a"}, {"msg", "--x"}}) {
        // The empty argument list is labelled with an empty string, so back() is never called on
        // an empty vector.
        EXPECT_EQ(probe(bad).exitCode, 2) << (bad.empty() ? "" : bad.back());
    }
}

} // namespace
