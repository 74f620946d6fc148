#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "HookRecorders.h"
#include "X11TestSupport.h"
#include "XKeyClient.h"
#include "platform/VirtualKeys.h"
#include "platform/x11/X11HookBackend.h"
#include "platform/x11/X11KeyObserver.h"
#include "tests/support/TempDir.h"
#include "UserKeyboard.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace tv;
using tv::test::XKeyClient;
using Calls = std::vector<std::string>;
using Keys = std::vector<std::string>;

namespace {

constexpr WindowId kMain = 0x5000001;

// The owning backend watching, the client focused, and the user at the keyboard: XTest presses
// from a connection of the test's own, which the backend knows nothing of.
struct Desk {
    test::TempDir lockDir;
    test::RecordingHookSink sink;
    Calls nextKeyCalls;
    test::RecordingNextKeySink nextKeys{nextKeyCalls};
    X11HookBackend hooks{{}, QString::fromStdString(lockDir.path())};
    X11Connection user = openX11Connection();
    XKeyClient client{{"100", "120", "300", "200"}};

    Desk() {
        EXPECT_EQ(hooks.InitHooksDll(kMain, &sink), 0);
        hooks.InstallKeyboardFilter(1);
        hooks.SetGetNextKeyHwnd(&nextKeys);
        hooks.SetFSMState(FSM_WATCHING);
        EXPECT_NE(client.window(), 0u);
    }
    // The keys the sink claims, grabbed once the observer has taken them (a loaded machine
    // takes a while).
    void claim(const std::set<uint16_t>& shortcuts) {
        hooks.setClaimableKeys({shortcuts.begin(), shortcuts.end()});
        sink.claimed = shortcuts;
        test::serveFor(100);
    }
    void key(KeySym keysym, bool down) {
        XTestFakeKeyEvent(user.get(), XKeysymToKeycode(user.get(), keysym), down, CurrentTime);
        XFlush(user.get());
    }
    void tap(KeySym keysym) {
        key(keysym, true);
        key(keysym, false);
    }
    void click() {
        XTestFakeButtonEvent(user.get(), 1, True, CurrentTime);
        XTestFakeButtonEvent(user.get(), 1, False, CurrentTime);
        XFlush(user.get());
    }
    size_t reports() const { return sink.calls.size() + nextKeyCalls.size(); }
    void clear() {
        sink.calls.clear();
        nextKeyCalls.clear();
        client.clear();
        hooks.ResetKeyCount();
    }
    // Everything the user typed so far has reached the client once the client has the marker
    // key: the server delivers in order. The marker goes in state 3, which reports nothing.
    Keys clientKeysUpToMarker() {
        hooks.SetFSMState(FSM_OWNWINDOW);
        EXPECT_TRUE(test::waitUntil([&] { return keyboardIsFree(); }));
        const size_t before = client.keys().size();
        const uint32_t pressed = hooks.GetTotalKeyCount();
        tap(XK_F9);
        EXPECT_TRUE(client.waitForKeys(before + 1));
        EXPECT_TRUE(test::waitUntil([&] { return hooks.GetTotalKeyCount() > pressed; }));
        Keys keys = client.keys();
        EXPECT_EQ(keys.back(), "F9 ");
        keys.pop_back();
        return keys;
    }
    // The filter, installed again after a stop, reports a key as before.
    void expectReportsOnceInstalledAgain() {
        hooks.InstallKeyboardFilter(1);
        hooks.SetFSMState(FSM_WATCHING);
        test::serveFor(50);
        clear();
        tap(XK_b);
        EXPECT_TRUE(test::waitUntil([&] { return sink.calls.size() == 3; }));
        EXPECT_EQ(sink.calls, (Calls{"decide 0042", "char 62", "hint 0042"}));
    }
    bool keyboardIsFree() {
        const bool free = XGrabKeyboard(user.get(), DefaultRootWindow(user.get()), False, GrabModeAsync, GrabModeAsync,
                                        CurrentTime) == GrabSuccess;
        if (free) XUngrabKeyboard(user.get(), CurrentTime);
        XSync(user.get(), False);
        return free;
    }
};

} // namespace

