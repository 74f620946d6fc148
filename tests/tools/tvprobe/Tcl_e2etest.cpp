// tvprobe tcl: scripts in the interpreter of a headless main window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

using tv::test::builtProgram;
using tv::test::runProcess;
using tv::test::TempDir;

namespace {

// Puts "tcl" in front of every argument list.
tv::test::ProcessResult probe(std::vector<std::string> args) {
    args.insert(args.begin(), "tcl");
    return runProcess(builtProgram("tvprobe"), args);
}

TEST(TvprobeTcl, ScriptsRunInOrderInOneInterpreter) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Each -e script prints "result CODE VALUE", and one interpreter runs them in order, so a proc
    // defined in one script can be called in the next. Results go through the escaping rules, so a
    // newline in an entry's text prints as \r\n and non-ASCII bytes print as \x pairs. tv_window
    // show without an argument reports the state set by the previous script.
    const Case cases[] = {
        {{"-e", "tv_list add Hello {Hi there}", "-e", "tv_list keyword 0"}, "result 0 0\nresult 0 hello\n"},
        {{"-e", "proc twice {x} {return $x$x}", "-e", "twice ab"}, "result 0 \nresult 0 abab\n"},
        {{"-e", "tv_list add Caf\xC3\xA9 {a\nb}", "-e", "tv_list keyword 0", "-e", "tv_list text 0"},
         "result 0 0\nresult 0 caf\\xC3\\xA9\nresult 0 a\\r\\nb\n"},
        {{"--stack", "-e", "error boom", "-e", "set ok 1"},
         "result 1 boom\nstack boom\\r\\n    while executing\\r\\n\"error boom\"\nresult 0 1\n"},
        {{"-e", "tv_window show 0", "-e", "tv_window show", "-e", "tv_window show 1", "-e", "tv_window show"},
         "result 0 0\nresult 0 0\nresult 0 1\nresult 0 1\n"},
        {{"-e", "tv_set targetprocess"},
         "result 1 Setting the process ID is not available since the \"/TARGETPROCESS\" command line parameter was "
         "not specified\n"},
        {{"--targetprocess", "77", "-e", "tv_set targetprocess"}, "result 0 77\n"},
        {{"-e", "clock format 0 -format %Y -gmt 1"}, "result 0 1970\n"},
    };
    for (const Case& c : cases) {
        const auto r = probe(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.back() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
}

TEST(TvprobeTcl, WithoutTheLibraryTheWarningComesAndScriptsFail) {
    TempDir programFolder;
    // The empty program folder has no Tcl library, so the warning box is printed first, and the
    // script then returns code 1 with an empty result.
    const auto r = probe({"--progdir", programFolder.path(), "--stack", "-e", "set a 1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "box Error opening " + programFolder.path() +
                         "/libtcl8.6.so\\n\\nYour Tcl scripts will not run correctly.\nresult 1 \nstack *** ERROR: "
                         "Could not load " +
                         programFolder.path() + "/libtcl8.6.so\n");
}

TEST(TvprobeTcl, ADictionaryScriptsChangeIsSavedByTheScriptsExit) {
    TempDir folder;
    const std::string dictionary = folder.file("mine.tpf");
    // The first run only opens a new dictionary path and reports it through tv_file. The second
    // run adds two entries on the same shortcut; the second add fails, and exit saves the first.
    // The third run finds that single entry on reopening.
    auto r = probe({"--cfgdir", folder.path(), "-e", "tv_file open {" + dictionary + "}", "-e", "tv_file"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "result 0 \nresult 0 " + dictionary + "\n");
    r = probe({"--dict", dictionary, "-e", "tv_list add one 1 {} F5", "-e", "tv_list add two 2 {} F5", "-e", "exit"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "result 0 0\nresult 1 cannot add entry: shortcut is already in use\nresult 0 \n")
        << "saved without the question, closed without the confirmation";
    r = probe({"--dict", dictionary, "-e", "tv_list length", "-e", "tv_list shortcut 0"});
    EXPECT_EQ(r.out, "result 0 1\nresult 0 F5\n");
}

TEST(TvprobeTcl, CallsShowTheWindowsStepsInTheOrderTheyRun) {
    // With --calls, each step the window takes is printed as a "call" line before the result of
    // the script that caused it.
    const auto r = probe({"--calls", "-e", "tv_window refresh", "-e", "tv_window show 0", "-e", "tv_window show 1",
                          "-e", "tv_set autoreplace 0", "-e", "tv_set suggestion_window 1", "-e", "tv_window activate", "-e", "tv_window exit"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "call RefreshGrid -1\ncall ShowKeywordEntry\nresult 0 \n"
              "result 0 0\ncall HideBtnClick\ncall ApplicationDeactivate\n"
              "call Show\nresult 0 1\n"
              "call AutoReplaceChkClick\ncall AutoReplaceSetOptions 1FCC\nresult 0 0\n"
              "call AutoReplaceSetOptions 1FDC\nresult 0 1\n"
              "call ActivateInputForm\nresult 0 \n"
              "result 0 \ncall Close 1\n")
        << "an unmodified dictionary closes without a question and without the exit confirmation";
}

TEST(TvprobeTcl, BadUsage) {
    // The cases are no arguments at all, -e without a script, and an unknown option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-e"}, {"--bogus", "-e", "x"}}) {
        EXPECT_EQ(probe(args).exitCode, 2);
    }
}

} // namespace

namespace {

TEST(TvprobeTcl, KeysWindowsAndBoxesAreSimulatedAndPrinted) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // With --keys, Ctrl+Home prints two simkey codes in order and then the same codes in reverse
    // order with a different second value. Each --window defines one simulated window, and
    // findwindow edit returns 6, the window whose second field is Edit. The --answer values are
    // used in order, so the fourth box, tv_input date, has none left and gets TV_CANCEL. Each box
    // first prints an ask line with tab-separated fields.
    const Case cases[] = {
        {{"--keys", "-e", "tv_screen key Ctrl+Home"},
         "simkey 11 0\nsimkey 24 0\nsimkey 24 2\nsimkey 11 2\nresult 0 \n"},
        {{"--window", "5:XTerm:shell", "--window", "6:Edit:Notes", "-e", "tv_screen findwindow edit", "-e",
          "tv_screen windowtext 5", "-e", "tv_screen enumwindows {apply {{h d} {expr {$h != 6}}}} x"},
         "result 0 6\nresult 0 shell\nresult 0 6\n"},
        {{"--held", "Shift", "--toggled", "Caps", "-e", "tv_screen iskeydown Shift", "-e", "tv_screen iskeydown Caps",
          "-e", "tv_screen iskeydown Ctrl"},
         "result 0 1\nresult 0 1\nresult 0 0\n"},
        {{"--answer", "ok:Ann", "--answer", "ok:2 0", "--answer", "cancel", "-e", "tv_input string Name Bob", "-e",
          "tv_input list L {a b c} {2 0}", "-e", "tv_input msg M {a\nb}", "-e", "tv_input date D"},
         "ask\tstring\tName\tBob\nresult 0 Ann\nask\tlist\tL\t0 2\nresult 0 0 2\nask\tmsg\tM\ta\\r\\nb\n"
         "result 0 TV_CANCEL\nask\tdate\tD\t\nresult 0 TV_CANCEL\n"},
        {{"--answer", "ok:/tmp/x.txt", "--during-box", "tv_input string Inner", "-e",
          "tv_input open Pick -filter {Text|*.txt} a.txt"},
         "ask\topen\tPick\tText (*.txt *.TXT)\\ta.txt\nnested 0 TV_CANCEL\nresult 0 /tmp/x.txt\n"},
    };
    for (const Case& c : cases) {
        const auto r = probe(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.back() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
    // A --window value without its colon-separated fields is bad usage.
    EXPECT_EQ(probe({"--window", "bad", "-e", "set a"}).exitCode, 2);
}

} // namespace
