/*
 * Tests SimHookBackend, which simulates a keyboard hook over a SimWorld of windows and a
 * FakeClock. Desk makes one instance the owner with its filter installed. Each test types or
 * clicks through the backend, then checks what the sink and the next-key receiver were told, the
 * editor's text, the key counters and which keys the world still holds down. Reports are strings
 * such as "decide 0042": the key in hex with modifier bits added, so Shift+B is 0x2042 and Ctrl+C
 * is 0x4043.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "HookRecorders.h"
#include "platform/FakeClock.h"
#include "platform/SimHookBackend.h"
#include "platform/VirtualKeys.h"

using namespace tv;
using tv::test::RecordingHookSink;
using tv::test::RecordingNextKeySink;

namespace {

constexpr WindowId kMain = 1;
constexpr WindowId kEditor = 10;

// One owning instance with its filter installed, the user typing into an editor holding "x".
struct Desk {
    SimWorld world;
    FakeClock clock;
    // hooks is built from world and clock, which are declared above it so they exist first.
    SimHookBackend hooks{world, clock};
    RecordingHookSink sink;
    std::vector<std::string> nextKeyCalls;
    // The receiver writes its reports into nextKeyCalls, which is declared before it so it is
    // constructed first.
    RecordingNextKeySink nextKeys{nextKeyCalls};

    // InitHooksDll returning 0 means this instance became the owner; without
    // InstallKeyboardFilter(1), none of the user's keys would be reported.
    Desk() {
        world.addWindow(SimWindow(kMain));
        world.addWindow(SimWindow(kEditor, "x"));
        world.setFocus(kEditor);
        EXPECT_EQ(hooks.InitHooksDll(kMain, &sink), 0);
        hooks.InstallKeyboardFilter(1);
        hooks.SetGetNextKeyHwnd(&nextKeys);
    }
    std::string text() const { return world.windowText(kEditor); }
};

using Calls = std::vector<std::string>;

} // namespace

TEST(SimHookBackend, ReportsUserKeysByTheSequenceContract) {
    struct Row {
        const char* name;
        uint8_t state;
        bool claim;          // the sink claims the key in the decide phase
        bool mouseResets;
        std::function<void(SimHookBackend&)> user;
        Calls calls;         // to the main window, then to the next-key receiver
        Calls nextKeyCalls;
        std::string text;
        WindowId calling;
        uint32_t total;
    };
    // Each row's user action is a function of the backend, so one row can play a whole sequence of
    // presses.
    auto type = [](uint16_t shortcut) { return [=](SimHookBackend& h) { h.typeKey(shortcut); }; };
    auto ctrlThenB = [](SimHookBackend& h) {
        h.pressKey(vk::Control);
        h.releaseKey(vk::Control);
        h.typeKey('B');
    };
    // Ctrl's own press carries the Ctrl bit (0x4011) but its release does not (0x0011); B comes
    // after Ctrl is up, so it has no bit.
    const Calls ctrlThenBReports = {"next 4011 down", "next 0011 up", "next 0042 down", "next 0042 up"};
    const Row rows[] = {
        {"unclaimed letter", FSM_WATCHING, false, true, type('B'), {"decide 0042", "char 62", "hint 0042"}, {}, "xb", kEditor, 1},
        {"claimed space", FSM_WATCHING, true, true, type(' '), {"decide 0020", "act 0020"}, {}, "x", kEditor, 1},
        {"about to insert: letter", FSM_ABOUTTOINSERT, false, true, type('B'), {"decide 0042", "char 62", "hint 0042"}, {}, "xb", kEditor, 1},
        {"about to insert: claimed space", FSM_ABOUTTOINSERT, true, true, type(' '), {"decide 0020", "act 0020"}, {}, "x", kEditor, 1},
        {"shift letter: modifier not reported", FSM_WATCHING, false, true, type(vk::ShiftBit | 'B'),
         {"decide 2042", "char 42", "hint 2042"}, {}, "xB", kEditor, 2},
        {"enter types cr", FSM_WATCHING, false, true, type(vk::Return), {"decide 000D", "char 0D", "hint 000D"}, {}, "x\r\n", kEditor, 1},
        {"ctrl letter types no character", FSM_WATCHING, false, true, type(vk::CtrlBit | 'C'), {"decide 4043", "hint 4043"}, {}, "x", kEditor, 2},
        {"held key repeats", FSM_WATCHING, false, true,
         [](SimHookBackend& h) { h.pressKey('B'); h.pressKey('B'); h.releaseKey('B'); },
         {"decide 0042", "char 62", "hint 0042", "decide 0042", "char 62", "hint 0042"}, {}, "xbb", kEditor, 2},
        {"own window", FSM_OWNWINDOW, true, true, type('B'), {}, {}, "xb", 0, 1},
        {"typing 4", FSM_TYPING, true, true, type('B'), {}, {}, "xb", 0, 1},
        {"typing 5", FSM_TYPING2, true, true, type('B'), {}, {}, "xb", 0, 1},
        {"next key: ctrl, then b, swallowed", FSM_NEXTKEY, false, true, ctrlThenB, {}, ctrlThenBReports, "x", 0, 2},
        {"recording: ctrl, then b, passed on", FSM_RECORDING, false, true, ctrlThenB, {}, ctrlThenBReports, "xb", 0, 2},
        {"next key: ctrl held over q", FSM_NEXTKEY, false, true, type(vk::CtrlBit | 'Q'), {},
         {"next 4011 down", "next 4051 down", "next 4051 up", "next 0011 up"}, "x", 0, 2},
        {"click with mouse resets", FSM_WATCHING, false, true, [](SimHookBackend& h) { h.click(); }, {"reset"}, {}, "x", 0, 0},
        {"click, about to insert", FSM_ABOUTTOINSERT, false, true, [](SimHookBackend& h) { h.click(); }, {"reset"}, {}, "x", 0, 0},
        {"click without mouse resets", FSM_WATCHING, false, false, [](SimHookBackend& h) { h.click(); }, {}, {}, "x", 0, 0},
        {"click in own window", FSM_OWNWINDOW, false, true, [](SimHookBackend& h) { h.click(); }, {}, {}, "x", 0, 0},
    };
    // A fresh Desk for each row keeps one row's counters, text and held keys out of the next.
    for (const Row& row : rows) {
        Desk desk;
        desk.hooks.forceState(row.state);
        desk.hooks.EnableMouseResets(row.mouseResets);
        // A claimed key gets "act" after "decide" and never reaches the editor, which is why the
        // claimed-space rows keep the text "x".
        if (row.claim) desk.sink.claimed = {' ', 'B'};
        row.user(desk.hooks);
        EXPECT_EQ(desk.sink.calls, row.calls) << row.name;
        EXPECT_EQ(desk.nextKeyCalls, row.nextKeyCalls) << row.name;
        EXPECT_EQ(desk.text(), row.text) << row.name;
        // GetCallingHwnd gives the window that had focus when a reported key came in, kEditor
        // here; it stays 0 when no key was reported.
        EXPECT_EQ(desk.hooks.GetCallingHwnd(), row.calling) << row.name;
        // The total counts the presses the filter saw: Shift+B is two, a repeat of a held key is
        // one more, and a click adds none.
        EXPECT_EQ(desk.hooks.GetTotalKeyCount(), row.total) << row.name;
        EXPECT_EQ(desk.hooks.GetAutoKeyCount(), 0u) << row.name;
        // Each row must end with no key still down in the world, including repeated and swallowed
        // keys.
        EXPECT_FALSE(desk.world.isKeyDown(' ') || desk.world.isKeyDown('B') || desk.world.isKeyDown(vk::Control)) << row.name;
    }
}

TEST(SimHookBackend, ActFollowsTheDecideCallAndMayCallBack) {
    Desk desk;
    desk.hooks.SetFSMState(FSM_WATCHING);
    desk.sink.claimed = {' '};
    // The act phase asks for the calling window and types at once, as the main window does.
    WindowId callingAtAct = 0;
    // This callback runs while the backend is handling the space, so the calls it makes back into
    // the backend have to work in the middle of that key.
    desk.sink.onAct = [&](uint16_t) {
        callingAtAct = desk.hooks.GetCallingHwnd();
        desk.hooks.SetFSMState(FSM_ABOUTTOINSERT);
        // The leading code is the delete code from the playback tests, so it removes the typed "w"
        // before "by the way " is played: 1 + 11 = 12 played keys.
        desk.hooks.DisplayText(std::string("\x01\x01\x09" "by the way ", 14), 0);
    };
    // These three letters and the space are the user's 4 keys in the total below.
    desk.hooks.typeText("btw");
    desk.world.setFocus(kMain);           // the calling window is the one at the key
    desk.world.setFocus(kEditor);
    desk.hooks.typeKey(' ');
    EXPECT_EQ(callingAtAct, kEditor);
    EXPECT_EQ(desk.text(), "xbtby the way ");
    EXPECT_EQ(desk.hooks.GetFSMState(), FSM_ABOUTTOINSERT);
    // The played keys were not reported as the user's.
    EXPECT_EQ(desk.sink.calls.back(), "act 0020");
    EXPECT_EQ(desk.hooks.GetAutoKeyCount(), 12u);
    EXPECT_EQ(desk.hooks.GetTotalKeyCount(), 12u + 4u);
}

TEST(SimHookBackend, ADestroyedNextKeyReceiverIsNeverCalled) {
    Desk desk;
    std::vector<std::string> freedCalls;
    auto dialog = std::make_unique<RecordingNextKeySink>(freedCalls);
    desk.hooks.SetGetNextKeyHwnd(dialog.get());
    desk.hooks.SetFSMState(FSM_NEXTKEY);
    desk.hooks.typeKey('Q');
    EXPECT_EQ(freedCalls, (Calls{"next 0051 down", "next 0051 up"}));
    dialog.reset();   // the receiver is never reset by its owner
    // With the receiver gone, a key in FSM_NEXTKEY is still swallowed, so R never reaches the
    // editor; S in FSM_RECORDING is passed on.
    desk.hooks.typeKey('R');
    desk.hooks.SetFSMState(FSM_RECORDING);
    desk.hooks.typeKey('S');
    EXPECT_EQ(freedCalls.size(), 2u);
    // Desk's own receiver was replaced before any key was typed, so it heard nothing.
    EXPECT_TRUE(desk.nextKeyCalls.empty());
    EXPECT_EQ(desk.text(), "xs");
    // With no receiver set, recording still passes keys on, so T is typed.
    desk.hooks.SetGetNextKeyHwnd(nullptr);
    desk.hooks.typeKey('T');
    EXPECT_EQ(desk.text(), "xst");
}

TEST(SimHookBackend, KeysOfTheLibraryItselfAreNotTheUsers) {
    Desk desk;
    desk.hooks.SetFSMState(FSM_WATCHING);
    // A script sends Shift+A the way the screen command does.
    desk.hooks.SimKey(vk::Shift, 42, 0, 0);
    desk.hooks.SimKey('A', 30, 0, 0);
    desk.hooks.SimKey('A', 30, 2, 0);
    desk.hooks.SimKey(vk::Shift, 42, 2, 0);
    // The script's keys reach the editor but are neither reported nor counted, and the Shift it
    // pressed is up again at the end.
    EXPECT_EQ(desk.text(), "xA");
    EXPECT_TRUE(desk.sink.calls.empty());
    EXPECT_EQ(desk.hooks.GetTotalKeyCount(), 0u);
    EXPECT_FALSE(desk.world.isKeyDown(vk::Shift));
}

TEST(SimHookBackend, JammedModifiersAreReleased) {
    // Both release functions get the same checks, called through a pointer to member.
    for (auto release : {&SimHookBackend::AbortJammedKeys, &SimHookBackend::ClearJammedKeys}) {
        Desk desk;
        desk.hooks.SetFSMState(FSM_OWNWINDOW);
        desk.hooks.pressKey(vk::Shift);
        desk.hooks.pressKey(vk::Control);
        desk.hooks.pressKey(vk::Menu);
        desk.hooks.pressKey('K');
        (desk.hooks.*release)();
        EXPECT_FALSE(desk.world.isKeyDown(vk::Shift));
        EXPECT_FALSE(desk.world.isKeyDown(vk::Control));
        EXPECT_FALSE(desk.world.isKeyDown(vk::Menu));
        EXPECT_TRUE(desk.world.isKeyDown('K'));   // only modifiers
        // The releases are logged as Synthetic, which sets them apart from user and played keys.
        EXPECT_EQ(desk.world.keyLog().back().source, SimKeySource::Synthetic);
    }
}

TEST(SimHookBackend, CountersAddPlayedKeysToTheUsers) {
    Desk desk;
    desk.hooks.SetFSMState(FSM_OWNWINDOW);
    desk.hooks.typeText("Hi");   // Shift, H, I
    // The playback row "return code" shows this code is one return, so the text plays o, k and
    // return: 3 played keys, on top of the user's 3.
    desk.hooks.DisplayText(std::string("ok\x01\x01\x0E", 6), kEditor);
    EXPECT_EQ(desk.hooks.GetAutoKeyCount(), 3u);
    EXPECT_EQ(desk.hooks.GetTotalKeyCount(), 6u);
    // ResetKeyCount clears both counters.
    desk.hooks.ResetKeyCount();
    EXPECT_EQ(desk.hooks.GetAutoKeyCount(), 0u);
    EXPECT_EQ(desk.hooks.GetTotalKeyCount(), 0u);
    desk.hooks.InstallKeyboardFilter(0);   // no filter: the user's keys are not seen
    desk.hooks.typeText("ab");
    // Without the filter, the letters still reach the editor, as the final text shows, but they
    // are not counted.
    EXPECT_EQ(desk.hooks.GetTotalKeyCount(), 0u);
    EXPECT_EQ(desk.text(), "xHiok\r\nab");
}

TEST(SimHookBackend, CaretPositionPacksSignedHalves) {
    // x goes in the low 16 bits and y in the high 16, each as two's complement: 300,200 packs as
    // 0x00C8012C (0x012C is 300, 0x00C8 is 200), and -5 gives 0xFFFB in the low half. Values
    // outside 16 bits are clamped: 70000 becomes 0x7FFF (32767) and -70000 becomes 0x8000
    // (-32768).
    struct Case { int x, y; CaretPos back; uint32_t packed; };
    const Case cases[] = {
        {0, 0, {0, 0}, 0u},
        {300, 200, {300, 200}, 0x00C8012Cu},
        {-5, 7, {-5, 7}, 0x0007FFFBu},
        {1920, -1, {1920, -1}, 0xFFFF0780u},
        {-32768, 32767, {-32768, 32767}, 0x7FFF8000u},
        {70000, -70000, {32767, -32768}, 0x80007FFFu},   // clamped, never wrapped
    };
    for (const Case& c : cases) {
        Desk desk;
        desk.world.setCaret(kEditor, c.x, c.y);
        const uint32_t packed = desk.hooks.GetCaretScreenPos();
        EXPECT_EQ(packed, c.packed) << c.x << "," << c.y;
        // The backend must pack exactly as packCaretPos does, and unpackCaretPos must return the
        // clamped values.
        EXPECT_EQ(packed, packCaretPos(c.x, c.y));
        EXPECT_EQ(unpackCaretPos(packed), c.back) << c.x << "," << c.y;
    }
}

TEST(SimHookBackend, LogsEveryCallWithItsArguments) {
    Desk desk;
    // Clears the calls Desk's constructor made, so only the calls below are compared.
    desk.hooks.clearCallLog();
    desk.hooks.SetPause(1000, 5);
    desk.hooks.SetWSOmsec(500, 50);
    desk.hooks.EnableMouseResets(false);
    desk.hooks.EnableUserContext(true);
    desk.hooks.EnableWshShell(false);
    desk.hooks.EnableSafeMode(true);
    desk.hooks.SetFSMState(FSM_NEXTKEY);
    desk.hooks.setClaimableKeys({' ', vk::ShiftBit | vk::Return});
    desk.hooks.SetPause(0, 0);
    desk.hooks.DisplayText(std::string("a\"\x01\x01\x0E\xE9\0", 7), kEditor);
    desk.hooks.SetGetNextKeyHwnd(nullptr);
    // Arguments are logged in decimal: 8205 is 0x2000 | 0x0D, Shift+Return. The DisplayText text
    // shows the quote and every non-printable byte, including the final zero, as \xNN escapes.
    const Calls expected = {
        "SetPause(1000, 5)", "SetWSOmsec(500, 50)", "EnableMouseResets(0)", "EnableUserContext(1)",
        "EnableWshShell(0)", "EnableSafeMode(1)", "SetFSMState(9)", "setClaimableKeys(32, 8205)", "SetPause(0, 0)",
        "DisplayText(\"a\\x22\\x01\\x01\\x0E\\xE9\\x00\", 10, 1, 0)", "SetGetNextKeyHwnd(0)",
    };
    EXPECT_EQ(desk.hooks.callLog(), expected);
    EXPECT_EQ(desk.hooks.callCount("SetPause"), 2u);
    // callCount matches whole call names, so the prefix "Set" counts nothing.
    EXPECT_EQ(desk.hooks.callCount("Set"), 0u);   // whole names only
    const SimHookSettings settings = desk.hooks.settings();
    EXPECT_EQ(settings.wsoLongMs, 500);
    EXPECT_EQ(settings.wsoShortMs, 50);
    EXPECT_FALSE(settings.mouseResets);
    EXPECT_TRUE(settings.userContext);
    EXPECT_EQ(desk.hooks.claimableKeys(), (std::vector<uint16_t>{' ', vk::ShiftBit | vk::Return}));
}
