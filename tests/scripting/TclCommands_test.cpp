// The program's Tcl commands in the real interpreter, over recording hosts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Clipboard.h"
#include "platform/MemoryClipboard.h"
#include "platform/RecordingLauncher.h"
#include "store/core/Cp1252.h"
#include "store/core/KeyNames.h"
#include "tests/scripting/RecordingTclHosts.h"

namespace tv::test {
namespace {

using ::testing::ElementsAre;

// An entry given kF5 reads back from a script as "F5", as the read-only entries test checks.
constexpr TShortCut kF5 = 0x74;
constexpr TShortCut kF6 = 0x75;

// Unlike the loader tests, these run the real Tcl library that writeRealTclInitCfg names, so
// results come from actual Tcl evaluation. The recording hosts supply the values the commands
// report.
class TclCommandsTest : public ::testing::Test {
protected:
    TempDir programFolder;
    TempDir configFolder;
    RecordingWindowHost window;
    RecordingEntryHost entries;
    std::unique_ptr<TTclInterface> tcl;

    void SetUp() override {
        writeRealTclInitCfg(programFolder);
        writeFile(programFolder.file("Tavelkrn.tcl"), "# nothing\n");
        TclStartup startup;
        startup.programDir = programFolder.path() + "/";
        startup.configDir = configFolder.path() + "/";
        tcl = std::make_unique<TTclInterface>(startup, window, entries);
        tcl->RunStartupScripts(startup);
        // The message after << is built only when the assertion fails. The ternary keeps it from
        // indexing an empty linkErrors.
        ASSERT_TRUE(tcl->HasInterpreter()) << (window.linkErrors.empty() ? "" : window.linkErrors[0]);
        // On failure topInfos is non-empty, so topInfos[0] exists when the message is built.
        ASSERT_TRUE(window.topInfos.empty()) << window.topInfos[0];
    }

