/*
 * Checks the keystroke recorder as the main window drives it: a recording is stopped by the tray
 * icon, by the tray's recording menu or by the record dialog's Stop, and the grab bar between the
 * panels is dragged and saved. The fixture shows the window and gives focus to a simulated target
 * window. `record` queues its callback on a zero timer, so the callback runs inside
 * `RecordKeystrokes`' wait while `RecordDlg` exists, and `record` then returns the recorded text.
 * `tap` advances the simulated clock before each key.
 */
#include <QFrame>
#include <QMenu>
#include <QTimer>

#include "app/MainWindowKeystrokeRecorder.h"
#include "app/TGrabBar.h"
#include "app/TMainMenu.h"
#include "dialogs/TRecordDlg.h"
#include "platform/VirtualKeys.h"
#include "store/core/IniFile.h"
#include "tests/app/MainFormFixture.h"
#include "tests/app/MouseDrag.h"

namespace tv::test {
namespace {

// The id of the simulated window that startShown gives focus to.
constexpr WindowId kTarget = 0x7001;

class MainFormRecorderTest : public MainFormTest {
protected:
    void startShown() {
        writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\nNoConfirmExit=1\r\n");
        oneTab();
        start();
        form->ShowAtStart();
        pump();
        world.addWindow(SimWindow(kTarget));
        world.setFocus(kTarget);
    }
    // Records through the entry editor's port; during runs inside the recording.
    std::string record(const std::function<void()>& during) {
        // Used through its KeystrokeRecorder base, the port the entry editor calls.
        MainWindowKeystrokeRecorder recorder(*form);
        KeystrokeRecorder& port = recorder;
        // Fires once RecordKeystrokes has entered its wait, when RecordDlg should be set.
        QTimer::singleShot(0, [&] {
            EXPECT_NE(RecordDlg, nullptr);
            during();
        });
        return port.RecordKeystrokes();
    }
    void tap(uint16_t shortcut) {
        // Moves the simulated clock 30 units before each key.
        clock.advance(30);
        hooks.typeKey(shortcut);
    }
};

TEST_F(MainFormRecorderTest, TheTrayIconStopsTheRecordingAndIsGivenBack) {
    startShown();
    std::string afterwards;
    const std::string text = record([&] {
        // While recording, the tray shows the recording menu with only Stop and Cancel.
        EXPECT_EQ(hooks.GetFSMState(), FSM_RECORDING);
        ASSERT_EQ(tray.menu(), form->Menu->TrayPopupMenu2);
        QStringList items;
        for (QAction* a : tray.menu()->actions()) items << a->text();
        EXPECT_EQ(items, (QStringList{QStringLiteral("Stop Recording"), QStringLiteral("Cancel Recording")}));
        // A and Return are recorded as "a{@KEY Enter}", and the tray click ends the recording.
        tap('A');
        tap(vk::Return);
        tray.click();
    });
    EXPECT_EQ(text, "a{@KEY Enter}");
    EXPECT_EQ(RecordDlg, nullptr);
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
    EXPECT_EQ(tray.menu(), form->Menu->TrayPopupMenu);
    form->hide();
    tray.click();
    EXPECT_TRUE(form->isVisible()) << "the icon opens the window again";
}

TEST_F(MainFormRecorderTest, TheRecordingMenuStopsAndCancels) {
    startShown();
    const uint8_t before = hooks.GetFSMState();
    // Without a running recorder, both menu items leave the hook state unchanged.
    form->Menu->Tray2StopRecording->trigger();
    form->Menu->Tray2CancelRecording->trigger();
    EXPECT_EQ(hooks.GetFSMState(), before) << "nothing without a recorder";

    EXPECT_EQ(record([&] {
                  tap('B');
                  form->Menu->Tray2StopRecording->trigger();
              }),
              "b");
    // The Yes answer confirms the cancel, so the recording returns empty and exactly one question
    // is asked.
    boxes.answer(mrYes);
    EXPECT_EQ(record([&] {
                  tap('C');
                  form->Menu->Tray2CancelRecording->trigger();
              }),
              "");
    EXPECT_EQ(boxes.requests().size(), 1u);
}

TEST_F(MainFormRecorderTest, StopLeavesAHiddenWindowHidden) {
    startShown();
    // A window that was visible before recording is visible again after Stop.
    record([&] { RecordDlg->StopBtnClick(); });
    EXPECT_TRUE(form->isVisible());

    form->hide();
    record([&] { RecordDlg->StopBtnClick(); });
    EXPECT_FALSE(form->isVisible()) << "the entry editor shows itself again";
}

TEST_F(MainFormRecorderTest, DraggingTheBarSizesThePanelsAndIsSaved) {
    startShown();
    EXPECT_EQ(form->InputPnl->height(), TMainForm::kInputPanelHeight);
    // The bar starts 153 from the top and is 7 tall.
    EXPECT_EQ(form->GrabBar->geometry(), QRect(0, 153, form->MainPnl->width(), 7));
    // Pressing at 156, inside the bar, and dragging to 203 moves it 47 down: the bar's top becomes
    // 200, the input panel 200 high, and the dictionary panel starts at 200 + 7 = 207.
    pressInParent(form->GrabBar, {30, 156});
    dragInParent(form->GrabBar, {30, 203});
    releaseInParent(form->GrabBar, {30, 203});
    EXPECT_EQ(form->InputPnl->geometry(), QRect(0, 0, form->MainPnl->width(), 200));
    EXPECT_EQ(form->DictionaryPnl->geometry(),
              QRect(0, 207, form->MainPnl->width(), form->MainPnl->height() - 207));
    EXPECT_EQ(form->SettingsSide().grabBarTop(), 200);

    // After a resize, the bar takes the new width and the dictionary panel still reaches the
    // bottom.
    form->resize(form->width() + 40, form->height() + 30);
    pump();
    EXPECT_EQ(form->GrabBar->width(), form->MainPnl->width());
    EXPECT_EQ(form->DictionaryPnl->geometry().bottom(), form->MainPnl->height() - 1) << "it fills the rest";

    form->SaveSettings();
    // A default of -1 makes a missing Grabbar key fail.
    EXPECT_EQ(IniFile(ini()).readInteger("Preferences", "Grabbar", -1), 200);
}

} // namespace
} // namespace tv::test
