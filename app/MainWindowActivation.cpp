/*
 * Keeps the main window's visibility, focus and stacking order in step with the hook library's
 * state, FSM_OWNWINDOW or FSM_WATCHING. FSM_WATCHING is the state set when focus goes back to
 * another program. The form's clicks, activation and window-state events call in here. Showing
 * paths such as RestoreApplication, BringUpMainWindow and ActivateMainWindow raise and focus the
 * window. Hiding paths (HideOnly, ApplicationMinimize) hand focus back through the form's typing
 * transfers. inputFieldMode_ keeps the main window hidden, and its hook state is saved on
 * deactivation for the next activation to restore.
 */
#include "app/MainWindowActivation.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWindow>
#include <algorithm>

#include "app/FindInEntries.h"
#include "app/MainWindowEngine.h"
#include "app/MainWindowSession.h"
#include "app/MainWindowTyping.h"
#include "app/TMainForm.h"
#include "engine/OptionBits.h"
#include "engine/TypingDriver.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/VirtualKeys.h"
#include "scripting/ActiveInputBox.h"
#include "scripting/TclConsole.h"
#include "store/ui/StayOnTop.h"

namespace tv {

namespace {

// The longest single sleep in SetHookStateDelayed, so events are processed at least every half
// second. For example, a 1200 ms delay sleeps 500, 500, then at most 200, less the ticks that
// event processing took.
constexpr uint32_t kDelayedStateStepMs = 500;

// Asks the desktop to activate a window once it is exposed, then goes; it goes with the window,
// and when the window hides first (a session's window that closes before it came up takes no
// focus from where the program has put it meanwhile).
class FocusOnExpose : public QObject {
public:
    static constexpr const char* kName = "focusOnExpose";
    // Parented to the window, so it is deleted with it when neither event comes. As a filter on
    // the window, it sees the window's first expose.
    FocusOnExpose(QWindow& window, Desktop& desktop) : QObject(&window), desktop_(desktop) {
        setObjectName(QLatin1String(kName));
        window.installEventFilter(this);
    }

protected:
    // Lets every event through. On the first visible expose it activates the native window; on a
    // hide it just goes. The filter is removed before deleteLater, so later events of the window
    // do not reach an object about to be deleted.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWindow*>(watched);
        const bool exposed = event->type() == QEvent::Expose && window->isExposed() && window->isVisible();
        if (!exposed && event->type() != QEvent::Hide) return false;
        window->removeEventFilter(this);
        if (exposed) desktop_.activate(static_cast<WindowId>(window->winId()));
        deleteLater();
        return false;
    }

private:
    Desktop& desktop_;
};

} // namespace

MainWindowActivation::MainWindowActivation(TMainForm& form) : form_(form) {}

// A second instance leaves the hook library's state as it is.
void MainWindowActivation::SetHookState(uint8_t state) {
    if (!form_.SecondInstance()) form_.Hooks().SetFSMState(state);
}

uint8_t MainWindowActivation::HookState() { return form_.Hooks().GetFSMState(); }

// Waits delayMs while still processing events, then sets the state. The loop ends by the clock
// measured from start, not by the sum of the sleeps. A delay of 0 sets the state at once.
void MainWindowActivation::SetHookStateDelayed(uint8_t state, uint32_t delayMs) {
    Clock& clock = form_.ClockService();
    const uint32_t start = clock.tickCount();
    for (uint32_t passed = 0; passed < delayMs; passed = elapsedTicks(start, clock.tickCount())) {
        QCoreApplication::processEvents();
        clock.sleepMs(std::min(kDelayedStateStepMs, delayMs - passed));
    }
    form_.Hooks().SetFSMState(state);
}

// Hidden counts as minimised, since the program's own minimise hides the window.
bool MainWindowActivation::ApplicationMinimized() const { return !form_.isVisible() || form_.isMinimized(); }