TEST(X11HookReporting, UserKeysFollowTheSequenceContract) {
    struct Row {
        const char* name;
        uint8_t state;
        std::vector<uint16_t> grabbed;   // the claimable keys
        std::set<uint16_t> claimed;      // answered 1 in the decide phase
        bool mouseResets;
        std::function<void(Desk&)> user;
        Calls calls;                     // to the main window, then to the next-key receiver
        Calls nextKeyCalls;
        Keys arrived;                    // at the client
        uint32_t total;
    };
    auto type = [](KeySym keysym) { return [=](Desk& d) { d.tap(keysym); }; };
    auto shifted = [](KeySym keysym) {
        return [=](Desk& d) {
            d.key(XK_Shift_L, true);
            d.tap(keysym);
            d.key(XK_Shift_L, false);
        };
    };
    auto ctrlThenQ = [](Desk& d) {
        d.tap(XK_Control_L);
        d.tap(XK_q);
    };
    const Calls ctrlThenQReports = {"next 4011 down", "next 0011 up", "next 0051 down", "next 0051 up"};
    const uint16_t space = ' ';
    const Row rows[] = {
        {"unclaimed letter", FSM_WATCHING, {}, {}, true, type(XK_b), {"decide 0042", "char 62", "hint 0042"}, {}, {"b b"}, 1},
        {"grabbed space claimed", FSM_WATCHING, {space}, {space}, true, type(XK_space), {"decide 0020", "act 0020"}, {}, {}, 1},
        {"grabbed space passed", FSM_WATCHING, {space}, {}, true, type(XK_space), {"decide 0020", "char 20", "hint 0020"}, {},
         {"space  "}, 1},
        {"grabbed space, then a letter", FSM_WATCHING, {space}, {space}, true,
         [](Desk& d) { d.tap(XK_space); d.tap(XK_x); }, {"decide 0020", "act 0020", "decide 0058", "char 78", "hint 0058"}, {},
         {"x x"}, 2},
        {"shift letter", FSM_WATCHING, {}, {}, true, shifted(XK_b), {"decide 2042", "char 42", "hint 2042"}, {}, {"B B"}, 2},
        {"grabbed shift+return claimed", FSM_WATCHING, {vk::ShiftBit | vk::Return}, {vk::ShiftBit | vk::Return}, true,
         shifted(XK_Return), {"decide 200D", "act 200D"}, {}, {}, 2},
        {"ctrl letter types no character", FSM_WATCHING, {}, {}, true,
         [](Desk& d) { d.key(XK_Control_R, true); d.tap(XK_c); d.key(XK_Control_R, false); }, {"decide 4043", "hint 4043"}, {},
         {"c \\x03"}, 2},
        {"about to insert: grabbed space claimed", FSM_ABOUTTOINSERT, {space}, {space}, true, type(XK_space),
         {"decide 0020", "act 0020"}, {}, {}, 1},
        {"own window", FSM_OWNWINDOW, {space}, {space, 'B'}, true, [](Desk& d) { d.tap(XK_b); d.tap(XK_space); }, {}, {},
         {"b b", "space  "}, 2},
        {"next key: ctrl, then q, swallowed", FSM_NEXTKEY, {}, {}, true, ctrlThenQ, {}, ctrlThenQReports, {}, 2},
        {"next key: a grabbed key swallowed too", FSM_NEXTKEY, {space}, {}, true, type(XK_space), {},
         {"next 0020 down", "next 0020 up"}, {}, 1},
        {"recording: ctrl, then q, passed on", FSM_RECORDING, {}, {}, true, ctrlThenQ, {}, ctrlThenQReports, {"q q"}, 2},
        {"recording: a grabbed key passed on", FSM_RECORDING, {space}, {space}, true, type(XK_space), {},
         {"next 0020 down", "next 0020 up"}, {"space  "}, 1},
        {"click with mouse resets", FSM_WATCHING, {}, {}, true, [](Desk& d) { d.click(); }, {"reset"}, {}, {}, 0},
        {"click without mouse resets", FSM_WATCHING, {}, {}, false, [](Desk& d) { d.click(); }, {}, {}, {}, 0},
        {"click in own window", FSM_OWNWINDOW, {}, {}, true, [](Desk& d) { d.click(); }, {}, {}, {}, 0},
    };
    Desk desk;
    desk.hooks.SetFSMState(FSM_OWNWINDOW);
    for (const Row& row : rows) {
        desk.hooks.setClaimableKeys(row.grabbed);
        desk.hooks.EnableMouseResets(row.mouseResets);
        desk.sink.claimed = row.claimed;
        test::serveFor(20);   // the observer takes the new grabs (and the marker's release, in state 3)
        desk.clear();
        desk.hooks.SetFSMState(row.state);
        row.user(desk);
        const size_t expected = row.calls.size() + row.nextKeyCalls.size();
        test::waitUntil([&] { return desk.reports() >= expected && desk.hooks.GetTotalKeyCount() >= row.total; });
        test::serveFor(30);   // nothing more comes
        EXPECT_EQ(desk.sink.calls, row.calls) << row.name;
        EXPECT_EQ(desk.nextKeyCalls, row.nextKeyCalls) << row.name;
        EXPECT_EQ(desk.clientKeysUpToMarker(), row.arrived) << row.name;
        EXPECT_EQ(desk.hooks.GetTotalKeyCount(), row.total + 1) << row.name;   // with the marker
        EXPECT_EQ(desk.hooks.GetAutoKeyCount(), 0u) << row.name;
        if (!row.calls.empty() && row.calls.front().rfind("decide", 0) == 0) {
            EXPECT_EQ(desk.hooks.GetCallingHwnd(), desk.client.window()) << row.name;
        }
    }
    // The hint box goes below the calling window.
    EXPECT_EQ(unpackCaretPos(desk.hooks.GetCaretScreenPos()), (CaretPos{100, 120}));
}