    // Collapses Eval's bool into code 0 or 1. A Tcl return or break therefore shows as 0 here, and
    // only an error shows as 1.
    Outcome run(const std::string& script) {
        const bool ok = tcl->Eval(script);
        return {ok ? 0 : 1, tcl->GetResult()};
    }
};

struct ScriptCase {
    const char* script;
    int code;
    const char* result;
};

// Every case is refused or read-only, so none may change state. The two entries stay and the
// window records no call. Note that "tv_window show 4294967297" is refused even though 2^32+1 has
// low 32 bits of 1, unlike targetprocess further down.
TEST_F(TclCommandsTest, UsageAndErrorMessages) {
    entries.add("alpha");
    entries.add("beta");
    const ScriptCase cases[] = {
        {"run", 0, ""},
        {"run /no/such/file a b", 1,
         "Unable to find the file \"/no/such/file\" (or one of its components). Make sure the path and filename are "
         "correct and that all required libraries are available"},
        {"Tcl_Init x", 1, "wrong # of args: should be \"Tcl_Init\""},
        {"tv_window", 1, "wrong # of args: should be \"tv_window option arg ?arg ...?\""},
        {"tv_window show 1 0", 1, "wrong # of args: should be \"tv_window show ?1|0?\""},
        {"tv_window show abc", 1, "bad value \"abc\": must be either \"1\" (show) or \"0\" (hide)"},
        {"tv_window show 0x1", 1, "bad value \"0x1\": must be either \"1\" (show) or \"0\" (hide)"},
        {"tv_window show { 1}", 1, "bad value \" 1\": must be either \"1\" (show) or \"0\" (hide)"},
        {"tv_window show 4294967297", 1, "bad value \"4294967297\": must be either \"1\" (show) or \"0\" (hide)"},
        {"tv_window exename x", 1, "\"tv_window exename\" does not expect any arguments."},
        {"tv_window exedir x", 1, "\"tv_window exedir\" does not expect any arguments."},
        {"tv_window cfgdir x", 1, "\"tv_window cfgdir\" does not expect any arguments."},
        {"tv_window pause 1 2", 1, "wrong # of args: should be \"tv_window pause ?milliseconds?\""},
        {"tv_window pause 0", 1, "bad value \"0\": must be a number greater than 0"},
        {"tv_window pause -5", 1, "bad value \"-5\": must be a number greater than 0"},
        {"tv_window pause x", 1, "bad value \"x\": must be a number greater than 0"},
        {"tv_window exit 1", 1, "\"tv_window exit\" does not expect any arguments."},
        {"tv_window Show", 1, "bad option \"Show\": must be cfgdir, exename, exedir, exit, handle, pause, refresh or show "},
        {"tv_window handle x", 0, "2147483649"},
        {"tv_window main_handle", 0, "2147483649"},
        {"tv_window active_handle", 0, "2147483650"},
        {"tv_window exename", 0, "/opt/tv/tv10"},
        {"tv_window exedir", 0, "/opt/tv/"},
        {"tv_window cfgdir", 0, "/home/u/cfg/"},
        {"tv_window show", 0, "1"},
        {"tv_file", 0, "/home/u/main.tpf"},
        {"tv_file open", 1, "wrong # of args: should be \"tv_file open filename\""},
        {"tv_file open a b", 1, "wrong # of args: should be \"tv_file open filename\""},
        {"tv_file save a b", 1, "wrong # of args: should be \"tv_file save ?saveAsFilename?\""},
        {"tv_file close x", 1, "\"tv_file close\" does not expect any arguments."},
        {"tv_file Open", 1, "bad option \"Open\": must be open, close or save"},
        {"tv_list", 1, "wrong # of args: should be \"tv_list option ?arg ...?\""},
        {"tv_list add k", 1, "wrong # of args: should be \"tv_list add keyword textToType ?description? ?shortcut?\""},
        {"tv_list update k t d F5 x", 1,
         "wrong # of args: should be \"tv_list update keyword textToType ?description? ?shortcut?\""},
        {"tv_list add k t d {}", 1, "\"\" is not a valid shortcut code"},
        {"tv_list add k t d Shift", 1, "\"Shift\" is not a valid shortcut code"},
        {"tv_list add k t d Ctrl+Alt", 1, "\"Ctrl+Alt\" is not a valid shortcut code"},
        {"tv_list add Alpha t", 1, "cannot add entry: keyword \"Alpha\" already exists"},
        {"tv_list add k t d F10", 1, "cannot add entry: shortcut is already in use"},
        {"tv_list length x", 1, "\"tv_list length\" does not expect any arguments."},
        {"tv_list text 0 a b", 1, "wrong # of args: should be \"tv_list text index ?textToType?\""},
        {"tv_list shortcut 0 a b", 1, "wrong # of args: should be \"tv_list shortcut index ?shortcut?\""},
        {"tv_list desc 0 a b", 1, "wrong # of args: should be \"tv_list desc index ?description?\""},
        {"tv_list keyword", 1, "wrong # of args: should be \"tv_list keyword index\""},
        {"tv_list readonly 0 1", 1, "wrong # of args: should be \"tv_list readonly index\""},
        {"tv_list path", 1, "wrong # of args: should be \"tv_list path index\""},
        {"tv_list remove", 1, "wrong # of args: should be \"tv_list remove index\""},
        {"tv_list search", 1, "wrong # of args: should be \"tv_list search keyword\""},
        {"tv_list text", 1, "bad index \"\": must be a non-negative integer"},
        {"tv_list keyword x", 1, "bad index \"x\": must be a non-negative integer"},
        {"tv_list text -1", 1, "invalid index \"-1\": out of range"},
        {"tv_list keyword 2", 1, "invalid index \"2\": out of range"},
        {"tv_list shortcut 0 Shift", 1, "\"Shift\" is not a valid shortcut code"},
        {"tv_list Add", 1,
         "bad option \"Add\": must be add, desc, keyword, length, path, readonly, remove, search, shortcut or text"},
        {"tv_list length", 0, "2"},
        {"tv_list search { BETA }", 0, "1"},
        {"tv_list search gamma", 0, "-1"},
        {"tv_set", 1, "wrong # of args: should be \"tv_set option arg ?arg ...?\""},
        {"tv_set autoreplace 1 0", 1, "wrong # of args: should be \"tv_set autoreplace ?1|0?\""},
        {"tv_set autoreplace on", 1, "bad integer value \"on\""},
        {"tv_set links 1 0", 1, "wrong # of args: should be \"tv_set links ?1|0?\""},
        {"tv_set suggestion_window 1 0", 1, "wrong # of args: should be \"tv_set suggestion_window ?1|0?\""},
        {"tv_set suggestion_window x", 1, "bad integer value \"x\""},
        {"tv_set targetprocess", 1,
         "Setting the process ID is not available since the \"/TARGETPROCESS\" command line parameter was not specified"},
        {"tv_set clipboard a b", 1, "wrong # of args: should be \"tv_set clipboard ?string?\""},
        {"tv_set targetWindowHandle x", 1, "this command does not take any arguments"},
        {"tv_set keyword_typed x", 1, "wrong # of args: should be \"tv_set keyword_typed\""},
        {"tv_set onTransferDone a b", 1, "wrong # of args: should be \"tv_set onTransferDone $script\""},
        {"tv_set textToType a b", 1, "wrong # of args: should be \"tv_set textToType ?string?\""},
        {"tv_set lastTextToType x", 1, "\"tv_set lastTextToType\" does not expect any arguments"},
        {"tv_set onTransfer a b", 1, "wrong # of args: should be \"tv_set onTransfer $script\""},
        {"tv_set AutoReplace", 1,
         "bad option \"AutoReplace\": must be autoreplace, clipboard, keyword_typed, lastTextToType, links, "
         "onTransfer, onTransferDone, suggestion_window, targetprocess, targetWindowHandle or textToType"},
    };
    // Cases run in table order on one interpreter. "tv_list search { BETA }" returns 1, which
    // shows the keyword is trimmed and matched regardless of case.
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome outcome = run(c.script);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.result, c.result);
    }
    // Checks afterwards that no refused call left a trace: no entry added, no modification
    // reported and no window call.
    EXPECT_EQ(entries.dictionary.Count(), 2) << "no refused call added anything";
    EXPECT_EQ(entries.modifiedCalls, 0);
    EXPECT_THAT(window.calls, ElementsAre()) << "no refused call reached the window";
}

