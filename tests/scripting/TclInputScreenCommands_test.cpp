// tv_input, tv_screen and tv_debug in the real interpreter, over scripted boxes and the
// simulated desktop, keyboard and windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/FakeDesktop.h"
#include "platform/InstalledService.h"
#include "platform/SimHookBackend.h"
#include "platform/SimWindowSystem.h"
#include "platform/VirtualKeys.h"
#include "scripting/TclConsole.h"
#include "scripting/TclFileFilters.h"
#include "scripting/TclRequestInfo.h"
#include "tests/scripting/RecordingTclHosts.h"
#include "tests/scripting/ScriptedAsks.h"

namespace tv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Ask = ScriptedAsks::Ask;

// Each test gets fresh temporary folders, recording hosts, a simulated world and clock, and the
// scripted boxes. Members are constructed in declaration order, so world and clock come before the
// hook backend, desktop and window system built on them, and each InstalledService comes after the
// object it wraps.
class ScriptCommandsTest : public ::testing::Test {
protected:
    TempDir programFolder;
    TempDir configFolder;
    RecordingWindowHost window;
    RecordingEntryHost entries;
    SimWorld world;
    FakeClock clock;
    // The hook backend takes world and clock by argument, so both must be declared above it.
    SimHookBackend hooks{world, clock};
    FakeDesktop desktop{world};
    SimWindowSystem windows{world};
    ScriptedAsks asks;
    InstalledService<HookLibrary> installedHooks{hooks};
    InstalledService<Desktop> installedDesktop{desktop};
    InstalledService<WindowSystem> installedWindows{windows};
    InstalledService<FileDialogs> installedDialogs{asks};
    // The interpreter is created in SetUp rather than in a member initialiser, so the ASSERT on
    // HasInterpreter can stop the test before any script runs.
    std::unique_ptr<TTclInterface> tcl;

    void SetUp() override {
        tcl = startTcl(programFolder, configFolder, window, entries);
        ASSERT_TRUE(tcl->HasInterpreter());
        // Boxes are handed to asks here as well as through installedDialogs, so every tv_input
        // kind, file dialogs included, lands in asks.asked.
        tcl->SetInputBoxes(&asks);
    }

    // Returns the Tcl completion code and result text together; code 1 marks an error, and its
    // text is the message a script would see.
    Outcome run(const std::string& script) { return runScript(*tcl, script); }

    // pid defaults to 0; getthreadid on a window returns the pid given here, for example 4321 for
    // window 11.
    void addWindow(WindowId id, const std::string& className, const std::string& title, uint32_t pid = 0) {
        SimWindow simulated(id, title, pid);
        simulated.className = className;
        world.addWindow(simulated);
    }

    // rfind with position 0 is a prefix test, so only log entries starting with "SimKey" are kept
    // and other hook calls are dropped from key comparisons.
    std::vector<std::string> simKeys() {
        std::vector<std::string> keys;
        for (const std::string& call : hooks.callLog()) {
            if (call.rfind("SimKey", 0) == 0) keys.push_back(call);
        }
        return keys;
    }
};

