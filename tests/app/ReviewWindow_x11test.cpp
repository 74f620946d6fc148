// The review window on a real display under a window manager: it asks for no close box, and a
// close that comes all the same (openbox keeps its close box; a task bar may send one too) is
// Cancel with its question, after which the target's keywords expand again.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/x11/X11Connection.h"
#include "tests/app/SessionFixture.h"
#include "tests/support/Process.h"
#include "tests/support/WindowLayout.h"
#include "tests/support/WindowManager.h"
// Xlib's macros clash with Qt's names: after every Qt header.
#include "tests/platform/X11TestSupport.h"

namespace tv::test {
namespace {

// The functions the window asks the manager for (the Motif hints' second word): Qt sets them from
// the window's border icons.
unsigned long askedFunctions(WId window) {
    const std::string hints = runProcess("/usr/bin/xprop", {"-id", std::to_string(window), "_MOTIF_WM_HINTS"}, {}).out;
    const size_t comma = hints.find(", ");
    return comma == std::string::npos ? 0 : std::stoul(hints.substr(comma + 2), nullptr, 16);
}

// The close request a window manager sends for its close box.
void sendClose(WId window) {
    const X11Connection x = openX11Connection();
    ASSERT_TRUE(x);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.get(), window, False, NoEventMask, &event);
    XSync(x.get(), False);
}

class ReviewWindowOnX11 : public SessionTest {
protected:
    WindowManager manager;
};

TEST_F(ReviewWindowOnX11, AsksForNoCloseBoxAndACloseAsksCancelsQuestion) {
    ASSERT_TRUE(manager.running());
    answers = {"next Bob"};
    startSessions({{"dear", "Dear {@INPUT Name},", kDearShortcut}, {"sig", "Best regards"}});
    typeEntry();
    ASSERT_NE(review(), nullptr);
    const WId window = review()->winId();
    // Maximize (16) with moving and sizing, no close (32) and no minimize (8). Openbox draws its
    // buttons all the same, so its close box ends up in the question below.
    constexpr unsigned long kMove = 4, kResize = 2, kMaximize = 16;
    EXPECT_EQ(askedFunctions(window), kMove | kResize | kMaximize);
    SaveWindowShot(*review(), "review-window-openbox");

    boxes.answer(mrNo);
    sendClose(window);
    ASSERT_TRUE(waitUntil([&] { return boxes.requests().size() == 1; }));
    EXPECT_EQ(boxes.shownTexts(), QStringList{"Abort input.     \nAre you sure?"});
    serveFor(100);
    ASSERT_NE(review(), nullptr) << "No keeps the session";
    EXPECT_TRUE(review()->isVisible());

    boxes.answer(mrYes);
    sendClose(window);
    ASSERT_TRUE(waitUntil([&] { return review() == nullptr; }));
    finish();
    EXPECT_EQ(form->startTypings, 0);
    EXPECT_TRUE(calls("DisplayText").empty());
    EXPECT_EQ(memoText(), "");
    EXPECT_TRUE(form->KeywordEdit->text().isEmpty());
    EXPECT_FALSE(form->Activation().InputFieldMode());
    EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING);
    hooks.typeText("sig ");
    serveFor(100);
    finish();
    EXPECT_EQ(targetText(), "Best regards ");
}

} // namespace
} // namespace tv::test
