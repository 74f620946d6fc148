// The next-key capture with the real keyboard layer, the keys sent by xdotool as plain XTest:
// keys pressed together come up in the order they went down.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include "platform/InstalledService.h"
#include "platform/x11/X11HookBackend.h"
#include "store/ui/TNextKeyDlg.h"
#include "tests/platform/HookRecorders.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

constexpr WindowId kMain = 0x5000001;

TEST(NextKeyOnX11, KeysSentTogetherComeAsOneShortcut) {
    TempDir lockDir;
    RecordingHookSink sink;
    X11HookBackend hooks{{}, QString::fromStdString(lockDir.path())};
    ASSERT_EQ(hooks.InitHooksDll(kMain, &sink), 0);
    hooks.InstallKeyboardFilter(1);
    hooks.SetFSMState(FSM_OWNWINDOW);
    InstalledService<HookLibrary> installed{hooks};
    const struct {
        const char* keys;
        TShortCut shortcut;
    } cases[] = {{"ctrl+alt+h", scCtrl | scAlt | 'H'}, {"shift+F5", scShift | 0x74}, {"Control_L", 0}, {"q", 'Q'}};
    for (const auto& c : cases) {
        bool stillOpen = false;
        whenModalShows("Next Key Typed", [&](QWidget* dialog) {
            EXPECT_EQ(runProcess("/usr/bin/xdotool", {"key", c.keys}, {}).exitCode, 0);
            if (c.shortcut != 0) return;
            // A modifier alone leaves the capture waiting.
            for (int i = 0; i < 30; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            stillOpen = dialog->isVisible();
            closeWindow(dialog);
        });
        EXPECT_EQ(GetNextKeyTyped(), c.shortcut) << c.keys;
        if (c.shortcut == 0) EXPECT_TRUE(stillOpen) << c.keys;
    }
}

} // namespace
} // namespace tv::test