// Each case pairs a script with its exact error text under code 1; trailing characters such as the
// space after "show" in the bogus tv_input option message are part of the expected string.
TEST_F(ScriptCommandsTest, UsageAndErrorMessages) {
    // The calling thread's id, used to show that attachthreadinput refuses to attach a thread to
    // itself.
    const std::string ownThread = std::to_string(gettid());
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {"tv_input", "wrong # of args: should be \"tv_input option prompt ?args?\""},
        {"tv_input string", "wrong # of args: should be \"tv_input string prompt ?defaultValue?\""},
        {"tv_input string p a b", "wrong # of args: should be \"tv_input string prompt ?defaultValue?\""},
        {"tv_input date", "wrong # of args: should be \"tv_input date prompt ?defaultValue?\""},
        {"tv_input memo p a b", "wrong # of args: should be \"tv_input memo prompt ?defaultValue?\""},
        {"tv_input msg", "wrong # of args: should be \"tv_input msg prompt ?message?\""},
        {"tv_input show 1 0", "wrong # of args: should be \"tv_input show ?1|0?\""},
        {"tv_input show yes", "bad value \"yes\": must be either \"1\" (show) or \"0\" (hide)"},
        {"tv_input spellcheck Title", "wrong # of args: should be \"tv_input spellcheck prompt text\""},
        {"tv_input spellcheck Title text extra", "wrong # of args: should be \"tv_input spellcheck prompt text\""},
        {"tv_input list p", "wrong # of args: should be \"tv_input list prompt {listItems} ?{defaultSelections}?\""},
        {"tv_input list p a b c", "wrong # of args: should be \"tv_input list prompt {listItems} ?{defaultSelections}?\""},
        {"tv_input list1 p", "wrong # of args: should be \"tv_input list1 prompt {listItems} ?defaultSelection?\""},
        {"tv_input list Colours \"a \\{b\"", "unmatched open brace in list"},
        {"tv_input list Colours {a b} \"x \\{y\"", "unmatched open brace in list"},
        {"tv_input list1 Colours \"a \\{b\" 0", "unmatched open brace in list"},
        {"tv_input open", "wrong # of args: should be \"tv_input open prompt ?-filter fileFilters? ?defaultFilename?\""},
        {"tv_input save p a b c d", "wrong # of args: should be \"tv_input save prompt ?-filter fileFilter? ?defaultFilename?\""},
        {"tv_input bogus p", "bad option \"bogus\": must be string, memo, date, list, list1, open, save or show "},
        {"tv_screen", "wrong # of args: should be \"tv_screen option arg ?arg ...?\""},
        {"tv_screen foregroundwindow 1 2", "wrong # of args: should be \"tv_screen foregroundwindow ?handle?\""},
        {"tv_screen foregroundwindow abc", "bad handle value \"abc\""},
        {"tv_screen foregroundwindow 77", "unable to set foreground window 77"},
        {"tv_screen _foregroundwindow 1 2", "wrong # of args: should be \"tv_screen _foregroundwindow ?handle?\""},
        {"tv_screen focus 1 2", "wrong # of args: should be \"tv_screen focus ?handle?\""},
        {"tv_screen getthreadid 1 2", "wrong # of args: should be \"tv_screen getthreadid ?handle?\""},
        {"tv_screen activewindow 1 2", "wrong # of args: should be \"tv_screen activewindow ?handle?\""},
        {"tv_screen findwindow", "wrong # of args: should be \"tv_screen findwindow className ?windowName?\""},
        {"tv_screen findwindow a b c", "wrong # of args: should be \"tv_screen findwindow className ?windowName?\""},
        {"tv_screen classname", "wrong # of args: should be \"tv_screen classname handle\""},
        {"tv_screen classname 0x10", "bad handle value \"0x10\""},
        {"tv_screen classname 99", "unable to get class name (bad handle?)"},
        {"tv_screen windowtext", "wrong # of args: should be \"tv_screen windowtext handle ?text?\""},
        {"tv_screen windowtext 99 new", "unable to set window text (bad handle?)"},
        {"tv_screen iskeydown", "wrong # of args: should be \"tv_screen iskeydown keyCode\""},
        {"tv_screen iskeydown Bogus", "bad key code: Bogus"},
        {"tv_screen key", "wrong # of args: should be \"tv_screen key keyCode1 keyCode2 ...\""},
        {"tv_screen key Shift", "bad key code: Shift"},
        {"tv_screen enumwindows p", "wrong # of args: should be \"tv_screen enumwindows tclProc clientData\""},
        {"tv_screen attachthreadinput 5", "wrong # of args: should be \"tv_screen attachthreadinput threadid 1|0\""},
        {"tv_screen attachthreadinput t 1", "bad threadId value \"t\""},
        {"tv_screen attachthreadinput 5 on", "bad value \"on\": must be either \"1\" (attach) or \"0\" (detach)"},
        {"tv_screen attachthreadinput " + ownThread + " 1", "threadId cannot be the same as current thread id"},
        {"tv_screen setwindowtop", "wrong # of args: should be \"tv_screen setwindowtop ?handle?\""},
        {"tv_screen bogus", "bad option \"bogus\": must be classname, findwindow, foregroundwindow, iskeydown, key or windowtext"},
    };
    // The script is streamed into the failure message so a failing case names itself.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), (Outcome{1, c.message})) << c.script;
    }
    EXPECT_THAT(asks.asked, IsEmpty());   // no usage error opened a box
    // Another thread id with 1 completes with an empty result, so only the own-thread case above
    // is refused.
    EXPECT_EQ(run("tv_screen attachthreadinput 5 1"), (Outcome{0, ""}));
    // tv_debug with no subcommand, or an unknown one, completes with an empty result instead of an
    // error.
    EXPECT_EQ(run("tv_debug"), (Outcome{0, ""}));
    EXPECT_EQ(run("tv_debug bogus x"), (Outcome{0, ""}));
}

