/*
 * Connects the typing driver to the main window. The driver calls back through the TypingHost
 * methods for the text, the transfer frame, the settings and the switch to the target and back.
 * The four window ids record where a key was typed (the caller) and where text goes (the target).
 * The focus helpers use them through the desktop service. Type It chooses among input-field mode,
 * an input session and a plain transfer.
 */
#include "app/MainWindowTyping.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "app/MainWindowActivation.h"
#include "app/MainWindowEngine.h"
#include "app/MainWindowSession.h"
#include "app/TMainForm.h"
#include "engine/AutoReplaceEngine.h"
#include "engine/EngineRequests.h"
#include "engine/OptionBits.h"
#include "engine/TagSearch.h"
#include "engine/TypingDriver.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/VirtualKeys.h"
#include "scripting/TTclInterface.h"
#include "store/core/Cp1252.h"
#include "store/ui/MemoText.h"

namespace tv {

namespace {

// Passed unchanged to the desktop's beep.
constexpr uint32_t kExclamationBeep = 0x30;

// Scan codes of the standard PC keyboard for the keys the program synthesises itself.
uint8_t scanCodeOf(uint8_t virtualKey) {
    // Any key not listed gets scan code 0.
    switch (virtualKey) {
    case vk::Back: return 0x0E;
    case vk::Tab: return 0x0F;
    case vk::Return: return 0x1C;
    case vk::Shift: return 0x2A;
    case vk::Control: return 0x1D;
    case vk::Menu: return 0x38;
    case 0x1B: return 0x01;   // Escape
    case 0x20: return 0x39;   // Space
    default: return 0;
    }
}

} // namespace

MainWindowTyping::MainWindowTyping(TMainForm& form)
    : form_(form), typing_(std::make_unique<TypingDriver>(*this, form.Hooks(), form.ClockService())) {}

MainWindowTyping::~MainWindowTyping() = default;

// ---- Type It

void MainWindowTyping::TypeItBtnClick() {
    // A disabled button or a blocked session ignores the click, whichever way it arrived.
    if (!form_.TypeItBtn->isEnabled() || form_.Session().TypeItBlocked()) return;
    const std::string text = MemoText(form_.Memo1).text();
    // Text shorter than six bytes counts as untagged without being searched.
    const bool tagged =
        text.size() >= 6 && FindInputTag(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))) >= 0;
    // Input-field mode takes precedence; the tag test only selects how the session types.
    if (form_.Activation().InputFieldMode()) {
        form_.Session().TypeIntoInputField(tagged);
        return;
    }
    if (tagged) {
        form_.StartInputSession();
    } else {
        StartTyping();
    }
}

void MainWindowTyping::StartTyping() { typing_->StartTyping(); }

void MainWindowTyping::DiscardTransferFrame() {
    EngineRequests& requests = form_.AutoReplace().Requests();
    requests.PrefixStream().clear();
    requests.SuffixStream().clear();
}

void MainWindowTyping::SetTypeItEnabled(bool enabled) { form_.TypeItBtn->setEnabled(enabled); }

std::string MainWindowTyping::GetLastTypedText() const {
    const std::string& last = typing_->LastTypedText();
    // Cut at the first zero byte; with none, find returns npos and the whole text is kept.
    return last.substr(0, last.find('\0'));
}

void MainWindowTyping::SetKeyFocus(WindowId focus, WindowId window) {
    keyFocus_ = focus;
    keyWindow_ = window;
}

void MainWindowTyping::SetTargetFocus(WindowId focus, WindowId window) {
    targetFocus_ = focus;
    targetWindow_ = window;
}

// ---- The typing driver's host

std::string MainWindowTyping::TextToType() const { return MemoText(form_.Memo1).text(); }
void MainWindowTyping::SetTextToType(const std::string& text) { MemoText(form_.Memo1).setText(text); }

