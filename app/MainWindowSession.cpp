/*
 * Connects input sessions to the main window. The session and review host callbacks are forwarded
 * to TMainForm and its parts. A session is started with a factory that builds an InputBoxAsker for
 * each review window, and Type It puts the Text to Type into the session's memo. The review dialog
 * is tracked through InputMemoDlg, windows this object hides are remembered so that they can be
 * shown again, and gone_ stops callbacks made during destruction from reaching the form.
 */
#include "app/MainWindowSession.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/MainWindowActivation.h"
#include "app/MainWindowEngine.h"
#include "app/MainWindowTyping.h"
#include "app/ScriptHost.h"
#include "app/TMainForm.h"
#include "engine/AutoReplaceEngine.h"
#include "engine/OptionBits.h"
#include "input/InputBoxAsker.h"
#include "input/InputBoxView.h"
#include "platform/Desktop.h"
#include "store/core/Cp1252Qt.h"

namespace tv {

// The default factory gives each asker this session as host, the form's scripts and the locale
// date formats; SetFieldAskerFactory can replace it.
MainWindowSession::MainWindowSession(TMainForm& form)
    : form_(form), factory_([this](PlaceholderKeeper& keeper) -> std::unique_ptr<SessionUi> {
          return std::make_unique<InputBoxAsker>(*this, form_.Scripts(), dates_, keeper);
      }) {}

MainWindowSession::~MainWindowSession() {
    // The review window outlives no main window.
    gone_ = true;
    if (InputMemoDlg) delete InputMemoDlg.data();
}

QWidget* MainWindowSession::InputBoxWindow() const {
    InputBoxView* box = InputMemoDlg ? InputMemoDlg->BoxView() : nullptr;
    return box ? box->BoxWindow() : nullptr;
}

void MainWindowSession::FocusSessionWindow() {
    if (!InputMemoDlg) return;
    QWidget* box = InputBoxWindow();
    // With no input box window, the review dialog itself is focused.
    form_.Activation().FocusWhenShown(box ? box : InputMemoDlg.data());
}

void MainWindowSession::StartInputSession() {
    tv::StartInputSession(ReviewServices{*this, form_.Scripts(), dates_, form_.ClockService(), factory_});
}

QPlainTextEdit* MainWindowSession::InputFieldMemoWidget() const {
    if (!InputMemoDlg) return nullptr;
    InputBoxView* box = InputMemoDlg->BoxView();
    // Without a box window, the review memo is used; with one, only a visible free-form memo is
    // used, otherwise null.
    if (!box || !box->BoxWindow()) return InputMemoDlg->Memo1;
    QPlainTextEdit* memo = box->FreeFormMemo();
    return memo && memo->isVisible() ? memo : nullptr;
}

void MainWindowSession::TypeIntoInputField(bool tagged) {
    if (!InputMemoDlg) return;
    TInputMemoDlg* review = InputMemoDlg;
    InputBoxView* box = review->BoxView();
    const bool boxOpen = box && box->BoxWindow();
    QPlainTextEdit* memo = InputFieldMemoWidget();
    if (!memo) return;
    const std::string text = TextToType();
    if (tagged) {
        // The field number is the box's FieldNumber() plus one while a box is open (FieldNumber 2
        // gives 3), and 1 otherwise.
        review->InsertTaggedText(text, memo, boxOpen ? box->FieldNumber() + 1 : 1);
    } else {
        // For plain text, the undo history is cleared, the CP-1252 text is converted and its CRLF
        // pairs turned into LF, then it is inserted at the cursor.
        memo->document()->clearUndoRedoStacks();
        memo->textCursor().insertText(fromCp1252(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // Input-field mode and focus are set before the engine is told that the transfer is done.
    SetInputFieldMode(true);
    FocusSessionWindow();
    memo->setFocus();
    if (AutoReplaceEngine* engine = form_.AutoReplace().Engine()) engine->AutoReplaceTransferDone();
}

void MainWindowSession::HideSessionWindows() {
    // Nothing is hidden while a KeepWindows guard lives (count above 0) or while no review dialog
    // exists.
    if (keepWindows_ > 0 || !InputMemoDlg) return;
    std::vector<QWidget*> windows{InputMemoDlg};
    if (InputBoxView* box = InputMemoDlg->BoxView()) windows.push_back(box->BoxWindow());
    for (QWidget* window : windows) {
        if (window && window->isVisible()) {
            // Only visible windows are recorded, so ShowSessionWindowsAgain reshows exactly what
            // this call hid.
            hiddenWindows_.emplace_back(window);
            window->hide();
        }
    }
}

void MainWindowSession::ShowSessionWindowsAgain() {
    // The list is emptied before showing, so each window is shown at most once; windows deleted in
    // the meantime are null through QPointer and skipped.
    const auto windows = std::move(hiddenWindows_);
    hiddenWindows_.clear();
    for (const QPointer<QWidget>& window : windows) {
        if (window) window->show();
    }
}

void MainWindowSession::ActivateMainWindow() { form_.ActivateMainWindow(); }
void MainWindowSession::SetInputFieldMode(bool on) {
    if (!gone_) form_.Activation().SetInputFieldMode(on);
}
void MainWindowSession::ActivateInputForm(QWidget* form) { form_.ActivateInputForm(form); }
void MainWindowSession::FocusWhenShown(QWidget* window) { form_.Activation().FocusWhenShown(window); }

void MainWindowSession::BlockTypeIt(bool blocked) {
    // A repeated call with the same value does nothing, so typeItWasEnabled_ keeps the state from
    // before the first block: a disabled button stays disabled after unblocking.
    if (blocked == typeItBlocked_) return;
    typeItBlocked_ = blocked;
    if (blocked) {
        typeItWasEnabled_ = form_.TypeItBtn->isEnabled();
        form_.TypeItBtn->setEnabled(false);
    } else {
        form_.TypeItBtn->setEnabled(typeItWasEnabled_);
    }
}

void MainWindowSession::MinimizeMainWindow() {
    // The guard keeps HideSessionWindows from hiding the session's windows along with the main
    // window.
    const KeepWindows keep(*this);
    form_.hide();
}

QFont MainWindowSession::EditorFont() const { return form_.Memo1->font(); }
int MainWindowSession::FontLineHeight(const QFont& font) const { return QFontMetrics(font).height(); }
bool MainWindowSession::NoConfirmAbort() const { return form_.Settings().values().option(opt::NoConfirmAbort); }
void MainWindowSession::SessionWindowActive() { form_.Activation().SessionWindowActive(); }
void MainWindowSession::SetHookState(uint8_t state) { form_.Activation().SetHookState(state); }
void MainWindowSession::SessionEnded() {
    if (!gone_) form_.Activation().SessionEnded();
}
void MainWindowSession::Beep(uint32_t sound) { form_.DesktopService().beep(sound); }
void MainWindowSession::HelpContext(int context) { form_.HelpContext(context); }
void MainWindowSession::ShowException(const QString& message) { form_.AppException(message); }
// True once SetQuitting was called or while the form is closing.
bool MainWindowSession::Terminating() const { return quitting_ || form_.Closing(); }

void MainWindowSession::PostStartTyping() {
    if (!gone_) form_.PostMessage(WM_STARTTYPING);
}
void MainWindowSession::StartTyping() { form_.Transfers().StartTyping(); }
void MainWindowSession::DiscardTransferFrame() { form_.Transfers().DiscardTransferFrame(); }
void MainWindowSession::HideBtnClick() { form_.HideBtnClick(); }
void MainWindowSession::ClearKeywordBox() { form_.ClearKeywordBox(); }
std::string MainWindowSession::TextToType() const { return form_.Transfers().TextToType(); }
void MainWindowSession::SetTextToType(const std::string& text) { form_.Transfers().SetTextToType(text); }
std::string MainWindowSession::CurrentFile() const { return form_.Dictionaries().CurrentFile(); }
uint8_t MainWindowSession::HookState() { return form_.Activation().HookState(); }
void MainWindowSession::ShowTopInfo(const std::string& text) {
    // Without a script host the text is not shown.
    if (form_.scriptHost_) form_.scriptHost_->ShowTopInfo(text);
}

} // namespace tv
