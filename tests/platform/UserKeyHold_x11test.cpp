#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "platform/x11/OwnKeyEvents.h"
#include "platform/x11/UserKeyHold.h"
#include "platform/x11/X11Connection.h"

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