// A locked entry and an entry with a link path are both read-only; only the own entry may change.
// The refusal message for shortcut is pinned with a lower-case "keyword", unlike the others.
TEST_F(TclCommandsTest, EntriesThatMayNotChangeAreRefusedAndOthersChange) {
    entries.add("own", "own text", kF5);
    entries.add("locked", "locked text", 0, true);
    entries.add("linked", "linked text", 0, false, 1);
    // Called once all three entries, including the one holding kF5, have been added.
    entries.ShortcutsChanged();
    // Keyword order: linked 0, locked 1, own 2.
    const ScriptCase cases[] = {
        {"tv_list readonly 0", 0, "1"},
        {"tv_list readonly 1", 0, "1"},
        {"tv_list readonly 2", 0, "0"},
        {"tv_list path 0", 0, "/links/other.tpf"},
        {"tv_list path 2", 0, "/home/u/main.tpf"},
        {"tv_list update locked x", 1, "Keyword \"locked\" is read-only"},
        {"tv_list update Linked x", 1, "Keyword \"linked\" is read-only"},
        {"tv_list remove 1", 1, "Keyword \"locked\" is read-only"},
        {"tv_list remove 0", 1, "Keyword \"linked\" is read-only"},
        {"tv_list text 1 x", 1, "Keyword \"locked\" is read-only"},
        {"tv_list desc 0 x", 1, "Keyword \"linked\" is read-only"},
        {"tv_list shortcut 1 F6", 1, "keyword \"locked\" is read-only"},
        {"tv_list text 1", 0, "locked text"},
        {"tv_list shortcut 2", 0, "F5"},
        {"tv_list shortcut 2 F5", 0, "F5"},
        {"tv_list text 2 \"a\\nb\"", 0, "a\r\nb"},
        {"tv_list desc 2 {  spaced  }", 0, "spaced"},
        {"tv_list update own {new text} {} F6", 0, "2"},
        {"tv_list text 2", 0, "new text"},
        {"tv_list shortcut 2", 0, "F6"},
        {"tv_list update fresh t", 0, "0"},
        {"tv_list remove 0", 0, "3"},
        {"tv_list remove 2", 0, "2"},
    };
    // Traced through the table: "update own" keeps index 2, and "update fresh" inserts at 0
    // because "fresh" sorts first. "remove 0" then deletes fresh and returns the 3 entries left.
    // "remove 2" deletes own and returns 2. That leaves linked and locked untouched at 0 and 1.
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome outcome = run(c.script);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.result, c.result);
    }
    EXPECT_EQ(entries.dictionary.GetItem(0)->GetText(), "linked text");
    EXPECT_EQ(entries.dictionary.GetItem(1)->GetText(), "locked text");
}