void MainWindowActivation::RestoreApplication() {
    // The program shows the window after the create step: a start-up script's box comes alone.
    if (ApplicationMinimized() && !form_.Creating()) form_.showNormal();
}

void MainWindowActivation::ShowMainWindowAgain() {
    if (form_.Creating()) return;
    form_.showNormal();
}

// A window already hidden or minimised is left alone, and focus is not handed back a second time.
void MainWindowActivation::MinimizeApplication() {
    if (ApplicationMinimized()) return;
    HideOnly();
    ApplicationMinimize();
}

// Returns focus to the target first, then posts WM_APPMINIMIZED, which is handled after the
// current event.
void MainWindowActivation::ApplicationMinimize() {
    form_.Transfers().ReturnToTarget();
    form_.PostMessage(WM_APPMINIMIZED);
}

// The session's KeepWindows guard is held only while the form hides.
void MainWindowActivation::HideOnly() {
    const MainWindowSession::KeepWindows keep(form_.Session());
    form_.hide();
}

void MainWindowActivation::BringUpMainWindow() {
    RestoreApplication();
    form_.showNormal();
    form_.raise();
    form_.activateWindow();
}

void MainWindowActivation::ForceForeground() {
    if (form_.isVisible()) {
        form_.raise();
        form_.activateWindow();
    }
    QCoreApplication::processEvents();
}

// With topmost set, the stay-on-top flag follows top before raising or lowering. For the main
// form, the suggestion window is reshown unless AutoHideSuggestionWindow is on while the hook
// state is FSM_OWNWINDOW.
void MainWindowActivation::SetZOrder(QWidget* window, bool top, bool topmost) {
    if (!window) return;
    if (topmost) SetStayOnTop(*window, top);
    if (top) {
        window->raise();
    } else {
        window->lower();
    }
    if (window == &form_ &&
        !(form_.Settings().values().replaceOption(ropt::AutoHideSuggestionWindow) && HookState() == FSM_OWNWINDOW)) {
        form_.AutoReplace().ReshowSuggestionWindow();
    }
}

void MainWindowActivation::ActivateInputForm(QWidget* form) {
    // Restoring would show the main window, which input-field mode keeps down.
    if (!inputFieldMode_ && !form_.ReviewWindowExists()) RestoreApplication();
    // With no form given, the main window is brought forward instead.
    if (form) {
        form->show();
        SetZOrder(form, true);
        FocusWhenShown(form);
    } else {
        ForceForeground();
    }
}

// Activates at once when the native window is visible and exposed. Otherwise it leaves one
// FocusOnExpose on the handle to activate it on first expose; the lookup by name keeps repeated
// calls from adding more.
void MainWindowActivation::FocusWhenShown(QWidget* window) {
    if (!window) return;
    window->activateWindow();
    window->winId();   // the native window, whose first expose is awaited
    QWindow* handle = window->windowHandle();
    if (!handle) return;
    if (window->isVisible() && handle->isExposed()) {
        form_.DesktopService().activate(static_cast<WindowId>(handle->winId()));
    } else if (!handle->findChild<QObject*>(FocusOnExpose::kName, Qt::FindDirectChildrenOnly)) {
        new FocusOnExpose(*handle, form_.DesktopService());
    }
}

