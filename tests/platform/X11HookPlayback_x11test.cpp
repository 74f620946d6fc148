#include <gtest/gtest.h>

#include <thread>

#include "HookRecorders.h"
#include "X11TestSupport.h"
#include "XKeyClient.h"
#include "platform/x11/X11HookBackend.h"
#include "tests/support/Cp1252Letters.h"
#include "tests/support/TempDir.h"
#include "UserKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace tv;
using tv::test::XKeyClient;
using Keys = std::vector<std::string>;

namespace {

constexpr WindowId kMain = 0x5000001;

std::string bytes(const char* data, size_t size) { return std::string(data, size); }

// The owning backend with its filter installed and the client focused, in the state the typing
// driver sets before it hands a text over.
struct Player {
    test::TempDir lockDir;
    test::RecordingHookSink sink;
    X11HookBackend hooks{{}, QString::fromStdString(lockDir.path())};
    X11Connection observer = openX11Connection();
    XKeyClient client;

    Player() {
        EXPECT_EQ(hooks.InitHooksDll(kMain, &sink), 0);
        hooks.InstallKeyboardFilter(1);
        hooks.SetFSMState(FSM_ABOUTTOINSERT);
        EXPECT_NE(client.window(), 0u);
    }
    bool played(int timeoutMs = 3000) {
        return test::waitUntil([&] { return hooks.WaitingForInsertDone() == 0 && hooks.GetFSMState() != FSM_TYPING; }, timeoutMs);
    }
    Keys typed(const std::string& text, size_t expected, WindowId target = 0) {
        client.clear();
        hooks.DisplayText(text, target);
        EXPECT_TRUE(played());
        // The player's last round trip means the events are out; a dropped text sends none.
        client.waitForKeys(expected, expected ? 2000 : 100);
        return client.keys();
    }
};

// Whether another program could take the user's keyboard now: not while a text holds it.
bool keyboardFree(Display* display, int device) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_KeyPress);
    XIEventMask mask{device, sizeof bits, bits};
    const bool free = XIGrabDevice(display, device, DefaultRootWindow(display), CurrentTime, None, XIGrabModeAsync,
                                   XIGrabModeAsync, False, &mask) == GrabSuccess;
    if (free) XIUngrabDevice(display, device, CurrentTime);
    XSync(display, False);
    return free;
}

// The keysym names of the keys, joined: "abc" for a, b and c.
std::string letters(const Keys& keys) {
    std::string typed;
    for (const std::string& key : keys) typed += key.substr(0, key.find(' '));
    return typed;
}

} // namespace

TEST(X11HookPlayback, KeysAndCharactersArriveAsTheyWere) {
    Player p;
    struct Row { const char* name; std::string text; Keys keys; uint32_t autoKeys; };
    const Row rows[] = {
        {"letters and a return code", "ab\x01\x01\x0E", {"a a", "b b", "Return \\x0d"}, 3},
        {"capitals and shifted signs", "Hi!", {"H H", "i i", "exclam !"}, 3},
        {"shift held over h", bytes("\x01\x24\x01" "h" "\x01\x26\x01\0", 8), {"H H"}, 2},
        {"cr lf is one return, tab, backspace", "a\r\nb\t\b", {"a a", "Return \\x0d", "b b", "Tab \\x09", "BackSpace \\x08"}, 5},
        {"tap with ctrl", "\x01\x41\x42", {"a \\x01"}, 1},
        {"characters without a key", "caf\xE9 \x80", {"c c", "a a", "f f", "eacute \xC3\xA9", "space  ", "U20AC \xE2\x82\xAC"}, 6},
        {"capitals without a key", "\xC9\xC7\xD1\x8A", {"Eacute \xC3\x89", "Ccedilla \xC3\x87", "Ntilde \xC3\x91", "U0160 \xC5\xA0"}, 4},
        {"a key-down code left held is released", "\x01\x24\x01" "ab", {"A A", "B B"}, 3},
    };
    Display* display = p.observer.get();
    const std::vector<KeySym> keymap = test::coreKeymap(display);
    for (const Row& row : rows) {
        p.hooks.ResetKeyCount();
        EXPECT_EQ(p.typed(row.text, row.keys.size()), row.keys) << row.name;
        EXPECT_EQ(p.hooks.GetAutoKeyCount(), row.autoKeys) << row.name;
        EXPECT_EQ(p.hooks.GetFSMState(), FSM_ABOUTTOINSERT) << row.name;
        EXPECT_FALSE(test::anyKeyDown(display)) << row.name;
    }
    // The bindings for characters without a key go again once the text has settled.
    EXPECT_TRUE(test::waitUntil([&] { return test::coreKeymap(display) == keymap; }, 2000));
    EXPECT_TRUE(p.sink.calls.empty());   // the player's keys are not the user's
}