// Keys that a program types at full speed reach the main window together, a few at a time: all
// of them, the last ones too when nothing follows (also a key that comes while the one before is
// still being read), and in order, the letters before the decision on the grabbed key behind
// them.
TEST(X11HookReporting, KeysTypedAtFullSpeedReachTheMainWindowInOrder) {
    struct Row {
        const char* name;
        std::set<uint16_t> claimed;
        std::vector<KeySym> typed;
        int pauseUs;   // between the keys
        Calls calls;
        Keys arrived;
    };
    auto letter = [](char c) {
        const std::string key = test::hex4(static_cast<uint16_t>(std::toupper(c)));
        return Calls{"decide " + key, "char " + test::hex4(static_cast<uint8_t>(c)).substr(2), "hint " + key};
    };
    auto join = [](std::initializer_list<Calls> parts) {
        Calls all;
        for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const uint16_t space = ' ';
    const Row rows[] = {
        {"a space that passes", {}, {XK_a, XK_b, XK_space, XK_c, XK_d}, 0,
         join({letter('a'), letter('b'), {"decide 0020", "char 20", "hint 0020"}, letter('c'), letter('d')}),
         {"a a", "b b", "space  ", "c c", "d d"}},
        {"letters only, the focus known", {}, {XK_a, XK_b}, 700, join({letter('a'), letter('b')}), {"a a", "b b"}},
        {"a claimed space", {space}, {XK_a, XK_b, XK_space}, 0, join({letter('a'), letter('b'), {"decide 0020", "act 0020"}}),
         {"a a", "b b"}},
    };
    Desk desk;
    for (const Row& row : rows) {
        desk.hooks.SetFSMState(FSM_OWNWINDOW);
        desk.claim({space});
        desk.sink.claimed = row.claimed;
        desk.clear();
        desk.hooks.SetFSMState(FSM_WATCHING);
        for (KeySym keysym : row.typed) {
            desk.tap(keysym);
            std::this_thread::sleep_for(std::chrono::microseconds(row.pauseUs));
        }
        EXPECT_TRUE(test::waitUntil([&] { return desk.reports() >= row.calls.size(); })) << row.name;
        test::serveFor(30);   // nothing more comes
        EXPECT_EQ(desk.sink.calls, row.calls) << row.name;
        EXPECT_EQ(desk.clientKeysUpToMarker(), row.arrived) << row.name;
    }
}

TEST(X11HookReporting, AClaimedKeyThatArrivedIsDeletedByTheNextText) {
    Desk desk;
    const uint16_t period = 190;
    desk.sink.claimed = {period};
    desk.sink.onAct = [&](uint16_t) { desk.hooks.DisplayText("ok", 0); };
    desk.tap(XK_period);
    ASSERT_TRUE(test::waitUntil([&] { return desk.client.keys().size() >= 4; }));
    EXPECT_EQ(desk.sink.calls, (Calls{"decide 00BE", "act 00BE"}));
    EXPECT_EQ(desk.client.keys(), (Keys{"period .", "BackSpace \\x08", "o o", "k k"}));

    // The debt lapses when no text follows within a second.
    desk.clear();
    desk.sink.onAct = nullptr;
    desk.tap(XK_period);
    ASSERT_TRUE(test::waitUntil([&] { return desk.sink.calls.size() == 2; }));
    std::this_thread::sleep_for(X11HookBackend::kBackspaceLapse + std::chrono::milliseconds(100));
    desk.hooks.DisplayText("ok", 0);
    ASSERT_TRUE(desk.client.waitForKeys(3));
    EXPECT_EQ(desk.client.keys(), (Keys{"period .", "o o", "k k"}));
}

TEST(X11HookReporting, TheLibrarysOwnKeysAreNotTheUsers) {
    Desk desk;
    desk.claim({' '});
    desk.hooks.DisplayText("a b", 0);
    ASSERT_TRUE(test::waitUntil([&] { return desk.hooks.WaitingForInsertDone() == 0; }));
    desk.hooks.SimKey('C', 46, 0, 0);
    desk.hooks.SimKey('C', 46, 2, 0);
    ASSERT_TRUE(desk.client.waitForKeys(4));
    test::serveFor(50);
    EXPECT_EQ(desk.client.keys(), (Keys{"a a", "space  ", "b b", "c c"}));
    EXPECT_TRUE(desk.sink.calls.empty());
    EXPECT_EQ(desk.hooks.GetAutoKeyCount(), 3u);
    EXPECT_EQ(desk.hooks.GetTotalKeyCount(), 3u);

    // Releasing jammed modifiers: the user's presses are reported, our releases are not.
    desk.hooks.SetFSMState(FSM_RECORDING);
    desk.key(XK_Shift_L, true);
    desk.key(XK_Control_R, true);
    ASSERT_TRUE(test::waitUntil([&] { return desk.nextKeyCalls.size() == 2; }));
    desk.hooks.ClearJammedKeys();
    test::serveFor(50);
    EXPECT_EQ(desk.nextKeyCalls, (Calls{"next 2010 down", "next 6011 down"}));
    char keys[32] = {};
    XQueryKeymap(desk.user.get(), keys);
    EXPECT_EQ(std::count(std::begin(keys), std::end(keys), 0), 32);
}

TEST(X11HookReporting, AHungMainWindowDoesNotHoldTheKeyboard) {
    Desk desk;
    desk.claim({' '});
    // The user-interface thread is busy and answers nothing for a while.
    desk.tap(XK_space);
    desk.tap(XK_a);
    ASSERT_TRUE(desk.client.waitForKeys(2, 2000));
    EXPECT_EQ(desk.client.keys(), (Keys{"space  ", "a a"}));
    // Its late answer is dropped: the key has passed, as the calls that follow say.
    test::waitUntil([&] { return desk.sink.calls.size() >= 6; });
    EXPECT_EQ(desk.sink.calls, (Calls{"decide 0020", "char 20", "hint 0020", "decide 0041", "char 61", "hint 0041"}));
}

// The filter stops while a grabbed press waits for the main window: the key reaches the target,
// and the answer that comes afterwards finds nothing to let go.
TEST(X11HookReporting, AnAnswerAfterTheFilterStoppedIsDropped) {
    Desk desk;
    desk.claim({' '});
    desk.sink.claimed.clear();   // grabbed, and answered with a pass
    desk.tap(XK_space);
    // The observer counts the press just before it asks; this thread answers nothing meanwhile.
    for (int waited = 0; desk.hooks.GetTotalKeyCount() == 0 && waited < 3000; waited += 5) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    desk.hooks.InstallKeyboardFilter(0);
    test::serveFor(100);
    EXPECT_EQ(desk.sink.calls, (Calls{"decide 0020", "char 20", "hint 0020"}));
    EXPECT_TRUE(desk.keyboardIsFree());
    EXPECT_TRUE(desk.client.waitForKeys(1));
    EXPECT_EQ(desk.client.keys(), (Keys{"space  "}));
    desk.expectReportsOnceInstalledAgain();
}

TEST(X11HookReporting, TheFilterStopsSafelyWhileKeysFlow) {
    Desk desk;
    for (int round = 0; round < 10; ++round) {
        desk.hooks.InstallKeyboardFilter(1);
        desk.hooks.SetFSMState(FSM_RECORDING);
        desk.hooks.DisplayText(std::string(40, 'k'), 0);
        for (int i = 0; i < 40; ++i) desk.tap(XK_j);
        desk.hooks.InstallKeyboardFilter(0);
    }
    // Every key sent meanwhile has come (those sent while a text held the server, after it).
    XSync(desk.user.get(), False);
    desk.expectReportsOnceInstalledAgain();
}

TEST(X11HookReporting, AKeyAnotherProgramHoldsIsNotDeletedFromTheTarget) {
    Desk desk;
    // Another program grabs Space first, in every lock variant, and keeps what it gets.
    X11Connection other = openX11Connection();
    const KeyCode space = XKeysymToKeycode(other.get(), XK_space);
    XGrabKey(other.get(), space, AnyModifier, DefaultRootWindow(other.get()), False, GrabModeAsync, GrabModeAsync);
    XSync(other.get(), False);
    desk.sink.onAct = [&](uint16_t) { desk.hooks.DisplayText("x", 0); };
    desk.claim({' '});
    desk.tap(XK_space);
    ASSERT_TRUE(test::waitUntil([&] { return desk.client.keys().size() >= 1; }));
    EXPECT_EQ(desk.sink.calls, (Calls{"decide 0020", "act 0020"}));
    // The space went to the other program, so the target owes nothing: no BackSpace.
    EXPECT_EQ(desk.client.keys(), (Keys{"x x"}));
}

// The keys typed after a claimed key wait for the text it starts, however soon after the press
// they come (right behind it they are queued behind it in the frozen keyboard), from the user's
// keyboard or injected by another program; when the claim starts no text, they go on a moment
// later, well within the two seconds a hold may last.
TEST(X11HookReporting, KeysAfterAClaimWaitForItsText) {
    Desk d;
    test::UserKeyboard user;
    ASSERT_TRUE(user.ok());
    d.claim({' '});
    const auto injected = [&](int gapMs) {
        return [&d, gapMs] {
            for (KeySym keysym : {XK_space, XK_x, XK_y}) {
                d.tap(keysym);
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            }
        };
    };
    const auto typed = [&](int gapMs) { return [&user, gapMs] { user.type(" xy", gapMs); }; };
    // Its release comes after the text: the key is still down when the hold sends it again.
    const auto heldDown = [&d] {
        d.tap(XK_space);
        d.key(XK_x, true);
        for (int waited = 0; waited < 2000 && d.client.keys().size() < 3; waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));   // the held keys have gone again
        d.key(XK_x, false);
        d.tap(XK_y);
    };
    struct Row { const char* name; std::string text; std::function<void()> person; std::string letters; };
    const Row rows[] = {
        {"a text follows the claim", "abc", typed(15), "abcxy"},
        {"keys right behind the press", "abc", typed(0), "abcxy"},
        {"injected keys right behind the press", "abc", injected(0), "abcxy"},
        {"injected keys a moment later", "abc", injected(15), "abcxy"},
        {"an injected key still down when the text ends", "abc", heldDown, "abcxy"},
        {"no text follows", "", typed(15), "xy"},
        {"no text follows injected keys", "", injected(15), "xy"},
    };
    for (const Row& row : rows) {
        d.clear();
        d.sink.onAct = [&](uint16_t) {
            if (!row.text.empty()) d.hooks.DisplayText(row.text, 0);
        };
        std::thread person(row.person);
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(test::waitUntil([&] { return d.client.keys().size() >= row.letters.size(); }, 2500)) << row.name;
        person.join();
        EXPECT_LT(clock.elapsed(), 1000) << row.name;
        test::serveFor(50);
        std::string letters;
        for (const std::string& key : d.client.keys()) letters += key.substr(0, key.find(' '));
        EXPECT_EQ(letters, row.letters) << row.name;
        EXPECT_FALSE(test::anyKeyDown(d.user.get())) << row.name;
    }
}

