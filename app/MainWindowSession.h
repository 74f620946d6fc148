#pragma once
// The main window's side of input sessions: it is the sessions' host (Text to Type, keyword box,
// the transfer, input-field mode), starts the review window, puts Type It into the session's
// memo while one is open, and hides and shows the session's windows with the main window.
#include <QPointer>
#include <memory>

#include "input/DateFormats.h"
#include "input/ReviewHost.h"
#include "input/TInputMemoDlg.h"

class QPlainTextEdit;

namespace tv {

class TMainForm;

class MainWindowSession : public ReviewHost {
public:
    explicit MainWindowSession(TMainForm& form);
    ~MainWindowSession() override;

    // The input box's field asker for each new review window; the program's is the input box.
    void SetFieldAskerFactory(FieldAskerFactory factory) { factory_ = std::move(factory); }

    void StartInputSession();
    // Type It while a session is open: the Text to Type into the session's memo.
    void TypeIntoInputField(bool tagged);
    // The memo that keys of the engine go to: the review memo while no input box exists, the
    // box's free-form memo while it shows one; null otherwise.
    QPlainTextEdit* InputFieldMemoWidget() const;
    // The session's input box; null while none exists.
    QWidget* InputBoxWindow() const;
    // The input box when it exists, else the review window, activated.
    void FocusSessionWindow();
    bool ReviewWindowExists() const { return !InputMemoDlg.isNull(); }
    // The main window hidden as such (file dialogs, a script): the session's windows go with it.
    void HideSessionWindows();
    void ShowSessionWindowsAgain();
    // While one lives, the main window's hiding leaves the session's windows alone (minimising).
    struct KeepWindows {
        explicit KeepWindows(MainWindowSession& s) : session(s) { ++session.keepWindows_; }
        ~KeepWindows() { --session.keepWindows_; }
        MainWindowSession& session;
    };
    bool TypeItBlocked() const { return typeItBlocked_; }
    // The application is quitting: every wait ends.
    void SetQuitting() { quitting_ = true; }

    // SessionHost.
    void ActivateMainWindow() override;
    void SetInputFieldMode(bool on) override;
    void ActivateInputForm(QWidget* form) override;
    void FocusWhenShown(QWidget* window) override;
    void BlockTypeIt(bool blocked) override;
    void MinimizeMainWindow() override;
    QFont EditorFont() const override;
    int FontLineHeight(const QFont& font) const override;
    bool NoConfirmAbort() const override;
    void SessionWindowActive() override;
    void Beep(uint32_t sound) override;
    void HelpContext(int context) override;
    void ShowException(const QString& message) override;
    bool Terminating() const override;
    // ReviewHost.
    void PostStartTyping() override;
    void StartTyping() override;
    void DiscardTransferFrame() override;
    void HideBtnClick() override;
    void ClearKeywordBox() override;
    std::string TextToType() const override;
    void SetTextToType(const std::string& text) override;
    std::string CurrentFile() const override;
    uint8_t HookState() override;
    void SetHookState(uint8_t state) override;
    void SessionEnded() override;
    void ShowTopInfo(const std::string& text) override;

private:
    TMainForm& form_;
    LocaleDateFormats dates_;
    FieldAskerFactory factory_;
    std::vector<QPointer<QWidget>> hiddenWindows_;
    int keepWindows_ = 0;
    bool typeItBlocked_ = false;
    bool typeItWasEnabled_ = false;
    bool quitting_ = false;
    bool gone_ = false;
};

} // namespace tv
