#pragma once
// The review window: every input session runs in one. It is created hidden, walks the text's
// fields in the input box and, when the walk asked a date or free-form field, shows the filled-in
// text for editing, printing, spell check, restart or Save & Exit; its Type It walks again and
// hands the text to the main window, which types it once the window is gone.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "input/InputSession.h"
#include "input/InputTags.h"
#include "input/PlaceholderKeeper.h"
#include "input/SessionUi.h"
#include "store/core/IniFile.h"

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace tv {

class Clock;
class DateFormats;
class InputBoxView;
class ReviewHost;
class TclEvaluator;
class TMessageDialog;
class TSpellCheckForm;

// The input box's part of the session's windows: it answers the field askers (and the abort
// question and Tcl error boxes), lending the review window's placeholder table to free-form fields.
using FieldAskerFactory = std::function<std::unique_ptr<SessionUi>(PlaceholderKeeper& keeper)>;

struct ReviewServices {
    ReviewHost& host;
    TclEvaluator& tcl;
    const DateFormats& dates;
    Clock& clock;
    FieldAskerFactory makeFieldAsker;
};

class TInputMemoDlg : public QWidget, public PlaceholderKeeper {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 36;
    static constexpr int kMinimumWidth = 325;
    static constexpr int kMinimumHeight = 237;
    static constexpr int kMaxTypedBytes = 32000;

    explicit TInputMemoDlg(ReviewServices services);
    ~TInputMemoDlg() override;   // FormDestroy

    // A tagged text put in at the memo's selection, its tags hidden as placeholders renumbered
    // from the table's first number (or firstNumber); false after PasteMemoTagErrorMsg, with the
    // memo, its selection and the table as they were.
    bool InsertTaggedText(const std::string& text, QPlainTextEdit* memo, int firstNumber);
    // True when the walk was cancelled.
    bool ProcessInputFields();
    void HideInputTags(QPlainTextEdit* memo, int firstNumber, bool stopRedraw);
    void RestoreInputTags(QPlainTextEdit* memo, bool stopRedraw);
    void ClearPlaceholders() { FPlaceholders.clear(); }
    void ExpandMacroTags();
    void PrintText();
    void UpdateButtons();

    // PlaceholderKeeper.
    void Hide(QPlainTextEdit& memo, int firstNumber) override { HideInputTags(&memo, firstNumber, false); }
    void Restore(QPlainTextEdit& memo) override { RestoreInputTags(&memo, false); }
    void Clear() override { ClearPlaceholders(); }

    // Handlers; byUser false: from code, without a question.
    void OKBtnClick();
    void PrintBtnClick();
    void UndoBtnClick();
    void RestartBtnClick(bool byUser);
    void SpellCheckBtnClick();
    void CancelBtnClick(bool byUser);
    void SaveSessionLblClick();
    void Timer1Timer() { UpdateButtons(); }

    // Puts the main window's Text to Type into a fresh walk.
    void Begin();
    bool Walking() const { return walking_; }
    bool Accepted() const { return FAccepted; }
    const TTVInputList& InputList() const { return FInputList; }
    const PlaceholderTable& Placeholders() const { return FPlaceholders; }
    SessionUi& FieldAsker() const { return *fields_; }
    // The session's input box; null when the field asker has none.
    InputBoxView* BoxView() const;

    QPlainTextEdit* Memo1;
    QPushButton* OKBtn;
    QPushButton* PrintBtn;
    QPushButton* UndoBtn;
    QPushButton* RestartBtn;
    QToolButton* SpellCheckBtn;
    QToolButton* CancelBtn;
    QToolButton* HelpBtn;
    QPushButton* Button1;
    QLabel* FreeFormStatusPnl;
    QTimer* Timer1;
    TMessageDialog* AbortMsg;
    TMessageDialog* RestartMsg;
    TMessageDialog* PasteMemoTagErrorMsg;
    TMessageDialog* MaxInputsExceededMsg;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Windows;
    friend class Windows;

    void CreateControls();
    void FormActivate();
    void HandOver();
    void CancelSession();
    void StopSpellCheck();
    void EndStep(TInputSessionCommand command, bool failed);
    bool MemoKeyPress(QKeyEvent* event);

    ReviewServices services_;
    IniFile ini_;
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<SessionUi> fields_;
    QPointer<TSpellCheckForm> FSpellForm;
    bool FAccepted = false;
    bool handedOver_ = false;
    bool walking_ = false;
    bool closePending_ = false;
    TTVInputList FInputList;
    PlaceholderTable FPlaceholders;
    std::string FStartText;
};

// The one review window; null while no session is open.
extern QPointer<TInputMemoDlg> InputMemoDlg;

// Creates the review window when there is none and starts its session on the main window's
// Text to Type.
void StartInputSession(ReviewServices services);

// A session text as printed: its macro tags converted as for typing, the key and pause codes
// left out.
std::string PrintableText(const std::string& text, Clock& clock);

} // namespace tv