// Every letter of cp1252, capitals included, whether the layout has a key for it or not; more of
// them than there are spare keycodes, so spares are bound again within the text.
TEST(X11HookPlayback, EveryLetterArrivesOnTheUsAndTheGermanLayout) {
    const std::string letters = test::cp1252Letters(), expected = test::utf8Of(letters);
    for (const char* layout : {"us", "de"}) {
        test::LayoutGuard guard(layout);
        ASSERT_TRUE(guard.ok());
        Player p;
        const std::vector<KeySym> keymap = test::coreKeymap(p.observer.get());
        p.client.clear();
        p.hooks.DisplayText(letters, 0);
        EXPECT_TRUE(p.played(15000)) << layout;
        EXPECT_TRUE(p.client.waitForText(expected)) << layout;
        EXPECT_EQ(p.client.typedText(), expected) << layout;
        EXPECT_FALSE(test::anyKeyDown(p.observer.get())) << layout;
        EXPECT_TRUE(test::waitUntil([&] { return test::coreKeymap(p.observer.get()) == keymap; }, 2000)) << layout;
    }
}

TEST(X11HookPlayback, CapsLockDoesNotChangeTheCase) {
    Player p;
    Display* display = p.observer.get();
    const KeyCode caps = XKeysymToKeycode(display, XK_Caps_Lock);
    auto toggleCaps = [&] {
        XTestFakeKeyEvent(display, caps, True, CurrentTime);
        XTestFakeKeyEvent(display, caps, False, CurrentTime);
        XSync(display, False);
    };
    toggleCaps();
    EXPECT_EQ(p.typed("aB1", 3), (Keys{"a a", "B B", "1 1"}));
    toggleCaps();
}

TEST(X11HookPlayback, FollowsAChangeOfLayout) {
    Player p;
    EXPECT_EQ(p.typed("zy", 2), (Keys{"z z", "y y"}));
    test::LayoutGuard german("de");
    ASSERT_TRUE(german.ok());
    EXPECT_EQ(p.typed("zy@\xE4", 4), (Keys{"z z", "y y", "at @", "adiaeresis \xC3\xA4"}));
}

TEST(X11HookPlayback, AbortStopsTheTextWithNoKeyLeftDown) {
    Player p;
    p.hooks.SetPause(20, 1);   // 20 ms after every key: slow enough to stop midway
    p.hooks.DisplayText("\x01\x24\x01" "abcdefghijklmnopqrstuvwxyz", 0);
    ASSERT_TRUE(p.client.waitForKeys(3));
    EXPECT_NE(p.hooks.WaitingForInsertDone(), 0);
    EXPECT_EQ(p.hooks.GetFSMState(), FSM_TYPING);
    p.hooks.AbortDisplayText(1);
    EXPECT_TRUE(p.played());
    const size_t arrived = p.client.keys().size();
    EXPECT_LT(arrived, 10u);
    EXPECT_FALSE(test::anyKeyDown(p.observer.get()));
    EXPECT_TRUE(keyboardFree(p.observer.get(), test::UserKeyboard().deviceId())) << "the user's keyboard is free again";
    test::serveFor(60);
    EXPECT_EQ(p.client.keys().size(), arrived);
    EXPECT_EQ(p.client.keys().front(), "A A");
}

