// The file shortcut, link and Preferences subcommands of the probe.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

using tv::test::builtProgram;
using tv::test::ProcessOptions;
using tv::test::runProcess;

namespace {

// One command line for the probe and the exact stdout it must print.
struct Case {
    std::vector<std::string> args;
    std::string out;
};

// Every case must exit with 0 and print exactly its expected line. The last argument labels
// failures.
void runTable(const std::vector<Case>& cases, const ProcessOptions& options = {}) {
    for (const Case& c : cases) {
        const auto r = runProcess(builtProgram("tvprobe"), c.args, options);
        EXPECT_EQ(r.exitCode, 0) << c.args.back() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
}

// Exit code 2 is the probe's usage error.
void expectUsageErrors(const std::vector<std::vector<std::string>>& bad) {
    for (const auto& args : bad) EXPECT_EQ(runProcess(builtProgram("tvprobe"), args).exitCode, 2) << args.back();
}

TEST(TvprobeFileShortcut, RunResolvesAgainstTheFolderAndPath) {
    tv::test::TempDir folder;
    const std::string dir = folder.path();
    tv::test::writeFile(dir + "/tool", "#!/bin/sh\n");
    // owner_all gives the script the execute bit along with read and write.
    std::filesystem::permissions(dir + "/tool", std::filesystem::perms::owner_all);
    tv::test::writeFile(dir + "/notes.txt", "x");
    ProcessOptions options;
    options.workingDir = dir;
    // The working folder and PATH both point at the temp folder, so a bare "tool" and the relative
    // paths resolve there.
    options.setEnv["PATH"] = dir;
    // Each line gives the kind, the resolved path quoted, and whether it started. A quoted
    // argument stays one argument and * is passed as it is. A dictionary does not start. An
    // unquoted path with a space is cut at the space and fails, printing two boxes.
    runTable({
        {{"fileshortcut", "run", "  "}, "none\n"},
        {{"fileshortcut", "run", "tool \"a b\" *"}, "program \"" + dir + "/tool\" \"a b\" \"*\" started=1\n"},
        {{"fileshortcut", "run", "notes.txt -p"}, "open \"" + dir + "/notes.txt\" started=1\n"},
        {{"fileshortcut", "run", "sub/Main.TPF"}, "dictionary \"" + dir + "/sub/Main.TPF\" started=0\n"},
        {{"fileshortcut", "run", "x.tcl"}, "script \"" + dir + "/x.tcl\" started=1\n"},
        {{"fileshortcut", "run", "/opt/Program Files/edit"},
         "open \"/opt/Program\" started=0 box \"Tavelkorn could not launch\\n\\\"/opt/Program\\\"\" box \"Please note "
         "that filenames containing spaces must be enclosed in double quotes \\\" \\\". \\nFor example:\\n\\n\\\"/opt/"
         "Program Files/edit\\\"\\n\"\n"},
    }, options);
}

TEST(TvprobeFileShortcut, CaptionNameAndRowCheck) {
    // When there is no caption argument, the caption is made from the file name and its arguments.
    // A given caption is trimmed. check prints "ok" or the message shown to the user. A listed key
    // that matches is reported in its canonical spelling, as 'Ctrl+F5'.
    runTable({
        {{"fileshortcut", "caption", "C:\\Tools\\app.exe -x"}, "app.exe-x\n"},
        {{"fileshortcut", "caption", "D:\\x.tcl", " Run "}, "Run\n"},
        {{"fileshortcut", "name", "\"/opt/My App/a\" -x"}, "My\n"},
        {{"fileshortcut", "name", "notepad.exe readme.txt"}, "notepad.exe\n"},
        {{"fileshortcut", "check", "/bin/ls", "4074", "79", "F4"}, "ok\n"},
        {{"fileshortcut", "check", "/a=b", "79", "79"}, "The filename cannot contain the '=' character.\n"},
        {{"fileshortcut", "check", "/bin/ls", "79", "79"}, "'F10' is defined as the hot key.\\nPlease specify another shortcut\n"},
        {{"fileshortcut", "check", "/bin/ls", "4074", "79", "ctrl+F5"}, "'Ctrl+F5' is already in the list.\n"},
    });
    // The cases are: no action, run without a command, a key that is not hex, caption without a
    // command, and an unknown action.
    expectUsageErrors({{"fileshortcut"}, {"fileshortcut", "run"}, {"fileshortcut", "check", "/a", "zz", "79"},
                       {"fileshortcut", "caption"}, {"fileshortcut", "other", "x"}});
}

TEST(TvprobeAddLink, MovesToTheEndKeepsTheCaseAndRefusesEquals) {
    // The first argument is the new link and the rest form the present list. Adding a path already
    // in the list moves it to the end. Paths that differ only in case are both kept. An empty link
    // leaves the list as it is, and a name with '=' is refused.
    runTable({
        {{"addlink", "/d/a.tpf", "/d/a.tpf", "/d/b.tpf"}, "2 \"/d/b.tpf\" \"/d/a.tpf\"\n"},
        {{"addlink", "/d/A.tpf", "/d/a.tpf"}, "2 \"/d/a.tpf\" \"/d/A.tpf\"\n"},
        {{"addlink", "", "/d/a.tpf"}, "1 \"/d/a.tpf\"\n"},
        {{"addlink", "/d/x=y.tpf"}, "error \"The filename cannot contain the '=' character.\"\n"},
    });
    expectUsageErrors({{"addlink"}});
}

TEST(TvprobePreferences, TheDialogOverTheSettings) {
    // Page 7 comes out as page 0. The output shows DelaySpinEdit 5000 as pause=2000 and an
    // interval of 0 as 1. Of the three --shortcut entries only "/a" with 0074 is kept. --hotkey 0
    // gives 0000 while --paste 0 leaves 202D. After --cancel the result is "cancel" and safemode
    // prints "-".
    runTable({
        {{"preferences"},
         "ok page=0 options=0A5A replace=1FCD pause=1000 interval=40 hotkey=0079 paste=202D shift=0 safemode=1 "
         "shortcuts=0\n"},
        // No control for the other bits; 1024 of the replace word stays.
        {{"preferences", "--page", "7", "--options", "FFFF", "--replace", "FFFF"},
         "ok page=0 options=1AFB replace=3FFF pause=1000 interval=40 hotkey=0079 paste=202D shift=0 safemode=1 "
         "shortcuts=0\n"},
        {{"preferences", "--page", "3", "--set", "SafetyChk=0", "--set", "SimulateOpt=1", "--set", "DelaySpinEdit=5000",
          "--set", "DelayIntervalSpinEdit=0", "--set", "AutoReplaceChk=0", "--suggestion", "1,0,1"},
         "ok page=3 options=0252 replace=1FCC pause=2000 interval=1 hotkey=0079 paste=202D shift=5 safemode=0 "
         "shortcuts=0\n"},
        {{"preferences", "--shortcut", "/a", "74", "/a", "--shortcut", "", "75", "x", "--shortcut", "/c", "0", "c",
          "--hotkey", "0", "--paste", "0"},
         "ok page=0 options=0A5A replace=1FCD pause=1000 interval=40 hotkey=0000 paste=202D shift=0 safemode=1 "
         "shortcuts=1 \"/a\" 0074 \"\"\n"},
        {{"preferences", "--shift", "7", "--suggestion", "cancel", "--set", "BeepHotKeyChk=1", "--cancel"},
         "cancel page=0 options=0A5A replace=1FCD pause=1000 interval=40 hotkey=0079 paste=202D shift=7 safemode=- "
         "shortcuts=0\n"},
    });
    // The cases are: --page without a value, an unknown option, a bad --suggestion and an unknown
    // control name.
    expectUsageErrors({{"preferences", "--page"}, {"preferences", "--bogus"}, {"preferences", "--suggestion", "2,0,0"},
                       {"preferences", "--set", "NoSuchControl=1"}});
}

} // namespace