// A decision that takes longer than the observer waits for a key's twin (a busy window thread)
// holds the keys typed right behind the claimed press all the same: each reaches the target and
// the engine once, after the text.
TEST(X11HookReporting, KeysBehindASlowClaimAreReportedOnceAfterItsText) {
    Desk d;
    d.sink.claimDelayMs = 3 * static_cast<int>(X11KeyObserver::kPairing.count());
    d.sink.onAct = [&](uint16_t) { d.hooks.DisplayText("ab", 0); };
    d.claim({' '});
    // Whether the keys' records come before the claim is the server's timing: a few tries.
    for (int attempt = 0; attempt < 3; ++attempt) {
        d.clear();
        // In one go, as a program that types sends them.
        for (KeySym keysym : {XK_space, XK_x, XK_y}) {
            const KeyCode keycode = XKeysymToKeycode(d.user.get(), keysym);
            XTestFakeKeyEvent(d.user.get(), keycode, True, CurrentTime);
            XTestFakeKeyEvent(d.user.get(), keycode, False, CurrentTime);
        }
        XFlush(d.user.get());
        EXPECT_TRUE(test::waitUntil([&] { return d.client.keys().size() >= 4; }, 3000)) << attempt;
        test::serveFor(200);
        EXPECT_EQ(d.client.keys(), (Keys{"a a", "b b", "x x", "y y"})) << attempt;
        EXPECT_EQ(d.sink.calls, (Calls{"decide 0020", "act 0020", "decide 0058", "char 78", "hint 0058", "decide 0059", "char 79", "hint 0059"}))
            << attempt;
        EXPECT_FALSE(test::anyKeyDown(d.user.get())) << attempt;
    }
}

