/*
 * Drives the keystroke recorder over a simulated desktop: a FakeRecorderHost hands the recorder
 * fake hooks, clock, desktop and tray icon and counts the restores and focus requests it receives.
 * RecordKeystrokes runs the recorder's event loop and returns the macro text, while each test's
 * actions run from a zero-delay timer once the global RecordDlg exists. Simulated keys pass
 * through the hook backend, so they both reach the focused window and are recorded. Each test
 * checks that after Stop, Cancel or an error the hook state, the global pointer and the tray's
 * menu and handlers return to the main window's.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "dialogs/RecorderHost.h"
#include "dialogs/TRecordDlg.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/RecordingTrayIconBackend.h"
#include "platform/SimHookBackend.h"
#include "platform/TrayIcon.h"
#include "platform/VirtualKeys.h"
#include "tests/platform/HookRecorders.h"
#include "tests/support/RecordingDialogPresenter.h"

using namespace tv;

namespace {

constexpr WindowId kMain = 1;
constexpr WindowId kTarget = 10;
constexpr WindowId kOther = 11;

// The main window's side as the recorder sees it, over the simulated desktop.
struct FakeRecorderHost : RecorderHost {
    SimHookBackend* hookLibrary;
    FakeClock& fakeClock;
    FakeDesktop& fakeDesktop;
    TrayIcon* tray;
    QMenu menu2;
    // Counts calls to restoreApplication, made once for each finished Stop.
    int restores = 0;
    int focusPosts = 0;
    // Each window that the recorder asks to keep on top, in call order.
    std::vector<QWidget*> topmost;
    // When set, the z-order request throws, so cleanup after an error can be tested.
    bool throwOnZOrder = false;

    FakeRecorderHost(SimHookBackend* hooks, FakeClock& clock, FakeDesktop& desktop, TrayIcon* tray)
        : hookLibrary(hooks), fakeClock(clock), fakeDesktop(desktop), tray(tray) {}

    HookLibrary* hooks() override { return hookLibrary; }
    Clock& clock() override { return fakeClock; }
    Desktop& desktop() override { return fakeDesktop; }
    TrayIcon* trayIcon() override { return tray; }
    QMenu* recordingTrayMenu() override { return &menu2; }
    void trayStopRecording() override {
        // Stops through the recorder's own Stop handler, if a recording is running.
        if (RecordDlg) RecordDlg->StopBtnClick();
    }
    void setZOrderTopmost(QWidget& window) override {
        if (throwOnZOrder) throw std::runtime_error("no z-order");
        topmost.push_back(&window);
    }
    void postRestoreTargetFocus() override { ++focusPosts; }
    void restoreApplication() override { ++restores; }
};

class RecordDlgTest : public ::testing::Test {
protected:
    SimWorld world;
    // The clock starts at 100000 ms and is only moved by key().
    FakeClock clock{100000};
    SimHookBackend hooks{world, clock};
    FakeDesktop desktop{world};
    test::RecordingHookSink sink;
    // Owned by tray through the unique_ptr below; the raw pointer is kept to report activations,
    // and it must be declared before tray for the initialisation order.
    RecordingTrayIconBackend* trayArea = new RecordingTrayIconBackend;
    TrayIcon tray{std::unique_ptr<TrayIconBackend>(trayArea)};
    QMenu mainMenu;
    int mainClicks = 0;
    FakeRecorderHost host{&hooks, clock, desktop, &tray};
    test::RecordingDialogPresenter boxes;

    RecordDlgTest() {
        world.addWindow(SimWindow(kMain));
        world.addWindow(SimWindow(kTarget));
        world.addWindow(SimWindow(kOther));
        world.setFocus(kTarget);
        // The hooks must be installed, with 0 for success, before the keyboard filter and the
        // state are set.
        EXPECT_EQ(hooks.InitHooksDll(kMain, &sink), 0);
        hooks.InstallKeyboardFilter(1);
        // Recording is expected to start from this state and return to it.
        hooks.SetFSMState(FSM_OWNWINDOW);
        // A screen 1600 wide puts the recorder's top-right corner at x = 1599.
        desktop.setScreenSize({1600, 900});
        tray.setMenu(&mainMenu);
        // A click adds 1 and a double click 10, so mainClicks shows which handlers ran and how
        // often.
        tray.OnClick = [this] { ++mainClicks; };
        tray.OnDblClick = [this] { mainClicks += 10; };
        tray.setEnabled(true);
    }

    // Runs a recording; during runs inside it once the recorder has shown.
    std::string record(const std::function<void(TRecordDlg&)>& during) {
        // The recorder is shown within RecordKeystrokes' event loop, and this timer runs in that
        // loop after the show, when RecordDlg is set.
        QTimer::singleShot(0, [&] {
            ASSERT_NE(RecordDlg, nullptr);
            during(*RecordDlg);
        });
        return RecordKeystrokes(host);
    }

    // The user at the keyboard, 30 ms after the last event.
    void key(uint16_t shortcut, bool down) {
        // Each event comes 30 ms after the previous one on the fake clock.
        clock.advance(30);
        if (down) {
            hooks.pressKey(shortcut);
        } else {
            hooks.releaseKey(shortcut);
        }
    }
    void tap(uint16_t shortcut) {
        key(shortcut, true);
        key(shortcut, false);
    }
    void typeCapitalHiEnter() {
        key(vk::Shift, true);
        tap('H');
        key(vk::Shift, false);
        tap('I');
        tap(vk::Return);
    }
};

TEST_F(RecordDlgTest, RecordsTheUsersKeysUntilStop) {
    const std::string text = record([&](TRecordDlg& dialog) {
        EXPECT_EQ(hooks.GetFSMState(), FSM_RECORDING);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Recording Keystrokes"));
        EXPECT_EQ(dialog.size(), QSize(262, 33));
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(dialog.StopBtn->isDefault());
        // The frame is placed at the screen's top-right corner.
        EXPECT_EQ(dialog.frameGeometry().topRight(), QPoint(1599, 0));
        EXPECT_EQ(host.topmost, std::vector<QWidget*>{&dialog});
        // The recorder asks once for focus to return to the target window.
        EXPECT_EQ(host.focusPosts, 1);
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("0 Keys"));
        // During recording the tray shows the recorder's menu.
        EXPECT_EQ(tray.menu(), &host.menu2);
        typeCapitalHiEnter();
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("5 Keys"));
        dialog.StopBtn->click();
    });
    EXPECT_EQ(text, "{@KEYDOWN Shift}h{@KEYUP Shift}i{@KEY Enter}");
    // The keys reached the focused window as typed, with Return as CR LF.
    EXPECT_EQ(world.windowText(kTarget), "Hi\r\n") << "the keys went on to the target";
    EXPECT_EQ(host.restores, 1);
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
    EXPECT_EQ(RecordDlg, nullptr);
    EXPECT_EQ(tray.menu(), &mainMenu);
    tray.click();
    EXPECT_EQ(mainClicks, 1) << "the main window's handlers are back";
    // No key reached the sink installed for the main window.
    EXPECT_TRUE(sink.calls.empty()) << "no key reached the main window's watch";
}

TEST_F(RecordDlgTest, AWindowSwitchBecomesAPause) {
    const std::string text = record([&](TRecordDlg& dialog) {
        tap('A');
        // Moving focus to another window between keys is recorded as {@PAUSE}.
        world.setFocus(kOther);
        tap('B');
        dialog.StopBtnClick();
    });
    EXPECT_EQ(text, "a{@PAUSE}b");
}

TEST_F(RecordDlgTest, TheTrayIconStopsTheRecording) {
    const std::string clicked = record([&](TRecordDlg&) {
        tap('A');
        // A tray click stops the recording rather than reaching the main handler.
        trayArea->report(TrayActivation::Trigger);
    });
    EXPECT_EQ(clicked, "a");

    // Qt reports a double click as a click, then the double click: one Stop's text.
    const std::string doubleClicked = record([&](TRecordDlg&) {
        tap('B');
        trayArea->report(TrayActivation::Trigger);
        // The double click after the stopping click adds nothing to the text.
        trayArea->report(TrayActivation::DoubleClick);
    });
    EXPECT_EQ(doubleClicked, "b");
    // One restore for each of the two recordings.
    EXPECT_EQ(host.restores, 2);
    EXPECT_EQ(mainClicks, 0);
    trayArea->report(TrayActivation::DoubleClick);
    // Both handlers run once, 1 + 10 = 11.
    EXPECT_EQ(mainClicks, 11) << "afterwards the main window's handlers answer again";
}

TEST_F(RecordDlgTest, CancelWithoutKeysEndsUnasked) {
    EXPECT_EQ(record([](TRecordDlg& dialog) { dialog.CancelBtn->click(); }), "");
    EXPECT_TRUE(boxes.requests().empty());
    // Cancel does not restore the application.
    EXPECT_EQ(host.restores, 0);
    // The close box is Cancel.
    EXPECT_EQ(record([](TRecordDlg& dialog) { dialog.close(); }), "");
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
}

TEST_F(RecordDlgTest, CancelWithKeysAsksFirst) {
    bool hiddenWhileAsked = false;
    // The first box answers No after typing a key while it is open; the second answers Yes.
    boxes.answerWith([&](const DialogRequest&) {
        hiddenWhileAsked = RecordDlg && !RecordDlg->isVisible();
        tap('X');   // the answer's own key
        return DialogAnswer{mrNo, {}};
    });
    boxes.answer(mrYes);
    std::string afterNo;
    const std::string text = record([&](TRecordDlg& dialog) {
        tap('A');
        dialog.CancelBtnClick();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.Finished()) << "No keeps recording";
        tap('B');
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("2 Keys"));
        // The text so far, rendered with the US layout.
        afterNo = dialog.Recorder().toMacroText(usKeyboardLayout());
        dialog.CancelBtnClick();
    });
    EXPECT_EQ(text, "");
    // The X typed while the box was open is not recorded.
    EXPECT_EQ(afterNo, "ab") << "the key typed while the question was open is not recorded";
    EXPECT_TRUE(hiddenWhileAsked);
    ASSERT_EQ(boxes.requests().size(), 2u);
    const DialogRequest& box = boxes.requests()[0];
    EXPECT_EQ(box.text, QStringLiteral("Recorded keystrokes will not be saved.\nAre you sure you want to cancel the recording?"));
    EXPECT_EQ(box.caption, QStringLiteral("Tavelkorn"));
    EXPECT_EQ(box.msgType, mtInformation);
    EXPECT_EQ(box.buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(box.defaultButton, mbNo);
    EXPECT_TRUE(box.stayOnTop);
}

TEST_F(RecordDlgTest, OnceStoppedStopAndCancelDoNothing) {
    const std::string text = record([&](TRecordDlg& dialog) {
        tap('A');
        dialog.StopBtnClick();
        // Later Stop and Cancel clicks do nothing, and later keys are not recorded.
        dialog.StopBtnClick();
        dialog.CancelBtnClick();
        tap('B');
    });
    EXPECT_EQ(text, "a");
    EXPECT_EQ(host.restores, 1);
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(RecordDlgTest, OneRecordingAtATime) {
    std::string nested = "unset";
    record([&](TRecordDlg& dialog) {
        // A second call during a recording returns an empty text at once and leaves the running
        // dialog in place.
        nested = RecordKeystrokes(host);
        EXPECT_EQ(RecordDlg, &dialog);
        dialog.StopBtnClick();
    });
    EXPECT_EQ(nested, "");
}

TEST_F(RecordDlgTest, AnErrorStillRestoresTheStateAndTheTray) {
    host.throwOnZOrder = true;
    // The exception from setZOrderTopmost reaches the caller after cleanup has run.
    EXPECT_THROW(RecordKeystrokes(host), std::runtime_error);
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
    EXPECT_EQ(RecordDlg, nullptr);
    EXPECT_EQ(tray.menu(), &mainMenu);
    tray.click();
    EXPECT_EQ(mainClicks, 1);
}

TEST_F(RecordDlgTest, WithoutATrayIconOrKeyboardLayerItStillRecords) {
    // No hook library and no tray icon.
    FakeRecorderHost bare{nullptr, clock, desktop, nullptr};
    QTimer::singleShot(0, [&] {
        ASSERT_NE(RecordDlg, nullptr);
        // The key is fed straight to the recorder, since no hooks deliver one.
        RecordDlg->HookNextKey('Q', false);
        RecordDlg->StopBtnClick();
    });
    EXPECT_EQ(RecordKeystrokes(bare), "q");
}

TEST_F(RecordDlgTest, TheCaptionBlinks) {
    record([&](TRecordDlg& dialog) {
        EXPECT_TRUE(dialog.Timer1->isActive());
        // The caption timer fires every 1000 ms.
        EXPECT_EQ(dialog.Timer1->interval(), 1000);
        dialog.Timer1Timer();
        // Each tick switches between an empty caption and the full one.
        EXPECT_EQ(dialog.windowTitle(), QString());
        dialog.Timer1Timer();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Recording Keystrokes"));
        dialog.StopBtnClick();
    });
}

} // namespace
