/*
 * Tests how SimHookBackend::DisplayText plays a key-code text into a target window. Characters
 * become keystrokes, coded sequences press, release or tap keys or pause, and the pause setting
 * waits after every N keystrokes. holdPlayback queues texts and finishPlayback plays them in
 * arrival order; AbortDisplayText ends the text in play and drops those waiting. FakeClock passes
 * waits instantly, SystemClock takes real time, and ProbeClock lets a test act in the middle of a
 * wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/FakeClock.h"
#include "platform/SimHookBackend.h"
#include "platform/SystemClock.h"
#include "platform/VirtualKeys.h"

using namespace tv;

namespace {

constexpr WindowId kMain = 1;
constexpr WindowId kEditor = 10;
constexpr WindowId kOther = 20;

// A fake clock that lets a test act in the middle of a pause or keystroke delay.
class ProbeClock : public FakeClock {
public:
    std::function<void()> duringWait;
    // Releases the caller's lock while the callback runs, so the callback can call into the
    // backend (to abort, for instance) without waiting on that lock; it locks again before the
    // wait itself.
    bool waitMs(uint32_t ms, std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                const std::function<bool()>& stop) override {
        if (duringWait) {
            lock.unlock();
            duringWait();
            lock.lock();
        }
        return FakeClock::waitMs(ms, wake, lock, stop);
    }
};

// Every text must leave all modifiers up, whatever it held.
bool anyModifierDown(const SimWorld& world) {
    return world.isKeyDown(vk::Shift) || world.isKeyDown(vk::Control) || world.isKeyDown(vk::Menu);
}

std::string bytes(const char* data, size_t size) { return std::string(data, size); }

} // namespace

TEST(SimHookPlayback, TargetReceivesTheKeyCodeText) {
    // Texts play at full speed; Pause ms after every N keystrokes, counted from the text's start.
    struct Row { const char* name; std::string text; int pauseMs, interval; std::string before, after; uint32_t autoKeys, elapsedMs; };
    // The interval counts keystrokes from each text's start, and no wait is owed after the last
    // one. 41 keystrokes at interval 40 wait once, after the 40th: 1000 ms. 25 at interval 10 wait
    // after the 10th and 20th: 400 ms. An interval of 0 counts as 1, so "abc" waits after a and b:
    // 10 ms.
    const Row rows[] = {
        {"shift held over h", bytes("\x01\x24\x01" "h" "\x01\x26\x01\0", 8), 0, 40, "", "H", 2, 0},
        {"shift by its own key code", bytes("\x01\x04\x11" "ab" "\x01\x06\x11", 8), 0, 40, "", "AB", 3, 0},
        {"capital needs shift", "Hi!", 0, 40, "", "Hi!", 3, 0},
        {"cr lf is one return", "a\r\nb\nc\r", 0, 40, "", "a\r\nb\r\nc\r\n", 6, 0},
        {"return code", "\x01\x01\x0E", 0, 40, "", "\r\n", 1, 0},
        {"backspace codes delete", "\x01\x01\x09\x01\x01\x09" "d", 0, 40, "abc", "ad", 3, 0},
        {"backspace takes cr lf as one", "\b\b", 0, 40, "ab\r\n", "a", 2, 0},
        {"backspace on empty text", "\b", 0, 40, "", "", 1, 0},
        {"tap with shift", "\x01\x21\x43" "x", 0, 40, "", "Bx", 2, 0},
        {"ctrl tap types nothing", "\x01\x41\x44", 0, 40, "", "", 1, 0},
        {"modifiers alone", "\x01\x21\x01" "a", 0, 40, "", "a", 2, 0},
        {"tab", "a\tb", 0, 40, "", "a\tb", 3, 0},
        {"a character without a key", "caf\xE9", 0, 40, "", "caf\xE9", 4, 0},
        {"pauses pass on the clock", "a\x01\x02\x03" "b" "\x01\x08\x65", 0, 40, "", "ab", 2, 2100},
        {"truncated code ignored", "ab\x01\x21", 0, 40, "", "ab", 2, 0},
        {"zero ends the text", bytes("ab\0cd", 5), 0, 40, "", "ab", 2, 0},
        {"unknown code skipped", "a\x01\x03\x42" "b", 0, 40, "", "ab", 2, 0},
        {"shift left held is released", "\x01\x24\x01" "ab", 0, 40, "", "AB", 3, 0},
        {"ctrl+a left held is released", "\x01\x44\x42", 0, 40, "", "", 1, 0},
        {"held key released after a cut-off code", "\x01\x84\x01" "\x01\x21", 0, 40, "", "", 1, 0},
        {"defaults: 39 keystrokes without a wait", std::string(39, 'x'), 1000, 40, "", std::string(39, 'x'), 39, 0},
        {"none owed after the last keystroke", std::string(40, 'x'), 1000, 40, "", std::string(40, 'x'), 40, 0},
        {"one more keystroke, one wait", std::string(41, 'x'), 1000, 40, "", std::string(41, 'x'), 41, 1000},
        {"25 keystrokes every 10: two waits", std::string(25, 'y'), 200, 10, "", std::string(25, 'y'), 25, 400},
        {"no pause never waits", std::string(100, 'z'), 0, 1, "", std::string(100, 'z'), 100, 0},
        {"a pause code waits on top", "a\x01\x08\x0B" "b", 7, 1, "", "ab", 2, 17},
        {"key-up codes are no keystrokes", "\x01\x24\x01" "ab" "\x01\x26\x01" "c", 5, 3, "", "ABc", 4, 5},
        {"an interval below one counts as one", "abc", 5, 0, "", "abc", 3, 10},
    };
    // A pause code's wait adds to the interval waits: 17 ms is 7 from the interval plus 10 from
    // the code. Key-up codes are not keystrokes, so "ABc" counts 4 and waits once, after B, for 5
    // ms.
    for (const Row& row : rows) {
        SimWorld world;
        FakeClock clock(0xFFFFFF00u);   // across the wrap, too
        SimHookBackend hooks(world, clock);
        world.addWindow(SimWindow(kEditor, row.before));
        world.setFocus(kEditor);
        hooks.SetPause(row.pauseMs, row.interval);
        // Each row starts in FSM_ABOUTTOINSERT and must end there again with nothing waiting.
        hooks.SetFSMState(FSM_ABOUTTOINSERT);
        const uint32_t start = clock.tickCount();
        hooks.DisplayText(row.text, kEditor);
        // A return shows as \r\n. "a\r\nb\nc\r" plays a, return, b, return, c, return, 6 keys, and
        // a backspace right after "\r\n" removes both characters.
        EXPECT_EQ(world.windowText(kEditor), row.after) << row.name;
        EXPECT_EQ(hooks.GetAutoKeyCount(), row.autoKeys) << row.name;
        // elapsedTicks must give the right milliseconds even though the start is just below 2^32
        // and the counter wraps.
        EXPECT_EQ(elapsedTicks(start, clock.tickCount()), row.elapsedMs) << row.name;
        EXPECT_FALSE(anyModifierDown(world)) << row.name;
        for (uint8_t key : {'A', 'B', 'H'}) EXPECT_FALSE(world.isKeyDown(key)) << row.name;
        EXPECT_EQ(hooks.WaitingForInsertDone(), 0) << row.name;
        EXPECT_EQ(hooks.GetFSMState(), FSM_ABOUTTOINSERT) << row.name;
        // Every event in the world's key log, including releases of held keys, must come from
        // playback.
        for (const SimKeyEvent& event : world.keyLog()) EXPECT_EQ(event.source, SimKeySource::Played) << row.name;
    }
}

TEST(SimHookPlayback, TargetZeroIsTheFocusedWindow) {
    SimWorld world;
    FakeClock clock;
    SimHookBackend hooks(world, clock);
    world.addWindow(SimWindow(kEditor));
    world.addWindow(SimWindow(kOther));
    world.setFocus(kOther);
    // Target 0 plays into the focused window, kOther here; an explicit target gets its text
    // without having focus.
    hooks.DisplayText("to focus", 0);
    hooks.DisplayText("to editor", kEditor);
    EXPECT_EQ(world.windowText(kOther), "to focus");
    EXPECT_EQ(world.windowText(kEditor), "to editor");
}

TEST(SimHookPlayback, TwoThreadsAtOnceEachLandWhole) {
    SimWorld world;
    SystemClock clock;
    SimHookBackend hooks(world, clock);
    world.addWindow(SimWindow(kEditor));
    hooks.SetPause(1, 1);   // a real wait after every key gives the other thread every chance
    const std::string first(100, 'a');
    const std::string second(100, 'b');
    std::atomic<int> ready{0};
    // The counter holds each thread until both are ready, so the two DisplayText calls overlap;
    // each text must still land whole, one after the other, never interleaved.
    auto inject = [&](const std::string& text) {
        hooks.AbortDisplayText(0);
        ++ready;
        while (ready < 2) std::this_thread::yield();
        hooks.DisplayText(text, kEditor);
    };
    std::thread one(inject, first);
    std::thread two(inject, second);
    one.join();
    two.join();
    const std::string text = world.windowText(kEditor);
    EXPECT_TRUE(text == first + second || text == second + first) << text.substr(0, 80);
    // 200 is 100 keys from each text.
    EXPECT_EQ(hooks.GetAutoKeyCount(), 200u);
}

TEST(SimHookPlayback, HeldTextsWaitAndPlayInArrivalOrder) {
    SimWorld world;
    ProbeClock clock;
    SimHookBackend hooks(world, clock);
    world.addWindow(SimWindow(kEditor));
    world.setFocus(kEditor);
    // Held texts are queued instead of played, and WaitingForInsertDone stays nonzero while any is
    // pending.
    hooks.holdPlayback(true);
    hooks.SetFSMState(FSM_ABOUTTOINSERT);
    hooks.DisplayText("one ", kEditor);
    hooks.DisplayText(bytes("two\x01\x08\x02 ", 7), 0);
    hooks.DisplayText("three", kEditor);
    EXPECT_NE(hooks.WaitingForInsertDone(), 0);
    hooks.StartPlayback();   // accepted while pending; the texts stay held
    // Neither StartPlayback nor InstallPlayBackFunc plays the held texts; only finishPlayback
    // below does.
    hooks.InstallPlayBackFunc(1);
    EXPECT_NE(hooks.WaitingForInsertDone(), 0);
    EXPECT_EQ(hooks.GetFSMState(), FSM_ABOUTTOINSERT);
    EXPECT_EQ(world.windowText(kEditor), "");

    int waitingDuringPause = -1;
    uint8_t stateDuringPause = 0;
    // Runs at a wait during playback, where the state reads FSM_TYPING; a state set then becomes
    // the state after the last text, instead of FSM_ABOUTTOINSERT.
    clock.duringWait = [&] {
        waitingDuringPause = hooks.WaitingForInsertDone();
        stateDuringPause = hooks.GetFSMState();
        hooks.SetFSMState(FSM_WATCHING);   // kept for when the text ends
    };
    hooks.finishPlayback();
    EXPECT_NE(waitingDuringPause, 0);
    EXPECT_EQ(stateDuringPause, FSM_TYPING);
    // The second text's target 0 is the focused editor, so all three texts join in order.
    EXPECT_EQ(world.windowText(kEditor), "one two three");
    EXPECT_EQ(hooks.WaitingForInsertDone(), 0);
    EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING);
}

TEST(SimHookPlayback, AbortStopsTheTextAndDropsThoseWaiting) {
    SimWorld world;
    ProbeClock clock;
    SimHookBackend hooks(world, clock);
    world.addWindow(SimWindow(kEditor));
    hooks.holdPlayback(true);
    // The abort comes during this text's pause, after the capital A and before b; the key the text
    // holds must be released, and "never" must not play.
    hooks.DisplayText(bytes("\x01\x24\x01" "a\x01\x02\x02" "b", 8), kEditor);
    hooks.DisplayText("never", kEditor);
    clock.duringWait = [&] { hooks.AbortDisplayText(1); };
    hooks.finishPlayback();
    EXPECT_EQ(world.windowText(kEditor), "A");
    EXPECT_FALSE(anyModifierDown(world));   // the text's Shift was let go
    EXPECT_EQ(hooks.WaitingForInsertDone(), 0);

    // Aborting while texts only wait drops them; a later text plays.
    clock.duringWait = nullptr;
    hooks.DisplayText("dropped", kEditor);
    // Aborting drops texts that only wait. The test then calls AbortDisplayText(0) before queuing
    // a new text, and that text plays when finished.
    hooks.AbortDisplayText(1);
    EXPECT_EQ(hooks.WaitingForInsertDone(), 0);
    hooks.AbortDisplayText(0);
    hooks.DisplayText("c", kEditor);
    hooks.finishPlayback();
    EXPECT_EQ(world.windowText(kEditor), "Ac");
}

TEST(SimHookPlayback, AbortAndShutdownEndALongPauseAtOnce) {
    // With the real clock: a pause of four minutes, ended by an abort, then by the backend's end.
    SimWorld world;
    SystemClock clock;
    world.addWindow(SimWindow(kEditor));
    // The pause code is long enough that only an abort or the backend's end lets DisplayText
    // return in time.
    const std::string longPause = bytes("a\x01\x02\xF1" "b", 5);
    {
        SimHookBackend hooks(world, clock);
        std::thread injector([&] { hooks.DisplayText(longPause, kEditor); });
        while (world.windowText(kEditor).empty()) std::this_thread::yield();
        hooks.AbortDisplayText(1);
        injector.join();
        EXPECT_EQ(world.windowText(kEditor), "a");
        // After the abort, the state reads 0.
        EXPECT_EQ(hooks.GetFSMState(), 0);
    }
    auto hooks = std::make_unique<SimHookBackend>(world, clock);
    std::thread injector([&] { hooks->DisplayText(longPause, kEditor); });
    while (world.windowText(kEditor) == "a") std::this_thread::yield();
    hooks.reset();
    injector.join();
    EXPECT_EQ(world.windowText(kEditor), "aa");
}

TEST(SimHookPlayback, SafeModeDropsATextForAVanishedTarget) {
    for (bool safe : {true, false}) {
        SimWorld world;
        FakeClock clock;
        SimHookBackend hooks(world, clock);
        world.addWindow(SimWindow(kEditor));
        world.addWindow(SimWindow(kOther));
        world.setFocus(kEditor);
        // kOther is destroyed before its text is queued, so the target is gone by the time
        // playback runs.
        world.destroyWindow(kOther);
        hooks.EnableSafeMode(safe);
        hooks.holdPlayback(true);
        hooks.DisplayText("secret", kOther);
        hooks.finishPlayback();
        EXPECT_EQ(hooks.WaitingForInsertDone(), 0) << safe;
        // Without safe mode, the text goes to the focused editor instead: 6 played keys for the 6
        // letters.
        EXPECT_EQ(world.windowText(kEditor), safe ? "" : "secret") << safe;
        EXPECT_EQ(hooks.GetAutoKeyCount(), safe ? 0u : 6u) << safe;
    }
    // The default is safe.
    SimWorld world;
    FakeClock clock;
    SimHookBackend hooks(world, clock);
    EXPECT_TRUE(hooks.settings().safeMode);
}
