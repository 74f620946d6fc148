// The X11 window system, alone and under tv_screen, over a client window of its own on a real
// (virtual) display.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "platform/InstalledService.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11WindowSystem.h"
#include "tests/platform/XKeyClient.h"
#include "tests/scripting/RecordingTclHosts.h"

namespace tv::test {
namespace {

// Each test owns a window system, a desktop and one client window, and topLevelWindows lists the
// top window first, as the stacking checks assume.
class X11ScreenTest : public ::testing::Test {
protected:
    X11WindowSystem windows;
    X11Desktop desktop;
    XKeyClient client;

    std::string windowText(WindowId window) { return windows.windowText(window); }
};

TEST_F(X11ScreenTest, FindsReadsRenamesAndRaisesAClientWindow) {
    ASSERT_NE(client.window(), 0u);
    // A second client at its own geometry, made after the first, so it starts above it.
    XKeyClient other({"300", "300", "100", "100"});
    ASSERT_NE(other.window(), 0u);
    std::vector<WindowId> all = windows.topLevelWindows();
    // Exactly two windows means the display holds only these two clients.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.front(), other.window());   // made last, so on top

    // Class and title differ only in case, so the findwindow checks below exercise
    // case-insensitive matching of both.
    EXPECT_EQ(windows.className(client.window()), "Xkeyclient");
    EXPECT_EQ(windowText(client.window()), "xkeyclient");
    EXPECT_TRUE(windows.setWindowText(client.window(), "Caf\xC3\xA9 mine"));
    EXPECT_EQ(windowText(client.window()), "Caf\xC3\xA9 mine");
    // raiseWindow reports success and moves the client to the front of the top-level order.
    EXPECT_TRUE(windows.raiseWindow(client.window()));
    all = windows.topLevelWindows();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), client.window());
}

TEST_F(X11ScreenTest, ABadIdFailsAndTheProcessGoesOn) {
    // An id that matches no client window; each call reports failure through nullopt, an empty
    // string or false instead of ending the process.
    const WindowId bad = 0x7ffffff0;
    EXPECT_EQ(windows.className(bad), std::nullopt);
    EXPECT_EQ(windowText(bad), "");
    EXPECT_FALSE(windows.setWindowText(bad, "x"));
    EXPECT_FALSE(windows.raiseWindow(bad));
    EXPECT_EQ(windows.className(client.window()), "Xkeyclient");   // still connected
}

TEST_F(X11ScreenTest, TvScreenDrivesTheClientWindow) {
    ASSERT_NE(client.window(), 0u);
    // Both services stay installed for the whole test, so tv_screen drives the X11
    // implementations.
    InstalledService<WindowSystem> installedWindows(windows);
    InstalledService<Desktop> installedDesktop(desktop);
    TempDir programFolder, configFolder;
    RecordingWindowHost host;
    RecordingEntryHost entries;
    const auto tcl = startTcl(programFolder, configFolder, host, entries);
    ASSERT_TRUE(tcl->HasInterpreter());
    // Flattens each outcome to "code result" for simple string comparison.
    const auto run = [&](const std::string& script) {
        const Outcome outcome = runScript(*tcl, script);
        return std::to_string(outcome.code) + " " + outcome.result;
    };
    const std::string id = std::to_string(client.window());
    EXPECT_EQ(run("tv_screen findwindow xkeyCLIENT"), "0 " + id);
    EXPECT_EQ(run("tv_screen findwindow Xkeyclient xkeyclient"), "0 " + id);
    EXPECT_EQ(run("tv_screen classname " + id), "0 Xkeyclient");
    EXPECT_EQ(run("tv_screen windowtext " + id + " renamed"), "0 renamed");
    EXPECT_EQ(run("tv_screen findwindow Xkeyclient renamed"), "0 " + id);
    EXPECT_EQ(run("tv_screen getthreadid " + id), "0 " + std::to_string(client.pid()));
    EXPECT_EQ(run("tv_screen setwindowtop " + id), "0 ");
    // The same id as in the bad-id test, written in decimal.
    EXPECT_EQ(run("tv_screen classname 2147483632"), "1 unable to get class name (bad handle?)");
    EXPECT_EQ(run("tv_screen windowtext 2147483632 x"), "1 unable to set window text (bad handle?)");
    // The connection still answers after both errors.
    EXPECT_EQ(run("tv_screen classname " + id), "0 Xkeyclient");
}

} // namespace
} // namespace tv::test