// Keys that another program injects while a text waits (a pause, or the target's paste) come
// after the text: the player is not sending then, and the keyboard is held. A key they leave
// down is down for the server though: the text's own press of it, or its characters under a
// Shift held so, must still come out as the text has them.
TEST(X11HookReporting, KeysInjectedDuringATextsPauseFollowIt) {
    Desk d;
    struct Row {
        const char* name;
        std::function<void()> duringPause, afterText;
        Keys keys;
        size_t keysAfterText;   // the last ones, which afterText types
    };
    const Row rows[] = {
        {"a key tapped", [&] { d.tap(XK_x); }, [] {}, {"a", "b", "c", "d", "x"}, 0},
        {"the text's next key pressed", [&] { d.key(XK_c, true); }, [&] { d.key(XK_c, false); }, {"a", "b", "c", "d", "c"}, 0},
        {"Shift pressed", [&] { d.key(XK_Shift_L, true); },
         [&] {
             d.tap(XK_x);
             d.key(XK_Shift_L, false);
         },
         {"a", "b", "c", "d", "X"}, 1},
    };
    const std::string pause200 = "\x01\x08\xC9";
    for (const Row& row : rows) {
        d.clear();
        d.hooks.SetFSMState(FSM_ABOUTTOINSERT);
        d.hooks.DisplayText("ab" + pause200 + pause200 + "cd", 0);
        ASSERT_TRUE(d.client.waitForKeys(2)) << row.name;
        row.duringPause();
        EXPECT_TRUE(test::waitUntil([&] {
            return d.client.keys().size() >= row.keys.size() - row.keysAfterText && d.hooks.GetFSMState() != FSM_TYPING;
        })) << row.name;
        row.afterText();
        EXPECT_TRUE(d.client.waitForKeys(row.keys.size())) << row.name;
        test::serveFor(50);
        Keys keys;
        for (const std::string& key : d.client.keys()) keys.push_back(key.substr(0, key.find(' ')));
        EXPECT_EQ(keys, row.keys) << row.name;
        EXPECT_FALSE(test::anyKeyDown(d.user.get())) << row.name;
    }
}