TEST(X11HookPlayback, TextsFromTwoThreadsLandWhole) {
    Player p;
    p.hooks.SetPause(1, 1);
    const std::string first(20, 'a'), second(20, 'b');
    std::thread one([&] { p.hooks.DisplayText(first, 0); });
    std::thread two([&] { p.hooks.DisplayText(second, 0); });
    one.join();
    two.join();
    ASSERT_TRUE(p.client.waitForKeys(40));
    std::string typed;
    for (const std::string& key : p.client.keys()) typed += key.substr(0, 1);
    EXPECT_TRUE(typed == first + second || typed == second + first) << typed;
}

TEST(X11HookPlayback, SafeModeDropsATextForAWindowThatIsGone) {
    Player p;
    const WindowId gone = 0x7FFFFF0;
    EXPECT_EQ(p.typed("a", 0, gone), Keys{});
    p.hooks.EnableSafeMode(false);
    EXPECT_EQ(p.typed("b", 1, gone), Keys{"b b"});
    EXPECT_EQ(p.typed("c", 1, p.client.window()), Keys{"c c"});
}

// The user's keys typed while a text plays reach the target after it, in order; the keyboard
// is the user's again when the text ends, or when it has been held for two seconds.
TEST(X11HookPlayback, TheUsersKeysWaitForTheText) {
    Player p;
    test::UserKeyboard user;
    ASSERT_TRUE(user.ok());
    p.hooks.SetFSMState(FSM_OWNWINDOW);   // the user's keys pass without a question
    Display* display = p.observer.get();
    EXPECT_TRUE(keyboardFree(display, user.deviceId()));

    p.hooks.SetPause(150, 3);
    p.hooks.DisplayText("abcdefg", 0);
    ASSERT_TRUE(p.client.waitForKeys(1));
    EXPECT_FALSE(keyboardFree(display, user.deviceId())) << "held while the text plays";
    user.type("xyz", 10);
    EXPECT_TRUE(p.played());
    ASSERT_TRUE(p.client.waitForKeys(10));
    EXPECT_EQ(letters(p.client.keys()), "abcdefgxyz");
    EXPECT_TRUE(keyboardFree(display, user.deviceId())) << "free at the text's end";

    p.client.clear();
    p.hooks.SetPause(2600, 1);
    p.hooks.DisplayText("ab", 0);
    ASSERT_TRUE(p.client.waitForKeys(1));
    user.type("q", 0);
    QElapsedTimer held;
    held.start();
    ASSERT_TRUE(p.client.waitForKeys(2, 2500)) << "the hold ends within two seconds";
    EXPECT_LT(held.elapsed(), 2200);
    EXPECT_TRUE(keyboardFree(display, user.deviceId()));
    EXPECT_TRUE(p.played());
    ASSERT_TRUE(p.client.waitForKeys(3));
    EXPECT_EQ(letters(p.client.keys()), "aqb");
    EXPECT_FALSE(test::anyKeyDown(display));
}

// A text that types the key the user still holds (the trigger Space): the server takes a
// second press of a key that is down for none, so the player lets it up first.
TEST(X11HookPlayback, AKeyTheUserHoldsIsTypedToo) {
    Player p;
    test::UserKeyboard user;
    ASSERT_TRUE(user.ok());
    p.hooks.SetFSMState(FSM_OWNWINDOW);
    user.press(' ');
    ASSERT_TRUE(p.client.waitForKeys(1));
    p.client.clear();
    p.hooks.DisplayText("a b ", 0);
    EXPECT_TRUE(p.played());
    user.release(' ');
    p.client.waitForKeys(4, 1000);
    test::serveFor(100);
    EXPECT_EQ(p.client.keys(), (Keys{"a a", "space  ", "b b", "space  "}));
    EXPECT_FALSE(test::anyKeyDown(p.observer.get()));
}