// A script's Unicode is stored as cp1252: é becomes 0xE9, € becomes 0x80, and ж, which has no
// cp1252 byte, becomes '?'. Keywords are lower-cased and descriptions trimmed. Reading back
// converts to UTF-8 again. Each add returns 0 because "caf\xE9" and then "" sort before "hello".
TEST_F(TclCommandsTest, AddingFromAScriptReadsUnicodeAndWritesCp1252) {
    EXPECT_EQ(run("tv_list add Hello {Hi there}"), (Outcome{0, "0"}));
    EXPECT_EQ(run("tv_list keyword 0"), (Outcome{0, "hello"}));
    EXPECT_EQ(run("tv_list add Caf\u00e9 {5 \u20ac \u0436} { Desc }"), (Outcome{0, "0"}));
    const TDictionaryItem& item = *entries.dictionary.GetItem(0);
    EXPECT_EQ(item.GetKeyword(), "caf\xE9");
    EXPECT_EQ(item.GetText(), "5 \x80 ?") << "a character without a cp1252 byte becomes '?'";
    EXPECT_EQ(item.GetDescription(), "Desc");
    EXPECT_EQ(run("tv_list keyword 0"), (Outcome{0, "caf\u00e9"}));
    // Three successful adds are the only modifications, so modifiedCalls ends at 3.
    EXPECT_EQ(run("tv_list add {} empty"), (Outcome{0, "0"})) << "an empty keyword is not refused here";
    EXPECT_EQ(entries.modifiedCalls, 3);
}

// Trace: a takes F5, so b is refused. Removing a frees F5 for c at index 0, and d lands at 1.
// Moving F5 to d by update or by shortcut is refused with the add message, and d keeps its text
// "w".
TEST_F(TclCommandsTest, ShortcutsAreLiveForTheNextCallAndARefusedUpdateKeepsTheOldEntry) {
    EXPECT_EQ(run("tv_list add a x {} F5"), (Outcome{0, "0"}));
    EXPECT_EQ(run("tv_list add b y {} F5"), (Outcome{1, "cannot add entry: shortcut is already in use"}));
    EXPECT_EQ(run("tv_list remove 0"), (Outcome{0, "0"}));
    EXPECT_EQ(run("tv_list add c z {} F5"), (Outcome{0, "0"})) << "a removed entry's shortcut is free again";
    EXPECT_EQ(run("tv_list add d w"), (Outcome{0, "1"}));
    EXPECT_EQ(run("tv_list update d new {} F5"), (Outcome{1, "cannot add entry: shortcut is already in use"}));
    EXPECT_EQ(entries.dictionary.GetItem(1)->GetText(), "w");
    EXPECT_EQ(run("tv_list shortcut 1 F5"), (Outcome{1, "cannot add entry: shortcut is already in use"}));

    // When the host refuses the new keyword, the update fails and the count stays 2 with the old
    // text. The old entry is therefore not lost before the replacement is accepted.
    entries.keywordInUseAlways = true;   // the host refuses the replacement
    EXPECT_EQ(run("tv_list update d new"), (Outcome{1, "cannot add entry: keyword \"d\" already exists"}));
    ASSERT_EQ(entries.dictionary.Count(), 2);
    EXPECT_EQ(entries.dictionary.GetItem(1)->GetText(), "w") << "the old entry stays";

    entries.keywordInUseAlways = false;
    // With adding disabled, both add and update report the dictionary as read-only.
    entries.canAdd = false;
    EXPECT_EQ(run("tv_list add e v"), (Outcome{1, "cannot add entry: dictionary is read-only"}));
    EXPECT_EQ(run("tv_list update d v"), (Outcome{1, "cannot add entry: dictionary is read-only"}));
}