std::optional<std::string> MainWindowTyping::RunTransferScript() {
    TTclInterface* tcl = form_.Tcl();
    // No interpreter or no transfer script counts as success, as does an Eval that returns true;
    // only a failed Eval yields a message, converted to cp1252.
    if (!tcl || tcl->FOnTransferScript.empty()) return std::nullopt;
    if (tcl->Eval(tcl->FOnTransferScript)) return std::nullopt;
    return cp1252::fromUtf8(tcl->FailureText());
}

bool MainWindowTyping::FrameIsEmpty() const {
    EngineRequests& requests = form_.AutoReplace().Requests();
    // A stream of at most one byte counts as empty, so a frame of such streams adds nothing to the
    // text.
    return requests.PrefixStream().size() <= 1 && requests.SuffixStream().size() <= 1;
}

AssembledTransfer MainWindowTyping::AssembleTransfer(const std::string& text) {
    MainWindowEngine& engine = form_.AutoReplace();
    // When the typing objects cannot be made, the transfer is a single zero byte of key codes
    // marked as typing nothing.
    if (!engine.EnsureTypingObjects()) {
        AssembledTransfer nothing;
        nothing.keyCodeText.assign(1, '\0');
        nothing.typesNothing = true;
        return nothing;
    }
    const Settings& values = form_.Settings().values();
    EngineRequests& requests = engine.Requests();
    TransferRequest request;
    request.memoText = text;
    request.leadChar = requests.LeadChar();
    request.useClipboard = values.option(opt::UseClipboard);
    request.pasteKeyCode = values.clipboardKeyCode;
    request.rememberLastExpandedWord = values.replaceOption(ropt::RememberLastExpandedWord);
    // The engine's prefix and suffix streams frame the box's text in the assembled transfer.
    return tv::AssembleTransfer(request, requests.PrefixStream(), requests.SuffixStream(), engine.Converter(),
                                *engine.Engine());
}

void MainWindowTyping::ClearLeadChar() { form_.AutoReplace().Requests().ClearLeadChar(); }
const Settings& MainWindowTyping::TypingSettings() const { return form_.Settings().values(); }
bool MainWindowTyping::ApplicationMinimized() const { return form_.Activation().ApplicationMinimized(); }

bool MainWindowTyping::ApplicationActive() const {
    const QWidget* active = QApplication::activeWindow();
    // An active window that is hidden does not count as the application being active.
    return active && active->isVisible();
}

uint8_t MainWindowTyping::HookState() { return form_.Activation().HookState(); }
void MainWindowTyping::SetHookState(uint8_t state) { form_.Activation().SetHookState(state); }

void MainWindowTyping::TransferDone() {
    // Engine() may return null; then only the window's z-order is changed.
    if (AutoReplaceEngine* engine = form_.AutoReplace().Engine()) engine->AutoReplaceTransferDone();
    form_.Activation().SetZOrder(&form_, false);
}

void MainWindowTyping::Beep() { form_.DesktopService().beep(kExclamationBeep); }

// ---- Focus around a transfer

void MainWindowTyping::SwitchToTarget(uint8_t state) {
    MainWindowActivation& activation = form_.Activation();
    // A minimised application does nothing here, not even a change of hook state.
    if (activation.ApplicationMinimized()) return;
    activation.SetHookState(state);
    activation.ForceForeground();
    HideForTransfer();
    // The order matters: hook state, the program to the front, then hidden, then the configured
    // pause (a negative pause becomes 0 ms), and finally pending events handled, so the target has
    // the focus before any keys are sent.
    form_.ClockService().sleepMs(static_cast<uint32_t>(std::max(0, form_.Settings().values().pause)));
    QCoreApplication::processEvents();
}

void MainWindowTyping::HideForTransfer() {
    SetTypeItEnabled(false);
    MinimizeAndReturn();
    const Settings& values = form_.Settings().values();
    // With auto-hide on, the suggestions are shown again after the window is hidden.
    if (values.replaceOption(ropt::AutoHideSuggestionWindow)) form_.AutoReplace().ShowSuggestionsAgain();
}

