#pragma once
// The keystroke recorder as the entry editor reaches it, hosted by the main window: its keyboard
// layer, clock, desktop, tray icon with the recording menu, z-order and focus services.
#include "dialogs/KeystrokeRecorder.h"
#include "dialogs/RecorderHost.h"

namespace tv {

class TMainForm;

class MainWindowKeystrokeRecorder : public KeystrokeRecorder, public RecorderHost {
public:
    explicit MainWindowKeystrokeRecorder(TMainForm& form) : form_(form) {}

    std::string RecordKeystrokes() override;

    HookLibrary* hooks() override;
    Clock& clock() override;
    Desktop& desktop() override;
    TrayIcon* trayIcon() override;
    QMenu* recordingTrayMenu() override;
    void trayStopRecording() override;
    void setZOrderTopmost(QWidget& window) override;
    void postRestoreTargetFocus() override;
    // A minimised main window is restored, a hidden one stays hidden (the entry editor shows
    // itself again); the program comes to the front.
    void restoreApplication() override;

private:
    TMainForm& form_;
};

} // namespace tv
