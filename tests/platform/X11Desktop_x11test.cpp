#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <memory>

#include "X11TestSupport.h"
#include "XKeyClient.h"
#include "platform/VirtualKeys.h"
#include "platform/x11/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace tv;
using tv::test::XKeyClient;

namespace {

void tapKeysym(Display* display, KeySym keysym, bool press) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), press, CurrentTime);
    XSync(display, False);
}

} // namespace

TEST(X11Desktop, KnowsTheClientsWindowsAndBringsOneToTheFront) {
    X11Desktop desktop;
    auto first = std::make_unique<XKeyClient>(std::vector<std::string>{"40", "60", "320", "200"});
    XKeyClient second({"500", "300", "200", "100"});
    ASSERT_NE(first->window(), 0u);
    ASSERT_NE(second.window(), 0u);
    EXPECT_EQ(desktop.foregroundWindow(), second.window());   // the last one took the focus
    EXPECT_EQ(desktop.focusWindow(), second.window());
    EXPECT_TRUE(desktop.windowExists(first->window()));
    EXPECT_EQ(desktop.windowProcessId(first->window()), static_cast<uint32_t>(first->pid()));
    EXPECT_EQ(desktop.windowRect(first->window()), (WindowRect{40, 60, 360, 260}));
    EXPECT_EQ(desktop.windowRect(second.window()), (WindowRect{500, 300, 700, 400}));

    EXPECT_TRUE(desktop.activate(first->window()));
    EXPECT_EQ(desktop.foregroundWindow(), first->window());
    EXPECT_EQ(desktop.focusWindow(), first->window());
    EXPECT_TRUE(desktop.setFocus(second.window()));
    EXPECT_EQ(desktop.focusWindow(), second.window());

    const WindowId gone = first->window();
    first.reset();
    ASSERT_TRUE(test::waitUntil([&] { return !desktop.windowExists(gone); }));
    EXPECT_EQ(desktop.windowRect(gone), WindowRect{});
    EXPECT_EQ(desktop.windowProcessId(gone), 0u);
    EXPECT_FALSE(desktop.activate(gone));
    EXPECT_FALSE(desktop.windowExists(0));
}

TEST(X11Desktop, TheFocusCountsAsItsManagedTopLevelWindow) {
    X11Desktop desktop;
    X11Connection connection = openX11Connection();
    Display* d = connection.get();
    // A frame as a window manager makes it, the client window in it (with WM_STATE), and a
    // widget of the client's inside that.
    const Window frame = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 300, 200, 0, 0, 0);
    const Window managed = XCreateSimpleWindow(d, frame, 0, 20, 300, 180, 0, 0, 0);
    const Window widget = XCreateSimpleWindow(d, managed, 5, 5, 50, 20, 0, 0, 0);
    const long state[2] = {1, 0};
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    XChangeProperty(d, managed, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(state), 2);
    XMapWindow(d, widget);
    XMapWindow(d, managed);
    XMapWindow(d, frame);
    XSync(d, False);
    ASSERT_TRUE(test::waitUntil([&] {
        XSetInputFocus(d, widget, RevertToParent, CurrentTime);
        XSync(d, False);
        return desktop.focusWindow() != 0;
    }));
    EXPECT_EQ(desktop.focusWindow(), managed);
    EXPECT_EQ(desktop.windowRect(managed), (WindowRect{10, 30, 310, 210}));
    // Without WM_STATE anywhere the child of the root stands for it.
    XDeleteProperty(d, managed, wmState);
    XSync(d, False);
    EXPECT_EQ(desktop.focusWindow(), frame);
    XDestroyWindow(d, frame);
    XSync(d, False);
}

TEST(X11Desktop, KeyStateScreenAndSystem) {
    X11Desktop desktop;
    X11Connection keyboard = openX11Connection();
    ASSERT_TRUE(keyboard);
    EXPECT_FALSE(desktop.isKeyDown(vk::Shift));
    tapKeysym(keyboard.get(), XK_Shift_R, true);
    EXPECT_TRUE(desktop.isKeyDown(vk::Shift));
    EXPECT_FALSE(desktop.isKeyDown(vk::Control));
    tapKeysym(keyboard.get(), XK_Shift_R, false);
    EXPECT_FALSE(desktop.isKeyDown(vk::Shift));

    const bool capsBefore = desktop.isKeyToggled(vk::Capital);
    tapKeysym(keyboard.get(), XK_Caps_Lock, true);
    tapKeysym(keyboard.get(), XK_Caps_Lock, false);
    EXPECT_NE(desktop.isKeyToggled(vk::Capital), capsBefore);
    tapKeysym(keyboard.get(), XK_Caps_Lock, true);
    tapKeysym(keyboard.get(), XK_Caps_Lock, false);
    EXPECT_EQ(desktop.isKeyToggled(vk::Capital), capsBefore);
    EXPECT_FALSE(desktop.isKeyToggled('A'));

    EXPECT_EQ(desktop.screenSize(), (ScreenSize{1280, 1024}));
    struct utsname names {};
    uname(&names);
    const SystemVersion version = desktop.systemVersion();
    EXPECT_EQ(version.text, std::string(names.sysname) + " " + names.release);
    EXPECT_GT(version.major, 0);
    EXPECT_EQ(version.family, SystemFamily::Linux);
    desktop.beep(0x30);
}

TEST(X11Desktop, AsksAWindowManagerThatTakesActivationRequests) {
    XKeyClient client;
    ASSERT_NE(client.window(), 0u);
    // A stand-in window manager: it announces _NET_ACTIVE_WINDOW and receives the requests.
    X11Connection manager = openX11Connection();
    Display* wm = manager.get();
    const Window root = DefaultRootWindow(wm);
    const Window check = XCreateSimpleWindow(wm, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom active = XInternAtom(wm, "_NET_ACTIVE_WINDOW", False);
    XChangeProperty(wm, root, XInternAtom(wm, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
    XChangeProperty(wm, root, XInternAtom(wm, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&active), 1);
    const Window shown = 0x1234567;
    XChangeProperty(wm, root, active, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&shown), 1);
    XSelectInput(wm, root, SubstructureRedirectMask);
    XSync(wm, False);

    X11Desktop desktop;
    EXPECT_EQ(desktop.foregroundWindow(), shown);   // the manager's word, not the focus
    EXPECT_TRUE(desktop.activate(client.window()));
    XEvent request{};
    bool received = false;
    for (int i = 0; i < 100 && !received; ++i) {
        received = XCheckTypedEvent(wm, ClientMessage, &request);
        if (!received) usleep(10000);
    }
    ASSERT_TRUE(received);
    EXPECT_EQ(request.xclient.message_type, active);
    EXPECT_EQ(request.xclient.window, client.window());
    EXPECT_EQ(request.xclient.data.l[0], 2);

    // Once the manager is gone, its stale properties count for nothing.
    XDestroyWindow(wm, check);
    XSync(wm, False);
    EXPECT_EQ(desktop.foregroundWindow(), client.window());
    XDeleteProperty(wm, root, XInternAtom(wm, "_NET_SUPPORTING_WM_CHECK", False));
    XDeleteProperty(wm, root, XInternAtom(wm, "_NET_SUPPORTED", False));
    XDeleteProperty(wm, root, active);
    XSync(wm, False);
}
