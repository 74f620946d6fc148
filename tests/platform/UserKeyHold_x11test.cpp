#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <utility>
#include <vector>

#include "platform/x11/OwnKeyEvents.h"
#include "platform/x11/UserKeyHold.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/XkbKeyTable.h"

using namespace tv;

namespace {

XEvent keyEvent(uint8_t keycode, bool press, unsigned long time) {
    XEvent event{};
    event.type = press ? KeyPress : KeyRelease;
    event.xkey.keycode = keycode;
    event.xkey.time = time;
    return event;
}

} // namespace

// The server stamps events in milliseconds, so a key event of ours and one of another program
// that the hold takes can be alike. The records come in the server's order, and ours, sent
// before the hold was taken, came first: the first record alike is ours, the next the held one.
TEST(UserKeyHold, ARecordAlikeOfOursSentBeforeTheHoldIsOurs) {
    X11Connection display = openX11Connection();
    OwnKeyEvents own;
    UserKeyHold hold(display.get(), own);
    constexpr uint8_t shift = 50;
    constexpr unsigned long time = 1000;
    // Our Shift pressed and let go, then another program's press, held, in the same millisecond.
    own.sent(shift, true, false, display.get());
    own.sent(shift, false, false, display.get());
    ASSERT_TRUE(hold.holdCoreKeyboard());
    XEvent held = keyEvent(shift, true, time);
    ASSERT_TRUE(hold.take(held));

    EXPECT_FALSE(hold.tookKey(time, shift, true));
    EXPECT_TRUE(own.takeRecorded(shift, true, false));
    EXPECT_FALSE(hold.tookKey(time, shift, false));
    EXPECT_TRUE(own.takeRecorded(shift, false, false));
    EXPECT_TRUE(hold.tookKey(time, shift, true));
    EXPECT_TRUE(own.empty());
}

// Before a text the hold moves the core keyboard to the XTEST device with a key of its own: that
// key comes to the hold like the keys typed meanwhile, and its records are the hold's too, but it
// alone never reaches the target.
TEST(UserKeyHold, TheKeyThatMovesTheKeyboardNeverReachesTheTarget) {
    X11Connection display = openX11Connection();
    X11Connection target = openX11Connection();
    X11Connection otherProgram = openX11Connection();
    ASSERT_TRUE(display && target && otherProgram);
    Display* t = target.get();
    const Window window = XCreateSimpleWindow(t, DefaultRootWindow(t), 0, 0, 40, 40, 0, 0, 0);
    XSelectInput(t, window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(t, window);
    XEvent mapped;
    XWindowEvent(t, window, StructureNotifyMask, &mapped);
    XSetInputFocus(t, window, RevertToParent, CurrentTime);
    XSync(t, False);

    OwnKeyEvents own;
    UserKeyHold hold(display.get(), own);
    const std::vector<uint8_t> spares = XkbKeyTable::read(display.get()).spareKeycodes();
    ASSERT_FALSE(spares.empty());
    const uint8_t moveKey = spares.back();
    const auto letter = static_cast<uint8_t>(XKeysymToKeycode(display.get(), XK_a));
    ASSERT_TRUE(hold.holdCoreKeyboard());
    hold.switchToXtest(moveKey);
    XSync(display.get(), False);
    XTestFakeKeyEvent(otherProgram.get(), letter, True, CurrentTime);
    XTestFakeKeyEvent(otherProgram.get(), letter, False, CurrentTime);
    XSync(otherProgram.get(), False);
    XSync(display.get(), False);

    struct Seen {
        uint8_t keycode;
        bool press;
        unsigned long time;
    };
    std::vector<Seen> held;
    while (XPending(display.get())) {
        XEvent event;
        XNextEvent(display.get(), &event);
        if (event.type != KeyPress && event.type != KeyRelease) continue;
        held.push_back({static_cast<uint8_t>(event.xkey.keycode), event.type == KeyPress, event.xkey.time});
        EXPECT_TRUE(hold.take(event));
    }
    ASSERT_EQ(held.size(), 4u);
    for (const Seen& key : held) EXPECT_TRUE(hold.tookKey(key.time, key.keycode, key.press)) << int(key.keycode);

    hold.letGo();
    XSync(display.get(), False);
    XSync(t, False);
    std::vector<std::pair<uint8_t, bool>> arrived;
    XEvent event;
    while (XCheckWindowEvent(t, window, KeyPressMask | KeyReleaseMask, &event)) {
        arrived.emplace_back(static_cast<uint8_t>(event.xkey.keycode), event.type == KeyPress);
    }
    const std::vector<std::pair<uint8_t, bool>> expected{{letter, true}, {letter, false}};
    EXPECT_EQ(arrived, expected);
}