TEST_F(ScriptCommandsTest, BoxesGiveTheAnswerOrTvCancel) {
    // Replies are used one per box in queue order; the bare ok() gives msg its empty result, and
    // six replies for seven boxes leave the last box to find the queue empty.
    asks.ok("Ann").cancel().ok("12/24/2026").ok("one\r\ntwo").ok().ok("x");
    EXPECT_EQ(run("tv_input string Name Bob"), (Outcome{0, "Ann"}));
    EXPECT_EQ(run("tv_input string Name"), (Outcome{0, "TV_CANCEL"}));
    EXPECT_EQ(run("tv_input date When 01/02/2026"), (Outcome{0, "12/24/2026"}));
    // A Tcl "\n" in the default text reaches the box as "\r\n", as the recorded asks show, while
    // the memo answer's "\r\n" comes back unchanged.
    EXPECT_EQ(run("tv_input memo Notes \"a\\nb\""), (Outcome{0, "one\r\ntwo"}));
    EXPECT_EQ(run("tv_input msg Note \"l1\\nl2\""), (Outcome{0, ""}));
    EXPECT_EQ(run("tv_input spellcheck Check \"s\\nt\""), (Outcome{0, "x"}));
    EXPECT_EQ(run("tv_input msg Note"), (Outcome{0, "TV_CANCEL"}));   // the script is used up
    // Each Ask records the box kind, prompt and default text; string without a default records an
    // empty default.
    EXPECT_THAT(asks.asked, ElementsAre(Ask{"string", "Name", "Bob"}, Ask{"string", "Name", ""},
                                        Ask{"date", "When", "01/02/2026"}, Ask{"memo", "Notes", "a\r\nb"},
                                        Ask{"msg", "Note", "l1\r\nl2"}, Ask{"spellcheck", "Check", "s\r\nt"},
                                        Ask{"msg", "Note", ""}));
}

// The prompt is converted from UTF-8 to cp1252 before the box sees it, and the box's cp1252 answer
// is converted back to UTF-8 for the script.
TEST_F(ScriptCommandsTest, TextsReachTheBoxesAsCp1252AndComeBackAsUtf8) {
    asks.ok("\xE9t\xE9");   // été in cp1252
    EXPECT_EQ(run("tv_input string \"Caf\xC3\xA9\""), (Outcome{0, "\xC3\xA9t\xC3\xA9"}));
    EXPECT_EQ(asks.asked.at(0).prompt, "Caf\xE9");
}

// A box that throws still yields TV_CANCEL with code 0, for both plain and list boxes, and the
// in-use guard is released afterward.
TEST_F(ScriptCommandsTest, AThrowingBoxGivesTvCancelAndFreesTheGuard) {
    asks.throwing = true;
    EXPECT_EQ(run("tv_input string Name"), (Outcome{0, "TV_CANCEL"}));
    EXPECT_EQ(run("tv_input list L {a b}"), (Outcome{0, "TV_CANCEL"}));
    // Were the guard left set, the later "again" box would be refused with TV_CANCEL like the
    // nested requests in the next test.
    EXPECT_FALSE(ActiveInputBoxSet());
    asks.throwing = false;
    asks.ok("again");
    EXPECT_EQ(run("tv_input string Name"), (Outcome{0, "again"}));
}

TEST_F(ScriptCommandsTest, WhileABoxIsUpNestedRequestsAreRefused) {
    Outcome nestedString, nestedOpen;
    // duringBox runs while the outer box is open, so these scripts re-enter tv_input with a box
    // already up.
    asks.duringBox = [&] {
        nestedString = run("tv_input string Inner");
        nestedOpen = run("tv_input open Pick");
    };
    asks.ok("outer");
    EXPECT_EQ(run("tv_input string Outer"), (Outcome{0, "outer"}));
    EXPECT_EQ(nestedString, (Outcome{0, "TV_CANCEL"}));
    // Refusal differs by kind: a nested string box gives TV_CANCEL with code 0, while a nested
    // file dialog gives code 1 and an error message.
    EXPECT_EQ(nestedOpen, (Outcome{1, "ERROR: Input window already in use"}));
    EXPECT_EQ(asks.asked.size(), 1u);   // neither nested box opened

    // A file dialog holds the guard as well.
    asks.duringBox = [&] { nestedString = run("tv_input string Inner"); };
    asks.ok("/tmp/a.txt");
    EXPECT_EQ(run("tv_input open Pick"), (Outcome{0, "/tmp/a.txt"}));
    EXPECT_EQ(nestedString, (Outcome{0, "TV_CANCEL"}));
    EXPECT_FALSE(ActiveInputBoxSet());
}

