#pragma once
// What the keystroke recorder needs of the main window: the keyboard layer, clock and desktop,
// the notification-area icon with the recording menu, and a few window services.
class QMenu;
class QWidget;

namespace tv {

class Clock;
class Desktop;
class HookLibrary;
class TrayIcon;

class RecorderHost {
public:
    virtual ~RecorderHost() = default;

    virtual HookLibrary* hooks() = 0;          // null: no keyboard layer
    virtual Clock& clock() = 0;
    virtual Desktop& desktop() = 0;
    virtual TrayIcon* trayIcon() = 0;          // null: no icon
    // "Stop Recording", "Cancel Recording": the icon's menu while recording.
    virtual QMenu* recordingTrayMenu() = 0;
    // The main window's tray command that stops the recording (the icon's clicks call it).
    virtual void trayStopRecording() = 0;
    // Into the stay-on-top band and to the front, without activating it.
    virtual void setZOrderTopmost(QWidget& window) = 0;
    // Asks the main window to give the focus back to the window the user typed in last.
    virtual void postRestoreTargetFocus() = 0;
    // Restores the application and brings it to the front.
    virtual void restoreApplication() = 0;
};

} // namespace tv