// A Shift that another program holds down through XTest when a claimed key's text starts is let
// up for the text and down again for that program after it: its own release, sent while the text
// waits, is not dropped as a release of a key that is up, and the keys held after the claim keep
// it.
TEST(X11HookReporting, AShiftAnotherProgramHoldsIsItsOwnAgainAfterTheText) {
    Desk d;
    const uint16_t space = ' ', shiftSpace = vk::ShiftBit | ' ';
    d.claim({space, shiftSpace});
    const std::string pause200 = "\x01\x08\xC9";
    d.sink.onAct = [&](uint16_t) { d.hooks.DisplayText("ab" + pause200 + pause200 + "cd", 0); };
    const auto capitalBehindTheClaim = [&] {
        d.key(XK_Shift_L, true);
        d.key(XK_g, true);
    };
    const auto shiftLetGo = [&] {
        d.key(XK_Shift_L, false);
        d.key(XK_g, false);
        d.tap(XK_period);
    };
    const Calls afterText{"decide 2047", "char 47", "hint 2047", "decide 00BE", "char 2E", "hint 00BE"};
    const auto calls = [&](Calls first) {
        first.insert(first.end(), afterText.begin(), afterText.end());
        return first;
    };
    struct Row {
        const char* name;
        std::function<void()> typed;         // a claimed key, then keys held after it
        std::function<void()> duringPause;   // once the text's first keys have come
        std::function<void()> afterText;
        Keys keys;
        Calls calls;
    };
    const Row rows[] = {
        {"a capital behind the claim, Shift let go in the pause",
         [&] {
             d.tap(XK_space);
             capitalBehindTheClaim();
         },
         shiftLetGo, [] {}, {"G G", "period ."}, calls({"decide 0020", "act 0020"})},
        {"a letter, then a capital behind the claim, Shift let go in the pause",
         [&] {
             d.tap(XK_space);
             d.tap(XK_x);
             capitalBehindTheClaim();
         },
         shiftLetGo, [] {}, {"x x", "G G", "period ."}, calls({"decide 0020", "act 0020", "decide 0058", "char 78", "hint 0058"})},
        {"Shift held over the claim and the keys behind it",
         [&] {
             d.key(XK_Shift_L, true);
             d.tap(XK_space);
             d.tap(XK_g);
         },
         [] {},
         [&] {
             d.key(XK_Shift_L, false);
             d.tap(XK_period);
         },
         {"G G", "period ."}, calls({"decide 2020", "act 2020"})},
    };
    // On a loaded machine the claimed Space may pass and be owed a BackSpace instead.
    const auto keys = [&] {
        Keys keys = d.client.keys();
        std::erase(keys, "space  ");
        return keys;
    };
    for (const Row& row : rows) {
        d.clear();
        row.typed();
        ASSERT_TRUE(test::waitUntil([&] { return keys().size() >= 2; }, 3000)) << row.name;
        row.duringPause();
        EXPECT_TRUE(test::waitUntil([&] { return keys().size() >= 5 && d.hooks.GetFSMState() != FSM_TYPING; })) << row.name;
        row.afterText();
        Keys expected{"a a", "b b", "c c", "d d"};
        expected.insert(expected.end(), row.keys.begin(), row.keys.end());
        EXPECT_TRUE(test::waitUntil([&] { return keys().size() >= expected.size(); })) << row.name;
        test::serveFor(50);
        EXPECT_EQ(keys(), expected) << row.name;
        EXPECT_EQ(d.sink.calls, row.calls) << row.name;
        EXPECT_FALSE(test::anyKeyDown(d.user.get())) << row.name;
    }
}

