#pragma once
// The main window's activation: restoring and minimising the application, bringing the window
// or one of the program's boxes forward, the stacking order, input-field mode, and the keyboard
// layer's state (the program's own window or another program) as the windows activate, hide and
// deactivate. Owned by TMainForm.
#include <QPointer>
#include <cstdint>

class QWidget;

namespace tv {

class TMainForm;

class MainWindowActivation {
public:
    explicit MainWindowActivation(TMainForm& form);

    // Hook state, through the library; a second instance leaves it alone.
    void SetHookState(uint8_t state);
    uint8_t HookState();
    // 0x4D3: the state set after a wait that lets events run; directly, also in a second instance.
    void SetHookStateDelayed(uint8_t state, uint32_t delayMs);

    // The main window is hidden or minimised.
    bool ApplicationMinimized() const;
    // Restore the application: the main window shown again when it is hidden or minimised; not
    // yet during the create step (the program shows it after).
    void RestoreApplication();
    // Restored and shown normal; not yet during the create step (the program shows it after).
    void ShowMainWindowAgain();
    // Minimise the application (hide the main window): ApplicationMinimize follows at once.
    void MinimizeApplication();
    // Minimising: the main window hidden, the session's windows left as they are.
    void HideOnly();
    // Restored, normal, raised and activated.
    void BringUpMainWindow();
    // Z-order without activation: top or bottom; with topmost, the stay-on-top band or the bottom.
    void SetZOrder(QWidget* window, bool top, bool topmost = false);
    void ForceForeground();

    // Restores the application; a given form is shown on top with the keyboard focus, else the
    // main window comes to the foreground.
    void ActivateInputForm(QWidget* form);
    // The window takes the keyboard focus once it is on the screen. The desktop is asked (the
    // window manager where one runs, else the server): the toolkit's own request may come
    // before the window is mapped, or with a time the server ignores, and then never arrives.
    void FocusWhenShown(QWidget* window);
    // Brings the program forward for a box or dialog of a session or a script: the main window
    // shown unless in input-field mode, and never while the script console runs a script.
    void ActivateMainWindow();
    // tv_window show: restored, normal, the keyword box focused, shown on top, hook state 3.
    void ShowByScript();
    // Hide: the program goes and the focus goes back to the target; in input-field mode the
    // session's window takes the focus. While Search Again runs it only stops the search.
    void HideBtnClick();
    // The tray's Open: a transfer under way stops, held modifiers go up, the window comes up.
    void TrayOpenOptClick();

    // Input-field mode: a session's window takes what the program types; the main window stays down.
    void SetInputFieldMode(bool on);
    bool InputFieldMode() const { return inputFieldMode_; }

    // The keyboard layer's state follows where the focus is, decided here for every window of
    // the program. A box of a session or a script's box is in front or takes a key: keywords
    // typed into the session's memo expand there (the engine types into it); any other box
    // keeps the keys to itself.
    void SessionWindowActive();
    // A session is over and its windows go: unless the main window stays up, the focus goes back
    // to the program the user came from.
    void SessionEnded();
    // The focus is back in another program (a hide, the return after a transfer, a session's
    // end): its keys are watched again.
    void FocusBackInOtherProgram();

    // The application's OnActivate and OnDeactivate (the latter only once installed).
    void InstallApplicationHandlers();
    void SetDeactivateHandler(bool installed) { deactivateHandler_ = installed; }
    // From now on a minimise by the window manager hides the program as its own minimise does.
    void EnableMinimizeHandler() { minimizeHandler_ = true; }

    // Application and form events.
    void ApplicationActivate();
    void ApplicationDeactivate();
    void FormActivate();
    void ApplicationMinimize();
    // A top-level window of the program was activated; its state changed.
    void WindowActivated(QWidget* window);
    void WindowStateChanged();

    // The main window is the active form (or, with none active, was the last one).
    bool MainWindowIsActiveForm() const;

private:
    TMainForm& form_;
    QPointer<QWidget> lastActiveForm_;
    bool inputFieldMode_ = false;
    uint8_t savedHookState_ = 0;
    bool deactivateHandler_ = false;
    bool applicationHandlers_ = false;
    bool minimizeHandler_ = false;
    bool handlingMinimize_ = false;
};

} // namespace tv