// While the Tcl console evaluates, the window is only restored and brought forward; the keyword
// edit, the stacking order and the hook state are left as they are.
void MainWindowActivation::ActivateMainWindow() {
    if (TclConsoleEvaluating() || !form_.ReviewWindowExists()) RestoreApplication();
    ForceForeground();
    if (!TclConsoleEvaluating()) {
        // With a review window the main window stays hidden: it would be minimised again at once.
        if (!inputFieldMode_ && !form_.ReviewWindowExists() && !form_.Creating()) {
            // Clears minimised and maximised but keeps the other state flags, so the window comes
            // back at its normal size.
            form_.setWindowState(form_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
            form_.KeywordEdit->setFocus();
            form_.show();
            SetZOrder(&form_, true);
        }
        // Input-field mode hides the main window and sets FSM_WATCHING. After processEvents below,
        // the state becomes FSM_OWNWINDOW.
        if (form_.ReviewWindowExists()) SetInputFieldMode(true);
    }
    QCoreApplication::processEvents();
    if (!TclConsoleEvaluating() && form_.ReviewWindowExists()) SetHookState(FSM_OWNWINDOW);
}

// Like ActivateMainWindow without the console, review-window and input-field checks: it always
// shows the window, focuses the keyword field and takes FSM_OWNWINDOW.
void MainWindowActivation::ShowByScript() {
    RestoreApplication();
    form_.setWindowState(form_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    form_.KeywordEdit->setFocus();
    form_.show();
    SetZOrder(&form_, true);
    ForceForeground();
    SetHookState(FSM_OWNWINDOW);
}

void MainWindowActivation::HideBtnClick() {
    // While Search Again runs the button reads "Stop".
    if (form_.Find().Searching()) {
        form_.Find().StopSearch();
        return;
    }
    // With AutoSave1 on, modified dictionaries are saved first. A failed save is reported, and the
    // hide still goes on.
    DictionaryController& files = form_.Dictionaries();
    if (form_.Settings().values().option(opt::AutoSave1) && files.Modified()) {
        try {
            files.Save1Click(CommandSender::Code);
        } catch (const std::exception& e) {
            form_.ShowException(e);
        }
    }
    form_.AutoReplace().ShowSuggestionsAgain();
    // In input-field mode the focus goes to the session window, not the target.
    if (inputFieldMode_) {
        SetInputFieldMode(true);
        HideOnly();
        form_.Session().FocusSessionWindow();
        return;
    }
    // A window already hidden only hands focus back; a visible one is minimised as focus returns.
    if (ApplicationMinimized()) {
        form_.Transfers().ReturnToTarget();
    } else {
        form_.Transfers().MinimizeAndReturn();
    }
}

// Aborts the transfer in progress and sends a key-up for each of Ctrl, Shift and Alt (vk::Menu)
// that reads as down. It then brings up the main window and hides suggestions for now.
void MainWindowActivation::TrayOpenOptClick() {
    MainWindowTyping& typing = form_.Transfers();
    typing.Driver().AbortTransfer();
    SetHookState(FSM_OWNWINDOW);
    for (const uint8_t modifier : {vk::Control, vk::Shift, vk::Menu}) {
        if (typing.IsKeyDown(modifier)) typing.SendKey(modifier, MainWindowTyping::kKeyUp);
    }
    BringUpMainWindow();
    form_.AutoReplace().HideSuggestionsTemporarily();
}

// Turning on hides a visible window and starts watching. Turning off only calls showNormal on a
// window that is visible and not minimised, and leaves the hook state alone.
void MainWindowActivation::SetInputFieldMode(bool on) {
    inputFieldMode_ = on;
    if (on) {
        if (!ApplicationMinimized()) HideOnly();
        SetHookState(FSM_WATCHING);
    } else if (!ApplicationMinimized()) {
        form_.showNormal();
    }
}

// A session with an input memo and no active input box is watched; otherwise the program keeps the
// focus.
void MainWindowActivation::SessionWindowActive() {
    SetHookState(form_.InputFieldMemoWidget() && !ActiveInputBoxSet() ? FSM_WATCHING : FSM_OWNWINDOW);
}

// Only with the main window hidden or minimised does focus go back to the target and the hook
// start watching.
void MainWindowActivation::SessionEnded() {
    if (!ApplicationMinimized()) return;
    // Before a handed-over text goes: it is typed where the focus is.
    form_.Transfers().RestoreTargetFocus();
    FocusBackInOtherProgram();
}

// Only FSM_OWNWINDOW changes; any other state stays.
void MainWindowActivation::FocusBackInOtherProgram() {
    if (HookState() == FSM_OWNWINDOW) SetHookState(FSM_WATCHING);
}

// Connects once; the flag keeps a second call from adding another connection. Deactivation reaches
// the form's handler only while deactivateHandler_ is set, and the connection ends with the form
// as its context.
void MainWindowActivation::InstallApplicationHandlers() {
    if (applicationHandlers_) return;
    applicationHandlers_ = true;
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &form_, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            ApplicationActivate();
        } else if (deactivateHandler_) {
            form_.ApplicationDeactivate();
        }
    });
}