// A command runs with the busy count raised: busy sees 1, and a nested Eval sees 2. A C++
// exception becomes a Tcl error carrying its message, so catch can trap it. The count returns to 0
// after every path.
TEST_F(TclCommandsTest, CommandsCountAsRunningAndNeverLetAnExceptionThroughTcl) {
    tcl->RegisterCommand("busy", [this](const TclArgs&) { return Ok(std::to_string(tcl->BusyCount())); });
    tcl->RegisterCommand("nested", [this](const TclArgs& args) {
        tcl->Eval(args.at(1));
        return Ok(tcl->GetResult());
    });
    tcl->RegisterCommand("throw", [](const TclArgs&) -> Reply { throw Exception("thrown here"); });
    EXPECT_EQ(run("busy"), (Outcome{0, "1"}));
    EXPECT_EQ(run("nested busy"), (Outcome{0, "2"}));
    EXPECT_EQ(run("throw"), (Outcome{1, "thrown here"}));
    EXPECT_EQ(run("catch throw message; set message"), (Outcome{0, "thrown here"}));
    EXPECT_EQ(tcl->BusyCount(), 0);
    // The inner Eval fails, but nested replies Ok with that result, so the outer call succeeds
    // with the text.
    EXPECT_EQ(run("nested throw"), (Outcome{0, "thrown here"}));
    EXPECT_EQ(tcl->BusyCount(), 0);
    EXPECT_FALSE(tcl->Eval("throw"));
    // FailureText joins the result, "STACK TRACE:" and Tcl's error info with CRLF line breaks.
    EXPECT_EQ(tcl->FailureText(), "thrown here\r\nSTACK TRACE:\r\nthrown here\r\n    while executing\r\n\"throw\"");
    // One decrement too many leaves the count at 0; it never goes negative.
    tcl->BusyDec();
    EXPECT_EQ(tcl->BusyCount(), 0) << "never below 0";
}

// Tcl's return counts as success like a normal command; only error fails, leaving its message as
// the result.
TEST_F(TclCommandsTest, AReturnCountsAsSuccess) {
    for (const char* script : {"return x", "set a 1"}) EXPECT_TRUE(tcl->Eval(script)) << script;
    EXPECT_FALSE(tcl->Eval("error boom"));
    EXPECT_EQ(tcl->GetResult(), "boom");
}

