#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>

#include "dialogs/RecorderHost.h"
#include "dialogs/TRecordDlg.h"
#include "platform/SystemClock.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HookBackend.h"
#include "tests/platform/HookRecorders.h"
#include "tests/platform/X11TestSupport.h"
#include "tests/platform/XKeyClient.h"
#include "tests/support/TempDir.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace tv;

namespace {

constexpr WindowId kMain = 0x5000001;

// The recorder on the real keyboard layer and desktop; no tray icon.
struct X11RecorderHost : RecorderHost {
    X11HookBackend& library;
    SystemClock systemClock;
    X11Desktop x11Desktop;
    QMenu menu;

    explicit X11RecorderHost(X11HookBackend& hooks) : library(hooks) {}
    HookLibrary* hooks() override { return &library; }
    Clock& clock() override { return systemClock; }
    Desktop& desktop() override { return x11Desktop; }
    TrayIcon* trayIcon() override { return nullptr; }
    QMenu* recordingTrayMenu() override { return &menu; }
    void trayStopRecording() override {}
    void setZOrderTopmost(QWidget& window) override { window.raise(); }
    void postRestoreTargetFocus() override {}
    void restoreApplication() override {}
};

TEST(KeyRecorderX11, RecordsWhatTheUserTypesIntoAnotherProgram) {
    test::TempDir lockDir;
    test::RecordingHookSink sink;
    X11HookBackend hooks{{}, QString::fromStdString(lockDir.path())};
    ASSERT_EQ(hooks.InitHooksDll(kMain, &sink), 0);
    hooks.InstallKeyboardFilter(1);
    X11Connection user = openX11Connection();
    test::XKeyClient client{{"100", "120", "300", "200"}};
    ASSERT_NE(client.window(), 0u);
    X11RecorderHost host(hooks);

    // Each event 30 ms after the recorder handled the one before: a loaded machine must not
    // bunch them below the recorder's 10 ms.
    auto key = [&](KeySym keysym, bool down, uint16_t reported) {
        XTestFakeKeyEvent(user.get(), XKeysymToKeycode(user.get(), keysym), down, CurrentTime);
        XFlush(user.get());
        EXPECT_TRUE(test::waitUntil([&] { return RecordDlg->Recorder().lastKey() == reported; })) << keysym;
        test::serveFor(30);
    };
    QTimer::singleShot(0, [&] {
        ASSERT_NE(RecordDlg, nullptr);
        key(XK_Shift_L, true, 0x2010);
        key(XK_h, true, 0x2048);
        key(XK_h, false, 0x2048);
        key(XK_Shift_L, false, 0x0010);
        key(XK_i, true, 0x0049);
        key(XK_i, false, 0x0049);
        key(XK_Return, true, 0x000D);
        key(XK_Return, false, 0x000D);
        EXPECT_TRUE(client.waitForKeys(3));
        test::serveFor(50);
        RecordDlg->StopBtnClick();
    });
    EXPECT_EQ(RecordKeystrokes(host), "{@KEYDOWN Shift}h{@KEYUP Shift}i{@KEY Enter}");
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
    const std::vector<std::string> keys = client.keys();
    ASSERT_EQ(keys.size(), 3u) << "the keys went on to the program";
    EXPECT_EQ(keys[0], "H H");
    EXPECT_EQ(keys[1], "i i");
    EXPECT_EQ(keys[2].rfind("Return", 0), 0u);
    EXPECT_TRUE(sink.calls.empty());
}

} // namespace
