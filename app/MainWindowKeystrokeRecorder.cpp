/*
 * Adapts the main window to the keystroke recorder and its host interface. Each service the
 * recorder asks for is taken from TMainForm, and RecordKeystrokes runs the shared recorder with
 * this object as its host.
 */
#include "app/MainWindowKeystrokeRecorder.h"

#include "app/InternalMessages.h"
#include "app/MainWindowActivation.h"
#include "app/TMainForm.h"
#include "app/TMainMenu.h"
#include "dialogs/TRecordDlg.h"

namespace tv {

std::string MainWindowKeystrokeRecorder::RecordKeystrokes() { return tv::RecordKeystrokes(*this); }

HookLibrary* MainWindowKeystrokeRecorder::hooks() { return &form_.Hooks(); }

Clock& MainWindowKeystrokeRecorder::clock() { return form_.ClockService(); }

Desktop& MainWindowKeystrokeRecorder::desktop() { return form_.DesktopService(); }

TrayIcon* MainWindowKeystrokeRecorder::trayIcon() { return form_.Tray(); }

QMenu* MainWindowKeystrokeRecorder::recordingTrayMenu() { return form_.Menu->TrayPopupMenu2; }

void MainWindowKeystrokeRecorder::trayStopRecording() { form_.Tray2StopRecordingClick(); }

void MainWindowKeystrokeRecorder::setZOrderTopmost(QWidget& window) { form_.Activation().SetZOrder(&window, true, true); }

// Posted, so the target focus is restored after the current handling has returned.
void MainWindowKeystrokeRecorder::postRestoreTargetFocus() { form_.PostMessage(WM_RESTORETARGETFOCUS); }

void MainWindowKeystrokeRecorder::restoreApplication() {
    if (form_.isVisible() && form_.isMinimized()) form_.showNormal();
    // The program is brought to the foreground whether or not the window was restored.
    form_.Activation().ForceForeground();
}

} // namespace tv