// With no value, show reports 1 or 0 from the minimized state. Any non-zero value such as 5 or -1
// shows the window, and 0 hides it. A window is only shown when minimized and only hidden when
// not, so unneeded changes record no call. refresh ignores its argument.
TEST_F(TclCommandsTest, TheWindowsShowAndHideFollowTheValue) {
    const struct {
        bool minimized;
        const char* script;
        const char* result;
        std::vector<std::string> calls;
    } cases[] = {
        {true, "tv_window show", "0", {}},
        {true, "tv_window show 5", "1", {"ShowMainWindow"}},
        {true, "tv_window show -1", "1", {"ShowMainWindow"}},
        {false, "tv_window show 0", "0", {"PostHideMainWindow"}},
        {true, "tv_window show 0", "0", {}},
        {false, "tv_window refresh x", "", {"RefreshGrid"}},
        {false, "tv_window activate", "", {"ActivateApplication"}},
        {false, "tv_window about", "", {"About"}},
        {false, "tv_window exit", "", {"ExitByScript"}},
        {false, "exit", "", {"ExitByScript"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        window.calls.clear();
        window.minimized = c.minimized;
        EXPECT_EQ(run(c.script), (Outcome{0, c.result}));
        EXPECT_EQ(window.calls, c.calls);
    }
    // The last case left the window not minimized. Hiding while a file shortcut runs must mark the
    // window as changed by a script.
    window.fileShortcutRunning = true;
    run("tv_window show 0");
    EXPECT_TRUE(window.windowChangedByScript);
}

// 0xFFFFFFF0 is 16 ticks before the 32-bit counter wraps: 0xFFFFFFF0 + 30 wraps to 14. A plain
// "now >= start + 30" test would end the pause at once, while here it must still sleep at least 30
// ms. At least 30 rounds of event handling show the program keeps running during the pause.
TEST_F(TclCommandsTest, PauseWaitsWhileTheProgramGoesOnAcrossTheTickWrap) {
    for (uint32_t start : {1000u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(start);
        window.clock.setTickCount(start);
        const uint64_t before = window.clock.sleptMs();
        int handled = 0;
        window.onProcessEvents = [&] { ++handled; };
        EXPECT_EQ(run("tv_window pause 30"), (Outcome{0, ""}));
        EXPECT_GE(window.clock.sleptMs() - before, 30u);
        EXPECT_GE(handled, 30);
    }
    const uint64_t before = window.clock.sleptMs();
    // Without a value the pause is a single millisecond.
    run("tv_window pause");
    EXPECT_EQ(window.clock.sleptMs() - before, 1u);
}

// A modified dictionary must be written, or save fails, reporting the path with two spaces. An
// unmodified one succeeds without writing. Save-as fails when nothing is written even if
// unmodified. Open first saves a modified dictionary, and a failed or throwing save becomes
// "cannot save current dictionary".
TEST_F(TclCommandsTest, FileCommandsFailWhenASaveDidNotHappen) {
    TempDir files;
    const std::string existing = files.file("there.tpf");
    writeFile(existing, "x");
    struct Case {
        const char* name;
        bool modified, saveWrites, raise;
        std::string script;
        Outcome outcome;
    } cases[] = {
        {"save written", true, true, false, "tv_file save", {0, ""}},
        {"save not written", true, false, false, "tv_file save", {1, "error occurred while saving  \"/home/u/main.tpf\""}},
        {"save of an unmodified one", false, false, false, "tv_file save", {0, ""}},
        {"save as not written", false, false, false, "tv_file save " + files.file("new.tpf"),
         {1, "error occurred while saving  \"/home/u/main.tpf\""}},
        {"close whose save failed", true, true, true, "tv_file close",
         {1, "error occurred while saving  \"/home/u/main.tpf\""}},
        {"open after a failed save", true, false, false, "tv_file open " + existing,
         {1, "cannot save current dictionary"}},
        {"open after a raising save", true, true, true, "tv_file open " + existing, {1, "cannot save current dictionary"}},
        {"open an existing file", true, true, false, "tv_file open " + existing, {0, ""}},
        {"create a new file", false, true, false, "tv_file open " + files.file("new.tpf"), {0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.modified = c.modified;
        window.saveWrites = c.saveWrites;
        window.raiseOnSave = c.raise;
        // Clearing per case means the final check sees only the last case, creating new.tpf.
        window.calls.clear();
        EXPECT_EQ(run(c.script), c.outcome);
    }
    // Creating a new file records a SaveDictionary and then CreateDictionary with the new path.
    EXPECT_THAT(window.calls, ElementsAre("SaveDictionary", "CreateDictionary " + files.file("new.tpf")));
    // A refused open fails with an empty result.
    window.openSucceeds = false;
    EXPECT_EQ(run("tv_file open " + existing), (Outcome{1, ""}));
}

// Each switch replies with the state after the change. autoreplace treats 7 as on. links stays 0
// while no linked dictionary exists. Clipboard text round-trips as UTF-8. 0x1FFFFFFFF comes back
// as -1, the value of its low 32 bits read as signed.
TEST_F(TclCommandsTest, SettingsSwitchesReportTheStateAfterTheChange) {
    auto clipboard = std::make_shared<MemoryClipboard>();
    setCurrentClipboard(clipboard);
    window.replaceOptions = 1;
    window.targetWindow = 0x1FFFFFFFFull;
    window.keywordTyped = "caf\xE9";
    // The embedded NUL ends the reported text, so lastTextToType gives "typed".
    window.lastTypedText = std::string("typed\0rest", 10);
    const ScriptCase cases[] = {
        {"tv_set autoreplace", 0, "1"},
        {"tv_set autoreplace 1", 0, "1"},
        {"tv_set autoreplace 0", 0, "0"},
        {"tv_set autoreplace 7", 0, "1"},
        {"tv_set links 1", 0, "0"},    // no linked dictionary: refused
        {"tv_set suggestion_window 1", 0, "1"},
        {"tv_set suggestion_window 0", 0, "0"},
        {"tv_set clipboard {a\u20acb}", 0, "a\u20acb"},
        {"tv_set clipboard", 0, "a\u20acb"},
        {"tv_set targetWindowHandle", 0, "-1"},
        {"tv_set keyword_typed", 0, "caf\u00e9"},
        {"tv_set lastTextToType", 0, "typed"},
        {"tv_set textToType {x\u00e9}", 0, ""},
        {"tv_set textToType", 0, "x\u00e9"},
        {"tv_set onTransfer {puts x}", 0, ""},
        {"tv_set onTransfer", 0, "puts x"},
        {"tv_set onTransferDone {set y 1}", 0, ""},
        {"tv_set onTransferDone", 0, "set y 1"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), (Outcome{c.code, c.result}));
    }
    // ClickAutoReplace is recorded only when the state changes. "autoreplace 1" while already on
    // records nothing, so 0 and then 7 give one click each. suggestion_window 1 takes the options
    // from 1 to 17, adding 16, and 0 takes them back to 1.
    EXPECT_THAT(window.calls, ElementsAre("ClickAutoReplace 0", "ClickAutoReplace 1", "SetReplaceOptions 17",
                                          "SetReplaceOptions 1"));
    // The UTF-8 é set by the script is held as the cp1252 byte 0xE9.
    EXPECT_EQ(window.textToType, "x\xE9");
    EXPECT_EQ(tcl->FOnTransferScript, "puts x");
    window.linkedCount = 1;
    EXPECT_EQ(run("tv_set links 1"), (Outcome{0, "1"}));
    EXPECT_EQ(run("tv_set links 0"), (Outcome{0, "0"}));
    window.targetProcess = 5;
    EXPECT_EQ(run("tv_set targetprocess"), (Outcome{0, "5"}));
    // 4294967297 is 2^32 + 1, whose low 32 bits give 1. -1 likewise reads back as 4294967295.
    EXPECT_EQ(run("tv_set targetprocess 4294967297"), (Outcome{0, "1"})) << "the low 32 bits";
    EXPECT_EQ(run("tv_set targetprocess -1"), (Outcome{0, "4294967295"}));
    EXPECT_EQ(run("tv_set targetprocess 12x"), (Outcome{1, "bad process ID \"12x\": must be an integer"}));
    EXPECT_EQ(run("tv_set targetprocess 1 2"), (Outcome{1, "wrong # of args: should be \"tv_set targetprocess ?processID?\""}));
    // Unsets the memory clipboard so later tests do not keep using this one.
    setCurrentClipboard(nullptr);
}

// A bare name like sh and an executable file are started with their arguments. Braces keep "echo a
// b" as one argument. A non-executable document is opened instead, and any extra arguments are
// dropped. The launcher's refusal makes run fail.
TEST_F(TclCommandsTest, RunStartsProgramsWithTheirArgumentsAndOpensOtherFiles) {
    RecordingLauncher launcher;
    launcher.setAnswer(true);
    TempDir files;
    const std::string document = files.file("notes.txt");
    writeFile(document, "x");
    const std::string program = files.file("tool.sh");
    writeFile(program, "#!/bin/sh\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_EQ(run("run sh -c {echo a b}"), (Outcome{0, ""}));
    EXPECT_EQ(run("run " + program + " x"), (Outcome{0, ""}));
    EXPECT_EQ(run("run " + document + " dropped"), (Outcome{0, ""}));
    using R = RecordingLauncher::Request;
    EXPECT_THAT(launcher.requests(), ElementsAre(R{true, "sh", {"-c", "echo a b"}}, R{true, program, {"x"}},
                                                 R{false, document, {}}));
    launcher.setAnswer(false);
    EXPECT_EQ(run("run " + document).code, 1) << "the opener refused it";
}

// Tcl_Init loads Tcl's own script library, which clock format needs. The system encoding stays
// utf-8, as set at start-up.
TEST_F(TclCommandsTest, TclsOwnLibraryIsInitialised) {
    EXPECT_EQ(run("Tcl_Init"), (Outcome{0, ""}));
    EXPECT_EQ(run("clock format 0 -format %Y -gmt 1"), (Outcome{0, "1970"}));
    EXPECT_EQ(run("encoding system"), (Outcome{0, "utf-8"}));
}

} // namespace

} // namespace tv::test