// detail holds the indices preselected in the box, and the answer is returned in item order. For
// list, non-integers, out-of-range and duplicate indices are dropped: {5 -1 1 1} preselects just
// 1, and the answer "1 0" comes back as "0 1". For list1 the first integer word decides: x is
// skipped, and 7 is out of range, so nothing is preselected although 1 is valid. An empty list
// still opens a box.
TEST_F(ScriptCommandsTest, ListsPreselectAndAnswerInItemOrder) {
    struct Case {
        const char* script;
        const char* answer;
        const char* preselected;
        Outcome outcome;
    } cases[] = {
        {"tv_input list Colours {red green blue} {2 0}", "0 2", "0 2", {0, "0 2"}},
        {"tv_input list Colours {red green} {x 1}", "1", "1", {0, "1"}},
        {"tv_input list Colours {red green} {5 -1 1 1}", "1 0", "1", {0, "0 1"}},
        {"tv_input list1 Colours {red green blue} {x 2 0}", "2", "2", {0, "2"}},
        {"tv_input list1 Colours {red green} {7 1}", "0", "", {0, "0"}},
        {"tv_input list1 Colours {}", nullptr, "", {0, "TV_CANCEL"}},
    };
    for (const Case& c : cases) {
        asks.asked.clear();
        // A null answer queues nothing, so the box finds the queue empty and gives TV_CANCEL.
        if (c.answer) asks.ok(c.answer);
        EXPECT_EQ(run(c.script), c.outcome) << c.script;
        ASSERT_EQ(asks.asked.size(), 1u) << c.script;
        EXPECT_EQ(asks.asked[0].detail, c.preselected) << c.script;
    }
}

// detail is the Qt filter string, a tab, then the default filename. Without -filter a built-in
// list is used, the answer's backslashes become forward slashes, and open accepts words beyond the
// filename, whereas save rejects four words after the prompt in the usage test.
TEST_F(ScriptCommandsTest, FileDialogsTakeFilterAndNameAndGiveSlashes) {
    asks.ok("C:\\temp\\b.txt").cancel().ok("/home/u/out.tcl");
    EXPECT_EQ(run("tv_input open Pick -filter {Text|*.txt} /tmp/a.txt"), (Outcome{0, "C:/temp/b.txt"}));
    EXPECT_EQ(run("tv_input open Pick readme.txt extra1 extra2"), (Outcome{0, "TV_CANCEL"}));
    EXPECT_EQ(run("tv_input save Store -filter {Tcl files (*.tcl)|*.tcl}"), (Outcome{0, "/home/u/out.tcl"}));
    EXPECT_THAT(asks.asked,
                ElementsAre(Ask{"open", "Pick", "Text (*.txt *.TXT)\t/tmp/a.txt"},
                            Ask{"open", "Pick",
                                "All files (*);;Text files (*.TXT *.txt);;Tavelkorn files (*.tpf *.TPF);;Tcl files (*.tcl "
                                "*.TCL)\treadme.txt"},
                            Ask{"save", "Store", "Tcl files (*.tcl *.TCL)\t"}));
    // Each dialog first brings the program forward, in hook state 3.
    EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "ActivateMainWindow"), 3);
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
}

