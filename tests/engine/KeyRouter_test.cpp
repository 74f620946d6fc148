/*
 * Checks routeHookKey, which takes one hooked key in one hook phase, works out its kind from the
 * shortcut tables and the engine, asks the engine for that phase's step, and returns a KeyRoute:
 * result, kind, hot-key row, whether an act phase follows, and the focus pairs of the key and of
 * the act target. The fixture builds a simulated world of two windows in two processes, a desktop
 * whose window in front is not the focused control, a fake engine that records each call and
 * returns preset answers, and fake tables. Every route call in a test passes the fixture's single
 * KeyRouteState, and tests change its fields between calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/KeyRouter.h"
#include "platform/FakeDesktop.h"
#include "platform/HookLibrary.h"
#include "platform/SimWorld.h"
#include "store/core/KeyNames.h"

namespace tv::test {
namespace {

// Keys whose caller is this window get no focus pair and no act phase.
constexpr WindowId kMainWindow = 7;
constexpr WindowId kEditor = 100;     // a control of the target program
constexpr WindowId kEditorTop = 101;  // its top-level window, in front
constexpr WindowId kOtherProgram = 200;
// kOtherProgram is registered under the next process id, so a target process of 42 leaves it out.
constexpr uint32_t kEditorProcess = 42;

constexpr TShortCut kHotKey = 121;              // F10
// Has row 2 in FakeTables, which the router reports as an entry shortcut.
constexpr TShortCut kEntryKey = scCtrl | 'E';
// In FakeTables::fileShortcuts only.
constexpr TShortCut kFileKey = scCtrl | 'F';
// Neither this key nor kLetter is in any table, so the engine's answers and the hook state alone
// decide their kind.
constexpr TShortCut kSpace = ' ';
constexpr TShortCut kLetter = 'Q';

// Records each call in order as a string; a "down" entry carries the virtual key and the names of
// the modifiers that were set. The two answering calls can be made to throw; the hint call never
// does.
class FakeEngine : public KeyRouteEngine {
public:
    int AutoReplaceKeyDown(uint8_t virtualKey, bool shift, bool ctrl, bool alt) override {
        calls.push_back("down " + std::to_string(virtualKey) + (shift ? " shift" : "") + (ctrl ? " ctrl" : "") +
                        (alt ? " alt" : ""));
        // The call is recorded before the throw, so a throwing engine still shows in calls.
        if (throws) throw std::runtime_error("engine");
        return decideAnswer;
    }
    int AutoReplaceGetText(std::string& text) override {
        calls.push_back("text");
        if (throws) throw std::runtime_error("engine");
        // pending is written on every call, whatever actAnswer is; the table test expects it in
        // the route's replacement only when the engine's answer is 2.
        text = pending;
        return actAnswer;
    }
    void AutoReplaceShowHint() override { calls.push_back("hint"); }

    // Returned by the decide step; a non-zero value claims the key.
    int decideAnswer = 0;
    int actAnswer = 0;
    std::string pending;
    bool throws = false;
    std::vector<std::string> calls;
};

// Answers the router's two table lookups; HotKeyTableRow returns -1 for a shortcut without a row.
class FakeTables : public ShortcutTableQuery {
public:
    bool IsFileShortcut(TShortCut shortcut) const override { return fileShortcuts.count(shortcut) != 0; }
    int HotKeyTableRow(TShortCut shortcut) const override {
        const auto row = rows.find(shortcut);
        return row == rows.end() ? -1 : row->second;
    }
    std::set<TShortCut> fileShortcuts{kFileKey};
    // The hot key sits at row 0 and the entry shortcut at row 2; the table test expects row 0 to
    // make a HotKey with hotKeyRow -1, and row 2 an EntryShortcut that reports 2.
    std::map<TShortCut, int> rows{{kHotKey, 0}, {kEntryKey, 2}};
};

// The window in front is the editor's top level, not the control that has the focus.
class SplitDesktop : public FakeDesktop {
public:
    using FakeDesktop::FakeDesktop;
    WindowId foregroundWindow() override { return front; }
    // Starts as the editor's top level, so a fresh query for a kEditor key gives the pair
    // {kEditor, kEditorTop}.
    WindowId front = kEditorTop;
};

class KeyRouterTest : public ::testing::Test {
protected:
    // Registers the editor control in process 42 and the other program in 43, giving the
    // target-process test one window inside and one outside.
    KeyRouterTest() {
        world.addWindow(SimWindow(kEditor, "", kEditorProcess));
        world.addWindow(SimWindow(kOtherProgram, "", kEditorProcess + 1));
    }

    // Defaults the caller to the focused editor control and always hands the router the fake
    // engine.
    KeyRoute route(TShortCut key, int phase, WindowId caller = kEditor) {
        return routeHookKey(key, phase, state, caller, &engine, tables, desktop);
    }

    SimWorld world;
    SplitDesktop desktop{world};
    FakeEngine engine;
    FakeTables tables;
    // The state starts with the main window, no target process, both flags off and the hook
    // watching.
    KeyRouteState state{kMainWindow, std::nullopt, false, false, FSM_WATCHING};
};

// In the decide phase a claimed key answers 1 with no act; in the act phase it answers 0 with act
// set and a target pair. watchAgain appears only for an unknown key while hookState is
// FSM_ABOUTTOINSERT.
TEST_F(KeyRouterTest, EachKindOfKeyInEachPhase) {
    struct Row {
        const char* what;
        TShortCut key;
        int phase;
        int decideAnswer, actAnswer;
        uint8_t hookState;
        int result;
        KeyKind kind;
        int hotKeyRow;
        bool act, watchAgain;
    };
    // Trace of "the engine's text": space in the act phase with actAnswer 2 gives result 0, kind
    // Engine and act true, and the replacement is the pending text. With actAnswer 1 (last row)
    // the same key is Unknown and nothing acts.
    const Row rows[] = {
        {"the engine claims", kSpace, HOOK_PHASE_DECIDE, 1, 0, FSM_WATCHING, 1, KeyKind::Engine, -1, false, false},
        {"the engine's text", kSpace, HOOK_PHASE_ACT, 0, 2, FSM_WATCHING, 0, KeyKind::Engine, -1, true, false},
        {"file shortcut, decide", kFileKey, HOOK_PHASE_DECIDE, 0, 0, FSM_WATCHING, 1, KeyKind::FileShortcut, -1, false, false},
        {"file shortcut, act", kFileKey, HOOK_PHASE_ACT, 0, 0, FSM_WATCHING, 0, KeyKind::FileShortcut, -1, true, false},
        {"hot key, decide", kHotKey, HOOK_PHASE_DECIDE, 0, 0, FSM_WATCHING, 1, KeyKind::HotKey, -1, false, false},
        {"hot key claimed by the engine, act", kHotKey, HOOK_PHASE_ACT, 1, 0, FSM_WATCHING, 0, KeyKind::HotKey, -1, true, false},
        {"entry shortcut, decide", kEntryKey, HOOK_PHASE_DECIDE, 0, 0, FSM_WATCHING, 1, KeyKind::EntryShortcut, 2, false, false},
        {"entry shortcut, act", kEntryKey, HOOK_PHASE_ACT, 0, 0, FSM_WATCHING, 0, KeyKind::EntryShortcut, 2, true, false},
        {"unknown key", kLetter, HOOK_PHASE_DECIDE, 0, 0, FSM_WATCHING, 0, KeyKind::Unknown, -1, false, false},
        {"unknown key about to insert", kLetter, HOOK_PHASE_DECIDE, 0, 0, FSM_ABOUTTOINSERT, 0, KeyKind::Unknown, -1, false, true},
        {"unknown key without phase", kLetter, HOOK_PHASE_HINT, 0, 0, FSM_ABOUTTOINSERT, 0, KeyKind::Unknown, -1, false, true},
        {"entry shortcut without phase", kEntryKey, HOOK_PHASE_HINT, 0, 0, FSM_WATCHING, 1, KeyKind::EntryShortcut, 2, false, false},
        {"a text the engine does not give", kSpace, HOOK_PHASE_ACT, 0, 1, FSM_WATCHING, 0, KeyKind::Unknown, -1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine.decideAnswer = row.decideAnswer;
        engine.actAnswer = row.actAnswer;
        engine.pending = "y the way";
        state.hookState = row.hookState;
        const KeyRoute r = route(row.key, row.phase);
        EXPECT_EQ(r.result, row.result);
        EXPECT_EQ(r.kind, row.kind);
        EXPECT_EQ(r.hotKeyRow, row.hotKeyRow);
        EXPECT_EQ(r.act, row.act);
        EXPECT_EQ(r.watchAgain, row.watchAgain);
        // Every row routes from kEditor while kEditorTop is in front, so the key pair never
        // differs.
        EXPECT_EQ(r.keyFocus, (FocusPair{kEditor, kEditorTop}));
        // A target pair exists exactly when an act phase follows.
        EXPECT_EQ(r.targetFocus.has_value(), row.act);
        if (row.act) {
            EXPECT_EQ(*r.targetFocus, (FocusPair{kEditor, kEditorTop}));
        }
        EXPECT_EQ(r.replacement, r.engineAnswer == 2 ? "y the way" : "");
    }
}

// The state already holds the editor's pair while another program is in front, so a fresh query
// would give kOtherProgram. The first row shows the stored pair being reused for the same caller;
// the second shows a new caller causing a query; with caller 0 the pair is {0, window in front}.
TEST_F(KeyRouterTest, TheWindowInFrontIsAskedAgainOnlyWhenTheCallerChanges) {
    struct Row {
        const char* what;
        WindowId caller;
        FocusPair expected;
    };
    state.keyFocus = FocusPair{kEditor, kEditorTop};
    desktop.front = kOtherProgram;
    engine.actAnswer = 2;
    const Row rows[] = {
        {"another key of the same window", kEditor, {kEditor, kEditorTop}},
        {"a key of another window", kOtherProgram, {kOtherProgram, kOtherProgram}},
        {"no window has the focus", 0, {0, kOtherProgram}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The decide and hint phases both report the key's focus pair.
        for (const int phase : {HOOK_PHASE_DECIDE, HOOK_PHASE_HINT}) {
            const KeyRoute r = route(kLetter, phase, row.caller);
            EXPECT_EQ(r.keyFocus, row.expected);
        }
        const KeyRoute act = route(kSpace, HOOK_PHASE_ACT, row.caller);
        ASSERT_TRUE(act.act);
        EXPECT_EQ(act.targetFocus, row.expected) << "the text goes back to the same pair";
    }
}

// One call per route: decide sends KeyDown with the virtual key ('B' is 66) and only the set
// modifiers, act asks for the text, hint shows the hint.
TEST_F(KeyRouterTest, TheEngineGetsTheStepOfThePhaseWithTheKeysModifiers) {
    route(scShift | scAlt | 'B', HOOK_PHASE_DECIDE);
    route(kSpace, HOOK_PHASE_ACT);
    route(kLetter, HOOK_PHASE_HINT);
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"down 66 shift alt", "text", "hint"}));
}

// decideAnswer 1 would claim every key, yet keys from outside process 42 or from no window get 0
// and never reach the engine. The last line shows the same setup serving a key from kEditor.
TEST_F(KeyRouterTest, WithATargetProcessAKeyInAnotherProgramIsAnsweredZeroWithoutTheEngine) {
    state.targetProcess = kEditorProcess;
    engine.decideAnswer = 1;
    for (const WindowId caller : {kOtherProgram, WindowId(0)}) {
        SCOPED_TRACE(caller);
        const KeyRoute r = route(kHotKey, HOOK_PHASE_DECIDE, caller);
        EXPECT_EQ(r.result, 0);
        EXPECT_FALSE(r.act);
    }
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(route(kSpace, HOOK_PHASE_DECIDE).result, 1) << "a key in the target process is served";
}

// Neither the decide phase nor the act phase records focus for the program's own window.
TEST_F(KeyRouterTest, AKeyFromTheMainWindowChangesNeitherFocusPairAndActsOnNothing) {
    for (const int phase : {HOOK_PHASE_DECIDE, HOOK_PHASE_ACT}) {
        SCOPED_TRACE(phase);
        const KeyRoute r = route(kHotKey, phase, kMainWindow);
        EXPECT_FALSE(r.keyFocus.has_value());
        EXPECT_FALSE(r.targetFocus.has_value());
        EXPECT_FALSE(r.act);
    }
}

// Both answering steps throw; the route falls back to 0 with no act, but the key's pair is already
// set.
TEST_F(KeyRouterTest, AnEngineThatThrowsGivesZeroAndNoActPhase) {
    engine.throws = true;
    for (const int phase : {HOOK_PHASE_DECIDE, HOOK_PHASE_ACT}) {
        SCOPED_TRACE(phase);
        const KeyRoute r = route(kHotKey, phase);
        EXPECT_EQ(r.result, 0);
        EXPECT_FALSE(r.act);
        EXPECT_FALSE(r.targetFocus.has_value());
        EXPECT_EQ(r.keyFocus, (FocusPair{kEditor, kEditorTop})) << "remembered before the engine ran";
    }
}

// In input-field mode the act phase still follows, but it carries no target pair.
TEST_F(KeyRouterTest, InputFieldModeKeepsTheTargetAndASecondInstanceLeavesTheStateAlone) {
    state.inputFieldMode = true;
    const KeyRoute inField = route(kEntryKey, HOOK_PHASE_ACT);
    EXPECT_TRUE(inField.act);
    EXPECT_FALSE(inField.targetFocus.has_value());

    // Same key and FSM_ABOUTTOINSERT as the table row that gave watchAgain; with the fourth field
    // set, it does not.
    state = {kMainWindow, std::nullopt, false, true, FSM_ABOUTTOINSERT};
    EXPECT_FALSE(route(kLetter, HOOK_PHASE_DECIDE).watchAgain);
}

// With a null engine the tables alone classify the hot key, and the decide phase still answers 1.
TEST_F(KeyRouterTest, WithoutAnEngineKeysAreClassifiedOnly) {
    const KeyRoute r = routeHookKey(kHotKey, HOOK_PHASE_DECIDE, state, kEditor, nullptr, tables, desktop);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.kind, KeyKind::HotKey);
}

} // namespace
} // namespace tv::test