// The keys held after a claim reach the target and are reported when they are sent again, each
// with the modifiers down at its own time: a Shift pressed after a letter does not make it a
// capital, and one let go after it does not make it small.
TEST(X11HookReporting, HeldKeysGoWithTheModifiersOfTheirTime) {
    Desk d;
    const uint16_t space = ' ', shiftSpace = vk::ShiftBit | ' ';
    d.claim({space, shiftSpace});
    struct Row {
        const char* name;
        std::function<void()> typed;   // a claimed key, then keys held after it
        std::function<void()> after;   // once those have gone again
        Keys keys;
        Calls calls;
    };
    const Row rows[] = {
        {"Shift pressed after a letter",
         [&] {
             d.tap(XK_space);
             d.tap(XK_x);
             d.key(XK_Shift_L, true);
         },
         [&] {
             d.tap(XK_y);
             d.key(XK_Shift_L, false);
         },
         {"x x", "Y Y"},
         {"decide 0020", "act 0020", "decide 0058", "char 78", "hint 0058", "decide 2059", "char 59", "hint 2059"}},
        {"Shift let go after a letter",
         [&] {
             d.key(XK_Shift_L, true);
             d.tap(XK_space);
             d.tap(XK_x);
             d.key(XK_Shift_L, false);
         },
         [&] { d.tap(XK_y); },
         {"X X", "y y"},
         {"decide 2020", "act 2020", "decide 2058", "char 58", "hint 2058", "decide 0059", "char 79", "hint 0059"}},
    };
    for (const Row& row : rows) {
        d.clear();
        row.typed();
        const auto letters = [&] {
            const Keys keys = d.client.keys();
            return keys.size() - static_cast<size_t>(std::count(keys.begin(), keys.end(), "space  "));
        };
        EXPECT_TRUE(test::waitUntil([&] { return letters() >= 1; }, 3000)) << row.name;
        test::serveFor(50);
        row.after();
        EXPECT_TRUE(test::waitUntil([&] { return letters() >= 2; })) << row.name;
        test::serveFor(50);
        // On a loaded machine the claimed Space may pass and be owed a BackSpace instead.
        Keys keys = d.client.keys();
        std::erase(keys, "space  ");
        EXPECT_EQ(keys, row.keys) << row.name;
        EXPECT_EQ(d.sink.calls, row.calls) << row.name;
        EXPECT_FALSE(test::anyKeyDown(d.user.get())) << row.name;
    }
}