// Each "label|patterns" pair becomes one Qt filter: the label is trimmed and loses its
// parenthesised part, the ";"-separated patterns are listed after it with lower- and upper-case
// forms added after the original without repeats, and "*.*" becomes "*". For example "*.Tpf" gives
// "*.Tpf *.tpf *.TPF". A pair with an empty pattern and a label with no pattern at all are
// dropped.
TEST(QtNameFiltersTest, PairsBecomeQtFilters) {
    struct Case {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"All files (*.*)|*.*", {"All files (*)"}},
        {"Text files (*.txt)|*.TXT", {"Text files (*.TXT *.txt)"}},
        {"Docs|*.doc;*.RTF|Any|*", {"Docs (*.doc *.DOC *.RTF *.rtf)", "Any (*)"}},
        {"  Mixed (x) |*.Tpf", {"Mixed (*.Tpf *.tpf *.TPF)"}},
        {"Dangling", {}},
        {"Empty||Tcl|*.tcl", {"Tcl (*.tcl *.TCL)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
}

TEST_F(ScriptCommandsTest, ShowReportsAndSwitchesTheSessionBox) {
    // Without a session box, show 1 changes nothing and reports 0.
    EXPECT_EQ(run("tv_input show 1"), (Outcome{0, "0"}));   // no session: nothing happens
    EXPECT_FALSE(asks.sessionVisible);
    asks.sessionExists = true;
    EXPECT_EQ(run("tv_input show 1"), (Outcome{0, "1"}));
    // A bare show only reports whether the session box is visible.
    EXPECT_EQ(run("tv_input show"), (Outcome{0, "1"}));
    EXPECT_EQ(run("tv_input show 0"), (Outcome{0, "0"}));
}

// Each word is sent in turn; the modifiers joined to a key by "+" are logged before it and again
// after it, in the same order both times, and each code appears first with 0 and then with 2 in
// its third argument.
TEST_F(ScriptCommandsTest, KeysAreSentWithTheirModifiersAroundThem) {
    EXPECT_EQ(run("tv_screen key Ctrl+Home Enter"), (Outcome{0, ""}));
    EXPECT_THAT(simKeys(), ElementsAre("SimKey(17, 0, 0, 0)", "SimKey(36, 0, 0, 0)", "SimKey(36, 0, 2, 0)",
                                       "SimKey(17, 0, 2, 0)", "SimKey(13, 0, 0, 0)", "SimKey(13, 0, 2, 0)"));
    hooks.clearCallLog();
    EXPECT_EQ(run("tv_screen key Shift+Ctrl+Alt+F5"), (Outcome{0, ""}));
    EXPECT_THAT(simKeys(), ElementsAre("SimKey(16, 0, 0, 0)", "SimKey(17, 0, 0, 0)", "SimKey(18, 0, 0, 0)",
                                       "SimKey(116, 0, 0, 0)", "SimKey(116, 0, 2, 0)", "SimKey(16, 0, 2, 0)",
                                       "SimKey(17, 0, 2, 0)", "SimKey(18, 0, 2, 0)"));
    hooks.clearCallLog();
    // Keys before an invalid word have already been sent; the error does not take them back.
    EXPECT_EQ(run("tv_screen key Enter Bogus"), (Outcome{1, "bad key code: Bogus"}));
    EXPECT_THAT(simKeys(), ElementsAre("SimKey(13, 0, 0, 0)", "SimKey(13, 0, 2, 0)"));   // sent before the error
}

// Caps reads its toggled state while other keys read whether they are held, and a "+" combination
// gives 1 only when every part is down, so Shift+Caps needs Caps held as well as Shift.
TEST_F(ScriptCommandsTest, IsKeyDownReadsTogglesForLocksAndHeldKeysOtherwise) {
    world.setKeyToggled(vk::Capital, true);
    EXPECT_EQ(run("tv_screen iskeydown Caps"), (Outcome{0, "1"}));          // toggled, not held
    EXPECT_EQ(run("tv_screen iskeydown Shift+Caps"), (Outcome{0, "0"}));
    EXPECT_EQ(run("tv_screen iskeydown Shift"), (Outcome{0, "0"}));
    world.keyEvent(0, vk::Shift, false, SimKeySource::User);
    EXPECT_EQ(run("tv_screen iskeydown Shift"), (Outcome{0, "1"}));
    EXPECT_EQ(run("tv_screen iskeydown Shift+Caps"), (Outcome{0, "0"}));    // Caps is not held
    world.keyEvent(0, vk::Capital, false, SimKeySource::User);
    EXPECT_EQ(run("tv_screen iskeydown Shift+Caps"), (Outcome{0, "1"}));
    EXPECT_EQ(run("tv_screen iskeydown Ctrl+Caps"), (Outcome{0, "0"}));
    world.setKeyToggled(vk::Capital, false);
    // Caps is still held from the key event above but is toggled off, so the lock reading gives 0.
    EXPECT_EQ(run("tv_screen iskeydown Caps"), (Outcome{0, "0"}));          // held, but off
}

// findwindow compares the class, and any given title, without regard to case, and returns the
// first match in top-level order or 0 when none matches.
TEST_F(ScriptCommandsTest, WindowsAreFoundReadAndChanged) {
    addWindow(11, "XTerm", "shell", 4321);
    addWindow(12, "", "no class");
    addWindow(13, "Editor", "Notes");
    addWindow(14, "editor", "Other");
    EXPECT_EQ(run("tv_screen findwindow EDITOR"), (Outcome{0, "13"}));
    EXPECT_EQ(run("tv_screen findwindow editor other"), (Outcome{0, "14"}));
    EXPECT_EQ(run("tv_screen findwindow editor missing"), (Outcome{0, "0"}));
    // Window 12 has an empty class, yet an empty class name finds nothing.
    EXPECT_EQ(run("tv_screen findwindow {}"), (Outcome{0, "0"}));   // a window without a class never matches
    EXPECT_EQ(run("tv_screen classname 11"), (Outcome{0, "XTerm"}));
    EXPECT_EQ(run("tv_screen classname 12"), (Outcome{0, ""}));
    EXPECT_EQ(run("tv_screen windowtext 13"), (Outcome{0, "Notes"}));
    // Setting text returns the new text, and the window stores it in cp1252, as world.windowText
    // shows.
    EXPECT_EQ(run("tv_screen windowtext 13 \"Caf\xC3\xA9\""), (Outcome{0, "Caf\xC3\xA9"}));
    EXPECT_EQ(world.windowText(13), "Caf\xE9");
    // Reading the text of an unknown handle gives an empty result, while setting it is an error,
    // as in the usage test.
    EXPECT_EQ(run("tv_screen windowtext 99"), (Outcome{0, ""}));
    EXPECT_EQ(run("tv_screen getthreadid 11"), (Outcome{0, "4321"}));
    // Without a handle, getthreadid gives the calling thread's id.
    EXPECT_EQ(run("tv_screen getthreadid"), (Outcome{0, std::to_string(gettid())}));
    EXPECT_EQ(run("tv_screen setwindowtop 14"), (Outcome{0, ""}));
    // After setwindowtop 14 leads the top-level order, "editor" finds 14 rather than 13, because
    // the search follows that order.
    EXPECT_EQ(windows.topLevelWindows().front(), 14u);
    EXPECT_EQ(run("tv_screen findwindow editor"), (Outcome{0, "14"}));
}

// foregroundwindow brings the program's main window forward before activating the target, while
// _foregroundwindow skips that step; both activations are recorded by the desktop.
TEST_F(ScriptCommandsTest, ForegroundAndFocusGoThroughTheDesktop) {
    addWindow(21, "A", "a");
    addWindow(22, "B", "b");
    EXPECT_EQ(run("tv_screen foregroundwindow 21"), (Outcome{0, "21"}));
    EXPECT_THAT(window.calls, ElementsAre("ActivateMainWindow"));
    EXPECT_EQ(run("tv_screen _foregroundwindow 22"), (Outcome{0, "22"}));
    EXPECT_THAT(window.calls, ElementsAre("ActivateMainWindow"));   // not again
    EXPECT_EQ(run("tv_screen focus 21"), (Outcome{0, "21"}));
    // focus reports the focused window after the attempt, so an unknown handle leaves 21 and gives
    // no error.
    EXPECT_EQ(run("tv_screen focus 99"), (Outcome{0, "21"}));       // no failure is reported
    EXPECT_EQ(run("tv_screen focus"), (Outcome{0, "21"}));
    EXPECT_EQ(run("tv_screen activewindow 21"), (Outcome{0, "0"}));   // not one of the program's
    EXPECT_THAT(desktop.activations(), ElementsAre(21u, 22u));
}

// enumwindows calls the proc with each handle and the client data, in top-level order. A proc
// returning 0 stops the walk with that handle as the result; running out of windows gives 0, and
// so does an error in the proc. BusyCount ending at 0 shows the busy count is balanced on every
// path, the error one included.
TEST_F(ScriptCommandsTest, EnumWindowsStopsRunsOutAndFails) {
    addWindow(31, "A", "a");
    addWindow(32, "B", "b");
    addWindow(33, "C", "c");
    // Records each handle with its data, which arrives as one list element even with spaces, and
    // returns 0 only at window 32.
    ASSERT_TRUE(tcl->Eval("proc stopAt {h data} { lappend ::seen [list $h $data]; expr {$h == 32 ? 0 : 1} }"));
    ASSERT_TRUE(tcl->Eval("proc goOn {h data} { lappend ::seen $h; return 1 }"));
    ASSERT_TRUE(tcl->Eval("proc boom {h data} { lappend ::seen $h; error bad }"));
    struct Case {
        const char* script;
        const char* result;
        const char* seen;
    } cases[] = {
        {"tv_screen enumwindows stopAt {two words}", "32", "{31 {two words}} {32 {two words}}"},
        {"tv_screen enumwindows goOn x", "0", "31 32 33"},
        {"tv_screen enumwindows boom x", "0", "31"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(tcl->Eval("set ::seen {}"));
        EXPECT_EQ(run(c.script), (Outcome{0, c.result})) << c.script;
        EXPECT_EQ(run("set ::seen"), (Outcome{0, c.seen})) << c.script;
    }
    EXPECT_EQ(tcl->BusyCount(), 0);
}

// Window system whose top-level listing always throws, to reach the enumwindows failure path.
class ThrowingWindows : public SimWindowSystem {
public:
    using SimWindowSystem::SimWindowSystem;
    std::vector<WindowId> topLevelWindows() override { throw std::runtime_error("gone"); }
};

TEST_F(ScriptCommandsTest, EnumWindowsGivesMinusOneWhenTheWindowSystemFails) {
    ThrowingWindows failing(world);
    InstalledService<WindowSystem> installed(failing);
    // The result -1 can only come from the throwing listing, so the local InstalledService is the
    // one tv_screen uses here.
    EXPECT_EQ(run("tv_screen enumwindows goOn x"), (Outcome{0, "-1"}));
}

class FakeRequest : public TclRequestInfo {
public:
    // The fields appear in the debug line in this order: remote host, local host, host, client
    // local address, client remote address.
    TclRequestAddresses Addresses() const override {
        return {"localhost", "tvhost", "tvhost", "127.0.0.1", "127.0.0.1"};
    }
};

// tv_debug socket always returns an empty result and writes its line to the window's top info
// instead; with no request info every field is empty.
TEST_F(ScriptCommandsTest, DebugSocketShowsTheRequestOrTheEmptyValues) {
    EXPECT_EQ(run("tv_debug socket"), (Outcome{0, ""}));
    FakeRequest request;
    SetTclRequestInfo(&request);
    EXPECT_EQ(run("tv_debug socket"), (Outcome{0, ""}));
    // The request is a local, so the global pointer is cleared before it goes out of scope and
    // cannot reach later tests.
    SetTclRequestInfo(nullptr);
    EXPECT_THAT(window.topInfos,
                ElementsAre("RemoteHost:   LocalHost:   Host:  ClientLocalAddress:  ClientRemoteAddress: ",
                            "RemoteHost: localhost  LocalHost: tvhost  Host: tvhost ClientLocalAddress: 127.0.0.1 "
                            "ClientRemoteAddress: 127.0.0.1"));
}

class RecordingConsole : public TclConsoleSink {
public:
    std::vector<std::string> lines;
    // Lines are recorded in call order, and a clear is marked as "<clear>".
    void AddResultLine(const QString& text) override { lines.push_back(text.toStdString()); }
    void ClearResult() override { lines.push_back("<clear>"); }
};

// tv_debug msg writes only when a console is set and it is evaluating; a bare msg clears the
// console, and text arrives as UTF-8.
TEST_F(ScriptCommandsTest, DebugMsgWritesOnlyWhileTheConsoleEvaluates) {
    RecordingConsole console;
    EXPECT_EQ(run("tv_debug msg lost"), (Outcome{0, ""}));   // no console
    SetActiveTclTagDlg(&console);
    EXPECT_EQ(run("tv_debug msg lost"), (Outcome{0, ""}));   // open but not evaluating
    SetTclConsoleEvaluating(true);
    EXPECT_EQ(run("tv_debug msg hello; tv_debug msg; tv_debug msg \"Caf\xC3\xA9\""), (Outcome{0, ""}));
    SetTclConsoleEvaluating(false);
    // Both settings are global, so they are reset before the local console is destroyed.
    SetActiveTclTagDlg(nullptr);
    EXPECT_THAT(console.lines, ElementsAre("hello", "<clear>", "Caf\xC3\xA9"));
}

} // namespace
} // namespace tv::test