// When no window of the application is active, the last window recorded by WindowActivated
// decides.
bool MainWindowActivation::MainWindowIsActiveForm() const {
    const QWidget* active = QApplication::activeWindow();
    return (active ? active : lastActiveForm_.data()) == &form_;
}

// In input-field mode, the state saved at deactivation overrides the first step, but only if it is
// FSM_WATCHING or FSM_OWNWINDOW; anything else becomes FSM_WATCHING. Finally, Memo1's cursor moves
// to its start.
void MainWindowActivation::ApplicationActivate() {
    if (HookState() == FSM_WATCHING && !ApplicationMinimized()) SetHookState(FSM_OWNWINDOW);
    if (MainWindowIsActiveForm()) SetZOrder(&form_, true);
    if (inputFieldMode_) {
        SetHookState(savedHookState_ == FSM_WATCHING || savedHookState_ == FSM_OWNWINDOW ? savedHookState_
                                                                                         : FSM_WATCHING);
    }
    QTextCursor cursor = form_.Memo1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    form_.Memo1->setTextCursor(cursor);
}

// The first case is outside input-field mode, owning focus with no input box or file dialog open.
// There the hook watches again if a script runs, the main form was last active or the window is
// hidden; otherwise both windows are kept on top. The second case is input-field mode or an open
// box: the state is saved (input-field mode only), FSM_OWNWINDOW is kept, and both windows go on
// top. Errors are swallowed, so suggestions are still reshown.
void MainWindowActivation::ApplicationDeactivate() {
    try {
        const uint8_t state = HookState();
        const bool boxOpen = ActiveInputBoxSet();
        if (!inputFieldMode_ && state == FSM_OWNWINDOW && !boxOpen && !form_.Dictionaries().FileDialogOpen()) {
            if (form_.ScriptRunning() || MainWindowIsActiveForm() || ApplicationMinimized()) {
                SetHookState(FSM_WATCHING);
            } else {
                SetZOrder(&form_, true);
                SetZOrder(lastActiveForm_.data(), true);
            }
        } else if (inputFieldMode_ || boxOpen) {
            if (inputFieldMode_) savedHookState_ = state;
            SetHookState(FSM_OWNWINDOW);
            SetZOrder(&form_, true);
            SetZOrder(lastActiveForm_.data(), true);
        }
    } catch (...) {
    }
    form_.AutoReplace().ReshowSuggestionsIfEnabled();
}

// In input-field mode the state is set even while the window is hidden.
void MainWindowActivation::FormActivate() {
    if (inputFieldMode_) SetHookState(FSM_OWNWINDOW);
    if (!ApplicationMinimized()) SetHookState(FSM_OWNWINDOW);
}

// Records every activated window for MainWindowIsActiveForm and ApplicationDeactivate; only the
// main form leads to FormActivate.
void MainWindowActivation::WindowActivated(QWidget* window) {
    lastActiveForm_ = window;
    if (window == &form_) FormActivate();
}

void MainWindowActivation::WindowStateChanged() {
    // A minimise by the window manager hides the program as its own minimise does.
    if (form_.isMinimized() && minimizeHandler_ && !handlingMinimize_ && form_.isVisible()) {
        // Guards against re-entry while the hide and the minimise run.
        handlingMinimize_ = true;
        form_.hide();
        ApplicationMinimize();
        handlingMinimize_ = false;
    }
}

} // namespace tv