// A program that moves the focus and types at once: each key is decided for the window it went
// to, however little time lies between the focus and the key.
TEST(X11HookReporting, AKeyRightAfterTheFocusMovesIsDecidedForItsWindow) {
    Desk desk;
    XKeyClient other{{"450", "120", "200", "200"}};
    ASSERT_NE(other.window(), 0u);
    Display* user = desk.user.get();
    const KeyCode a = XKeysymToKeycode(user, XK_a);
    for (int round = 0; round < 6; ++round) {
        for (const WindowId window : {desk.client.window(), other.window()}) {
            desk.clear();
            // The focus moves and the key follows in the same flush, as a program types.
            XSetInputFocus(user, window, RevertToParent, CurrentTime);
            XTestFakeKeyEvent(user, a, True, CurrentTime);
            XTestFakeKeyEvent(user, a, False, CurrentTime);
            XFlush(user);
            ASSERT_TRUE(test::waitUntil([&] {
                return std::find(desk.sink.calls.begin(), desk.sink.calls.end(), "hint 0041") != desk.sink.calls.end();
            })) << round;
            EXPECT_EQ(desk.hooks.GetCallingHwnd(), window) << "round " << round;
        }
    }
}

// The window a key is decided for is known without asking the server at every key; each way
// the focus can leave that window ends what is known: another program moves it, or the window
// goes and the focus falls back to the root.
TEST(X11HookReporting, TheFocusKnownBetweenKeysFollowsEveryMove) {
    Desk desk;
    auto other = std::make_unique<XKeyClient>(std::vector<std::string>{"450", "120", "200", "200"});
    ASSERT_NE(other->window(), 0u);
    Display* user = desk.user.get();
    auto decidedFor = [&](WindowId expected, const char* step) {
        desk.clear();
        desk.tap(XK_a);
        ASSERT_TRUE(test::waitUntil([&] {
            return std::find(desk.sink.calls.begin(), desk.sink.calls.end(), "hint 0041") != desk.sink.calls.end();
        })) << step;
        EXPECT_EQ(desk.hooks.GetCallingHwnd(), expected) << step;
    };
    for (const WindowId window : {desk.client.window(), other->window()}) {
        XSetInputFocus(user, window, RevertToParent, CurrentTime);
        XSync(user, False);
        decidedFor(window, "focused");
        decidedFor(window, "focused, a key later");
    }
    // A grab moves no focus.
    ASSERT_EQ(XGrabKeyboard(user, DefaultRootWindow(user), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    XUngrabKeyboard(user, CurrentTime);
    XSync(user, False);
    decidedFor(other->window(), "after another program's grab");
    const WindowId gone = other->window();
    other.reset();
    ASSERT_TRUE(test::waitUntil([&] {
        Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(user, &focus, &revertTo);
        return focus != gone;
    }));
    decidedFor(0, "its window gone");
}