void MainWindowTyping::MinimizeAndReturn() {
    MainWindowActivation& activation = form_.Activation();
    // Input-field mode, or no recorded target, only minimises.
    if (activation.InputFieldMode() || targetFocus_ == 0) {
        activation.MinimizeApplication();
        return;
    }
    activation.MinimizeApplication();
    // A short wait scaled from the pause: pause 300 gives 15 ms, 2000 gives 50 (capped), 0 gives
    // 1.
    form_.ClockService().sleepMs(static_cast<uint32_t>(std::clamp(form_.Settings().values().pause / 20, 1, 50)));
    QCoreApplication::processEvents();
    // Focus is restored only when minimising did not already bring the target to the front.
    if (form_.DesktopService().foregroundWindow() != targetWindow_) RestoreTargetFocus();
    // The target is forgotten only after the restore, which returns early once targetFocus_ is
    // zero.
    targetFocus_ = 0;
}

void MainWindowTyping::ReturnToTarget() {
    MainWindowActivation& activation = form_.Activation();
    // In input-field mode the text goes to the session's memo, so there is no target to restore.
    if (!activation.InputFieldMode()) RestoreTargetFocus();
    SetTypeItEnabled(false);
    form_.KeywordEdit->selectAll();
    activation.FocusBackInOtherProgram();
    form_.Dictionaries().UpdateCaption();
}

// A window that is already in front, or a control that already has the focus, is left as it
// is: asking again would only move the focus about while the text is being typed. As the
// desktop's own rule has it, a program that another one is in front of takes no focus from it:
// the user has gone to that program meanwhile (the hint box minimises the program as keys are
// typed there).
void MainWindowTyping::RestoreTargetFocus() {
    if (targetFocus_ == 0) return;
    Desktop& desktop = form_.DesktopService();
    try {
        const WindowId front = desktop.foregroundWindow();
        // A front window of 0 or one of the program's own windows does not block the restore; any
        // other program's window does.
        if (front != 0 && front != targetWindow_ && !isOwnWindow(front)) return;
        if (front != targetWindow_) {
            desktop.activate(targetWindow_);
            const int delay = form_.Settings().values().switchFocusDelay;
            // The delay applies only when the target had to be activated.
            if (delay > 0) form_.ClockService().sleepMs(static_cast<uint32_t>(delay));
        }
        // The control is focused only when it does not already have the focus.
        if (desktop.focusWindow() != targetFocus_) desktop.setFocus(targetFocus_);
    } catch (...) {
        // A target that is gone takes the text wherever the focus is.
    }
}

bool MainWindowTyping::isOwnWindow(WindowId window) {
    Desktop& desktop = form_.DesktopService();
    // A process id of 0 means the program's own id is unknown, and then no window counts as its
    // own.
    const uint32_t own = desktop.windowProcessId(form_.WindowHandle());
    return own != 0 && desktop.windowProcessId(window) == own;
}

void MainWindowTyping::RestoreCallerFocus() {
    // No caller recorded: nothing to restore. Desktop failures are swallowed, leaving the focus
    // where it is.
    if (keyFocus_ == 0) return;
    Desktop& desktop = form_.DesktopService();
    try {
        if (desktop.foregroundWindow() != keyWindow_) desktop.activate(keyWindow_);
        if (desktop.focusWindow() != keyFocus_) desktop.setFocus(keyFocus_);
    } catch (...) {
    }
}

bool MainWindowTyping::IsKeyDown(uint8_t virtualKey) { return form_.DesktopService().isKeyDown(virtualKey); }

void MainWindowTyping::SendKey(uint8_t virtualKey, int flags) {
    const uint8_t scanCode = scanCodeOf(virtualKey);
    // With both flags the key goes down and then up; the third argument of SimKey tells the two
    // apart.
    if (flags & kKeyDown) form_.Hooks().SimKey(virtualKey, scanCode, 0, 0);
    if (flags & kKeyUp) form_.Hooks().SimKey(virtualKey, scanCode, 2, 0);
}

} // namespace tv
