/*
 * Runs the review window of an input session. Memo1 holds the text to type. FInputList walks its
 * input fields through a SessionMemo adapter and a SessionUi that passes each field question to
 * the field asker. The result is then shown for editing before the host gets it for typing.
 * StartInputSession makes the one window (kept in InputMemoDlg), and Begin loads the host's text
 * and posts an OK click that starts the walk. During a walk the window is hidden and disabled and
 * closes are deferred; afterwards input tags are hidden behind FPlaceholders and restored before
 * the next walk. HandOver and CancelSession end the session, each at most once.
 */
#include "input/TInputMemoDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/KeyCodeText.h"
#include "engine/MacroTagConverter.h"
#include "input/InputBoxView.h"
#include "input/ReviewHost.h"
#include "input/SessionContext.h"
#include "input/SessionFiles.h"
#include "input/SessionMemo.h"
#include "input/TPreviewDlg.h"
#include "platform/FileDialogs.h"
#include "platform/HookLibrary.h"
#include "platform/Printer.h"
#include "scripting/TclEvaluator.h"
#include "store/core/Cp1252Qt.h"
#include "store/ui/Bookmarks.h"
#include "store/ui/DialogHelp.h"
#include "store/ui/LimitedMemoEdit.h"
#include "store/ui/MemoText.h"
#include "store/ui/PostClick.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/TSpellCheckForm.h"
#include "store/ui/WindowPlacement.h"

namespace tv {

// Becomes null once the window, deleted on close, is gone, so the next StartInputSession makes a
// fresh one.
QPointer<TInputMemoDlg> InputMemoDlg;

namespace {

// Ini section under which the window's placement is loaded and saved.
constexpr char kSection[] = "InputMemoDlg";
constexpr char kCaption[] = "Tavelkorn";

// The walk sees Memo1 through this.
class WidgetSessionMemo : public SessionMemo {
public:
    explicit WidgetSessionMemo(QPlainTextEdit* memo) : memo_(memo) {}
    std::string text() const override { return MemoText(memo_).text(); }
    // A whole-text load counts as unmodified, while replace below counts as an edit and sets the
    // mark.
    void setText(std::string_view text) override {
        MemoText(memo_).setText(text);
        memo_->document()->setModified(false);
    }
    void replace(size_t start, size_t length, std::string_view bytes) override {
        // Start and length are byte offsets into the whole text, which is read, spliced and
        // written back in full.
        std::string all = text();
        all.replace(start, length, bytes);
        MemoText(memo_).setText(all);
        memo_->document()->setModified(true);
    }
    bool modified() const override { return memo_->document()->isModified(); }
    void setModified(bool modified) override { memo_->document()->setModified(modified); }

private:
    QPlainTextEdit* memo_;
};

// Stops repainting of the widget for the guard's lifetime; with on false it does nothing, and the
// QPointer keeps a widget deleted meanwhile from being touched.
struct RedrawStop {
    RedrawStop(QWidget* widget, bool on) : widget_(on ? widget : nullptr) {
        if (widget_) widget_->setUpdatesEnabled(false);
    }
    ~RedrawStop() {
        if (widget_) widget_->setUpdatesEnabled(true);
    }
    QPointer<QWidget> widget_;
};

// The memo's text replaced without touching its modified mark.
void setMemoText(QPlainTextEdit* memo, const std::string& text) {
    const bool modified = memo->document()->isModified();
    MemoText(memo).setText(text);
    memo->document()->setModified(modified);
}

// Every box gets the program caption and stays on top; only the text and kind differ per box.
TMessageDialog* makeBox(QObject* owner, const char* text, TMsgDlgType type) {
    auto* box = new TMessageDialog(owner);
    box->Caption = QString::fromLatin1(kCaption);
    box->Text = QString::fromLatin1(text);
    box->MsgType = type;
    box->StayOnTop = stAlways;
    return box;
}

// A byte offset strictly inside a "{@INPUT FIELD #n}" of the text.
bool insidePlaceholder(const std::string& text, size_t offset) {
    static const std::string head = "{@INPUT FIELD #";
    // The search moves on from at + 1, so every occurrence of the head is tested.
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
        size_t end = at + head.size();
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // A head with no digits, or digits not closed by '}', is no placeholder and is skipped.
        if (end == at + head.size() || end >= text.size() || text[end] != '}') continue;
        // For "x{@INPUT FIELD #12}": at is 1 and end is 18 (the '}'), so offsets 2 to 18 count as
        // inside, while 1 (before '{') and 19 (after '}') do not.
        if (offset > at && offset <= end) return true;
    }
    return false;
}

} // namespace

// The review window's part of the session's windows, beside the field asker.
class TInputMemoDlg::Windows : public SessionUi {
public:
    explicit Windows(TInputMemoDlg& dlg) : dlg_(dlg) {}

    // Field questions go straight to the field asker made by services_.makeFieldAsker.
    FreeFormReply askFreeForm(const FreeFormRequest& r) override { return fields().askFreeForm(r); }
    PickListReply askPickList(const PickListRequest& r) override { return fields().askPickList(r); }
    DateReply askDate(const DateRequest& r) override { return fields().askDate(r); }
    TInputSessionCommand showMessage(const std::string& caption, const std::string& title, int fieldNo,
                                     const std::string& text) override {
        return fields().showMessage(caption, title, fieldNo, text);
    }
    bool confirmAbort() override { return fields().confirmAbort(); }
    void showTclError(const std::string& text) override { fields().showTclError(text); }

    // The keeper holds input-field mode and FSM_OWNWINDOW while the preview runs; its destructor
    // puts back only the earlier hook state.
    TInputSessionCommand showPreview(const PreviewRequest& request, const PreviewActions& actions) override {
        const HookStateKeeper kept(host());
        TPreviewDlg preview(host(), actions);
        return preview.Run(request.text, request.offset);
    }
    std::optional<QString> chooseSessionFile(const FileDialogRequest& request) override {
        const HookStateKeeper kept(host());
        // A copy is given the review window as owner, leaving the caller's request as it was.
        FileDialogRequest owned = request;
        owned.owner = &dlg_;
        return CurrentFileDialogs().run(owned);
    }
    void showInfo(const std::string& text) override { host().ShowTopInfo(text); }
    bool reviewWindowExists() const override { return true; }
    void setStartText(const std::string& text) override { dlg_.FStartText = text; }
    // Gives nothing while the window is hidden, as during a walk; restore works on a copy, so
    // FPlaceholders stays as it is.
    std::optional<std::string> shownReviewText() const override {
        if (!dlg_.isVisible()) return std::nullopt;
        PlaceholderTable copy = dlg_.FPlaceholders;
        return copy.restore(MemoText(dlg_.Memo1).text());
    }
    // Either the program or the field asker ending counts.
    bool terminating() const override { return host().Terminating() || dlg_.fields_->terminating(); }
    void walkEnded() override { fields().walkEnded(); }

private:
    // Preview, save and restore: input-field mode, hook state 3, the state put back after.
    struct HookStateKeeper {
        explicit HookStateKeeper(ReviewHost& host) : host_(host), state_(host.HookState()) {
            host_.SetInputFieldMode(true);
            host_.SetHookState(FSM_OWNWINDOW);
        }
        // Only the hook state is put back; input-field mode stays on.
        ~HookStateKeeper() { host_.SetHookState(state_); }
        ReviewHost& host_;
        uint8_t state_;
    };

    SessionUi& fields() const { return *dlg_.fields_; }
    ReviewHost& host() const { return dlg_.services_.host; }
    TInputMemoDlg& dlg_;
};

TInputMemoDlg::TInputMemoDlg(ReviewServices services)
    : QWidget(nullptr), services_(std::move(services)), ini_(OpenIniFile()) {
    windows_ = std::make_unique<Windows>(*this);
    fields_ = services_.makeFieldAsker(*this);
    // close() deletes the window, and the destructor then ends the session with the host.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tavelkorn  Text To Type"));
    // Maximize is its only border icon: the session ends through its own buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowStaysOnTopHint);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    CreateControls();
    Memo1->setFont(services_.host.EditorFont());
    resize(420, 300);
    // Loaded after resize, so a saved placement overrides the 420x300 default.
    LoadFormPlacement(ini_, kSection, *this, 50);
}

void TInputMemoDlg::CreateControls() {
    // Typed text is capped at kMaxTypedBytes.
    Memo1 = new LimitedMemoEdit(kMaxTypedBytes, this);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Plain Tab moves focus; MemoKeyPress makes Ctrl+Tab insert a tab character.
    Memo1->setTabChangesFocus(true);
    // Routes the memo's key presses through eventFilter to MemoKeyPress.
    Memo1->installEventFilter(this);
    OKBtn = new QPushButton(QStringLiteral("&Type It"), this);
    OKBtn->setToolTip(QStringLiteral("Type the text"));
    OKBtn->setDefault(true);
    PrintBtn = new QPushButton(QStringLiteral("&Print"), this);
    PrintBtn->setToolTip(QStringLiteral("Send the text to the printer"));
    UndoBtn = new QPushButton(QStringLiteral("&Undo"), this);
    UndoBtn->setToolTip(QStringLiteral("Undo last edit action"));
    RestartBtn = new QPushButton(QStringLiteral("&Restart"), this);
    RestartBtn->setToolTip(QStringLiteral("Discard all modifications and start over from the beginning"));
    SpellCheckBtn = new QToolButton(this);
    SpellCheckBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpellCheckBtn->setToolTip(QStringLiteral("Spell Check"));
    CancelBtn = new QToolButton(this);
    CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    CancelBtn->setToolTip(QStringLiteral("Cancel expansion"));
    HelpBtn = new QToolButton(this);
    HelpBtn->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    HelpBtn->setToolTip(QStringLiteral("Display Help"));
    Button1 = new QPushButton(QStringLiteral("Save && Exit"), this);
    Button1->setToolTip(QStringLiteral("Save session to a file then exit"));
    FreeFormStatusPnl = new QLabel(QStringLiteral("Use Ctrl+Enter to create a new line; Ctrl+Tab to enter Tabs"), this);
    Timer1 = new QTimer(this);
    // Fires Timer1Timer every 500 ms while running; a walk stops it and EndStep starts it again.
    Timer1->setInterval(500);

    AbortMsg = makeBox(this, "Abort input.     \\nAre you sure?", mtConfirmation);
    RestartMsg = makeBox(this, "Undo all modifications and restart from the beginning?", mtConfirmation);
    // No is the default, so Enter does not confirm; callers treat any answer but Yes as a refusal.
    for (TMessageDialog* box : {AbortMsg, RestartMsg}) {
        box->Buttons = {mbYes, mbNo, mbCancel};
        box->DefaultButton = mbNo;
    }
    PasteMemoTagErrorMsg = makeBox(this,
                                   "Do not  insert text inside a \"{@INPUT FIELD #n}\" string.\\nUnpredictable results "
                                   "could occur if you modify or delete\\nthe \"{@INPUT FIELD #n}\" strings.",
                                   mtWarning);
    PasteMemoTagErrorMsg->Position = poScreenCenter;
    MaxInputsExceededMsg = makeBox(this,
                                   "Maximum number of input tags have been exceeded.\\nCheck your text for recursive "
                                   "loops by {@INPUTFILE} tags.",
                                   mtWarning);

    // The buttons in a column beside the text, so that each keeps its caption whole at the
    // smallest size; the hint line wraps below the text.
    FreeFormStatusPnl->setWordWrap(true);
    auto* glyphs = new QHBoxLayout;
    for (QToolButton* b : {SpellCheckBtn, CancelBtn, HelpBtn}) glyphs->addWidget(b);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {OKBtn, PrintBtn, UndoBtn, RestartBtn, Button1}) buttons->addWidget(b);
    buttons->addLayout(glyphs);
    buttons->addStretch();
    auto* text = new QVBoxLayout;
    text->addWidget(Memo1, 1);
    text->addWidget(FreeFormStatusPnl);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(UndoBtn, &QPushButton::clicked, this, [this] { UndoBtnClick(); });
    // The button's Restart asks first; Begin's call does not.
    connect(RestartBtn, &QPushButton::clicked, this, [this] { RestartBtnClick(true); });
    connect(SpellCheckBtn, &QToolButton::clicked, this, [this] { SpellCheckBtnClick(); });
    // The button's Cancel asks first; Esc with nothing to undo cancels without asking.
    connect(CancelBtn, &QToolButton::clicked, this, [this] { CancelBtnClick(true); });
    ConnectHelp(*this, HelpBtn, kHelpContext, [this](int context) { services_.host.HelpContext(context); });
    connect(Button1, &QPushButton::clicked, this, [this] { SaveSessionLblClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

TInputMemoDlg::~TInputMemoDlg() {
    // The spell form is detached and the field asker released before the host hears the session
    // ended. Typing is posted only after HandOver, whose FAccepted is true; CancelSession has
    // already started typing itself.
    StopSpellCheck();
    fields_.reset();
    services_.host.SetInputFieldMode(false);
    services_.host.SessionEnded();
    SaveFormPlacement(ini_, kSection, *this);
    if (FAccepted) services_.host.PostStartTyping();
}

void StartInputSession(ReviewServices services) {
    // A window that already exists is reused, and Begin restarts it with the host's current text.
    if (!InputMemoDlg) InputMemoDlg = new TInputMemoDlg(std::move(services));
    InputMemoDlg->Begin();
}

void TInputMemoDlg::Begin() {
    // Kept in FStartText so Restart can put the text back.
    FStartText = services_.host.TextToType();
    MemoText(Memo1).setText(FStartText);
    // Restarts without asking; the posted OK click starts the walk once the event loop runs.
    RestartBtnClick(false);
}

// Null when the field asker is not an InputBoxView.
InputBoxView* TInputMemoDlg::BoxView() const { return dynamic_cast<InputBoxView*>(fields_.get()); }

// ---- Ending

void TInputMemoDlg::HandOver() {
    // Shares handedOver_ with CancelSession, so only the first of them to run has any effect.
    if (handedOver_) return;
    handedOver_ = true;
    ReviewHost& host = services_.host;
    host.ClearKeywordBox();
    host.SetTextToType(MemoText(Memo1).text());
    host.SetInputFieldMode(false);
    FAccepted = true;
    // The close deletes the window, and the destructor sees FAccepted and posts the typing.
    close();
}

// Nothing is typed: the engine's BackSpaces and trigger key go first, then the empty transfer.
void TInputMemoDlg::CancelSession() {
    if (handedOver_) return;
    handedOver_ = true;
    StopSpellCheck();
    ReviewHost& host = services_.host;
    host.ClearKeywordBox();
    host.SetTextToType("");
    host.SetInputFieldMode(false);
    host.DiscardTransferFrame();
    host.StartTyping();
    FAccepted = false;
    close();
}

void TInputMemoDlg::closeEvent(QCloseEvent* event) {
    // Held while the walk runs: the window goes once Run has returned.
    if (walking_) {
        closePending_ = true;
        event->ignore();
        return;
    }
    // A window manager that closes it all the same asks Cancel's question; Yes ends the session
    // as Cancel does.
    if (event->spontaneous() && !handedOver_) {
        event->ignore();
        // Deferred so the question is asked after this close event returns; No keeps the window
        // open.
        QTimer::singleShot(0, this, [this] { CancelBtnClick(true); });
        return;
    }
    event->accept();
}

void TInputMemoDlg::StopSpellCheck() {
    // Detaches the spell form from the memo; the form itself is kept.
    if (FSpellForm) FSpellForm->CheckMemo(nullptr);
}

// ---- The walk

void TInputMemoDlg::RestartBtnClick(bool byUser) {
    StopSpellCheck();
    // Any answer but Yes returns focus to the memo and leaves the text unchanged.
    if (byUser && RestartMsg->Execute() != mrYes) {
        Memo1->setFocus();
        return;
    }
    FInputList.Rewind();
    MemoText(Memo1).setText(FStartText);
    // Undo cannot bring back edits made before the restart.
    Memo1->document()->clearUndoRedoStacks();
    // The posted click runs OKBtnClick, which starts the walk.
    PostClick(OKBtn);
}

void TInputMemoDlg::OKBtnClick() {
    StopSpellCheck();
    // True means the walk is running or the window stays up for review. The text goes over only
    // when the walk ended (done or too many) and left the memo unmodified.
    if (ProcessInputFields()) return;
    if (Memo1->document()->isModified()) return;
    HandOver();
}

bool TInputMemoDlg::ProcessInputFields() {
    // A call during a walk reports true, so its caller does nothing further.
    if (walking_) return true;
    // Placeholders go back to real tags first so the walk sees the full text.
    RestoreInputTags(Memo1, true);
    Memo1->document()->setModified(false);
    Memo1->document()->clearUndoRedoStacks();
    bool result = true;
    TInputSessionCommand command = icNone;
    // While the walk asks its questions, the window is hidden and disabled and its timer paused.
    setEnabled(false);
    hide();
    Timer1->stop();
    UpdateButtons();

    WidgetSessionMemo memo(Memo1);
    SessionContext context{*windows_, services_.tcl, services_.dates, services_.host.CurrentFile(), &ini_};
    QString error;
    FInputList.Rewind();
    // While set, closeEvent defers any close; an exception is caught so the flag is always
    // cleared, and its text is shown after EndStep.
    walking_ = true;
    try {
        command = FInputList.Run(memo, context);
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    }
    walking_ = false;

    if (command == icTooMany) MaxInputsExceededMsg->Execute();
    // Only icDone and icTooMany give false; every other command keeps the caller from handing
    // over.
    if (command == icTooMany || command == icDone) result = false;
    // A walk ended by the program's end hands nothing over.
    if (windows_->terminating()) {
        handedOver_ = true;
        close();
        return true;
    }
    EndStep(command, !error.isEmpty());
    if (!error.isEmpty()) services_.host.ShowException(error);
    // A close asked for during the walk is carried out now, unless the session has already ended.
    if (closePending_ && !handedOver_) close();
    return result;
}

void TInputMemoDlg::EndStep(TInputSessionCommand command, bool failed) {
    // Past the step limit or after an error the text is shown even when no user field was asked.
    const bool review = FInputList.HasUserFields() || command == icCancel || command == icTooMany || failed;
    // No user field, no cancel and no error: the text goes straight to the host without the window
    // being shown.
    if (!review) {
        HandOver();
        return;
    }
    services_.host.ActivateMainWindow();
    // Placeholders are numbered from 1.
    HideInputTags(Memo1, 1, true);
    const bool modified = Memo1->document()->isModified();
    ExpandMacroTags();
    // Expanding macro tags does not count as a user edit, so the earlier modified mark is put
    // back.
    Memo1->document()->setModified(modified);
    // The walk's replacements are no steps of the user's to undo.
    Memo1->document()->clearUndoRedoStacks();
    show();
    setEnabled(true);
    Timer1->start();
    UpdateButtons();
    services_.host.ActivateInputForm(this);
    // A cancel from the field asker shows the window, then ends the session with empty text.
    if (command == icCancel) {
        CancelSession();
        return;
    }
    OKBtn->setFocus();
}

// ---- Placeholders

void TInputMemoDlg::HideInputTags(QPlainTextEdit* memo, int firstNumber, bool stopRedraw) {
    // The old table is dropped first, so numbering starts from firstNumber.
    ClearPlaceholders();
    const RedrawStop stop(memo, stopRedraw);
    const std::string text = MemoText(memo).text();
    const std::string hidden = FPlaceholders.hide(text, firstNumber);
    // setMemoText writes only changed text and keeps the modified mark.
    if (hidden != text) setMemoText(memo, hidden);
}

void TInputMemoDlg::RestoreInputTags(QPlainTextEdit* memo, bool stopRedraw) {
    const RedrawStop stop(memo, stopRedraw);
    // The caret goes to the start before the text is rewritten.
    MemoText(memo).setSelection(0, 0);
    if (!FPlaceholders.empty()) {
        const std::string text = MemoText(memo).text();
        const std::string restored = FPlaceholders.restore(text);
        if (restored != text) setMemoText(memo, restored);
    }
    // Cleared so the next HideInputTags starts a fresh table.
    ClearPlaceholders();
}

bool TInputMemoDlg::InsertTaggedText(const std::string& text, QPlainTextEdit* memo, int firstNumber) {
    const RedrawStop stop(memo, true);
    MemoText edit(memo);
    const std::string oldText = edit.text();
    const size_t oldStart = edit.selectionStart();
    const size_t oldLength = edit.selectionLength();
    const bool oldModified = memo->document()->isModified();
    const PlaceholderTable oldTable = FPlaceholders;
    // Keeps the numbering the table already uses: the number of its first entry, or firstNumber
    // when it is empty.
    const int start = FPlaceholders.empty() ? firstNumber : FPlaceholders.tags().begin()->first;

    // Neither end of the selection may fall inside a placeholder.
    bool done = !insidePlaceholder(oldText, oldStart) && !insidePlaceholder(oldText, oldStart + oldLength);
    if (done) {
        try {
            // Bookmarks keep the caret's place while restoring and hiding change the text's
            // length.
            const uint32_t before = InsertBookmark(memo);   // deletes the selection first
            // Redraw is already stopped by this function's guard, so the nested calls do not stop
            // it again.
            RestoreInputTags(memo, false);
            done = GotoBookmark(memo, before);
            if (done) {
                std::string all = edit.text();
                const size_t at = edit.selectionStart();
                all.insert(at, text);
                edit.setText(all);
                // The caret ends just after the inserted bytes.
                edit.setSelection(at + text.size(), 0);
                const uint32_t after = InsertBookmark(memo);
                HideInputTags(memo, start, false);
                done = GotoBookmark(memo, after);
            }
        } catch (const std::exception&) {
            // Any exception counts as failure and leads to the rollback below.
            done = false;
        }
    }
    if (done) {
        memo->document()->setModified(true);
        return true;
    }
    PasteMemoTagErrorMsg->Execute();
    // Rollback puts back the table, text, modified mark and selection as they were before the
    // insert.
    FPlaceholders = oldTable;
    edit.setText(oldText);
    memo->document()->setModified(oldModified);
    edit.setSelection(oldStart, oldLength);
    return false;
}

// ---- The text

void TInputMemoDlg::ExpandMacroTags() {
    // Review mode; the converted text is cut at its first NUL byte and written back only if it
    // changed.
    const std::string text = MemoText(Memo1).text();
    const MacroTagContext context{services_.clock, QLocale(), nullptr};
    const MacroTagConversion converted =
        ConvertMacroTags(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), MacroTagMode::Review, context);
    const std::string result(converted.text.constData(), qstrnlen(converted.text.constData(), converted.text.size()));
    if (result != text) setMemoText(Memo1, result);
}

// Typing mode, then key codes are dropped. At kCodeStart the index jumps kCodeLength - 1 and the
// loop adds one more, so a code starting at i is skipped and reading resumes at i + kCodeLength.
// Output stops at the first NUL.
std::string PrintableText(const std::string& text, Clock& clock) {
    const MacroTagContext context{clock, QLocale(), nullptr};
    const MacroTagConversion converted =
        ConvertMacroTags(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), MacroTagMode::Typing, context);
    std::string printable;
    for (qsizetype i = 0; i < converted.text.size() && converted.text[i] != '\0'; ++i) {
        if (converted.text[i] == keycode::kCodeStart) {
            i += keycode::kCodeLength - 1;
            continue;
        }
        printable += converted.text[i];
    }
    return printable;
}

void TInputMemoDlg::PrintText() {
    const std::string kept = MemoText(Memo1).text();
    // An empty text prints nothing and leaves the window as it is.
    if (kept.empty()) return;
    services_.host.HideBtnClick();
    hide();
    Printer& printer = CurrentPrinter();
    bool chosen = false;
    try {
        chosen = printer.Choose(this);
    } catch (...) {
        show();
        throw;
    }
    show();
    if (!chosen) return;
    // Puts the original text back when the scope ends, even if printing throws.
    struct PutBack {
        QPlainTextEdit* memo;
        const std::string& text;
        ~PutBack() { setMemoText(memo, text); }
    } putBack{Memo1, kept};
    // The memo holds the printable text for a moment so that its blocks give the printed lines.
    setMemoText(Memo1, PrintableText(kept, services_.clock));
    QStringList lines;
    for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next()) lines << block.text();
    printer.PrintLines(lines);
}

void TInputMemoDlg::PrintBtnClick() {
    StopSpellCheck();
    // Prints under the same condition in which OK would hand the text over.
    if (!ProcessInputFields() && !Memo1->document()->isModified()) PrintText();
}

void TInputMemoDlg::UndoBtnClick() {
    StopSpellCheck();
    Memo1->undo();
    UpdateButtons();
    Memo1->setFocus();
}

void TInputMemoDlg::CancelBtnClick(bool byUser) {
    // byUser false skips the question.
    if (byUser && AbortMsg->Execute() != mrYes) {
        Memo1->setFocus();
        return;
    }
    CancelSession();
}

void TInputMemoDlg::SaveSessionLblClick() {
    // FStep is zeroed for the save and restored afterwards on both the success and the exception
    // paths.
    const int32_t step = FInputList.FStep;
    FInputList.FStep = 0;
    SessionContext context{*windows_, services_.tcl, services_.dates, services_.host.CurrentFile(), &ini_};
    bool saved = false;
    try {
        saved = FInputList.SaveSession(context);
    } catch (const std::exception& e) {
        FInputList.FStep = step;
        services_.host.ShowException(QString::fromStdString(e.what()));
        return;
    }
    FInputList.FStep = step;
    // A saved session ends as a cancel, typing nothing; an unsaved one leaves the window up.
    if (saved) CancelSession();
}

void TInputMemoDlg::SpellCheckBtnClick() {
    // Each click detaches and deletes any existing form and makes a new one, and the QPointer
    // turns null on deletion.
    if (FSpellForm) {
        FSpellForm->CheckMemo(nullptr);
        delete FSpellForm.data();
    }
    FSpellForm = CreateSpellCheckForm(this);
    FSpellForm->CheckMemo(Memo1);
}

void TInputMemoDlg::UpdateButtons() {
    const bool enabled = isEnabled();
    // Undo also needs something to undo; SpellCheckBtn and Button1 are left as they are.
    UndoBtn->setEnabled(enabled && Memo1->document()->isUndoAvailable());
    for (QWidget* button : std::initializer_list<QWidget*>{OKBtn, PrintBtn, RestartBtn, CancelBtn, HelpBtn})
        button->setEnabled(enabled);
}

// ---- Keys and activation

void TInputMemoDlg::FormActivate() { services_.host.SessionWindowActive(); }

// Returns true for keys it handled. Enter posts an OK click, Ctrl+Enter inserts a new line, plain
// Tab returns false so focus moves, and Ctrl+Tab inserts a tab.
bool TInputMemoDlg::MemoKeyPress(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl) {
            Memo1->insertPlainText(QStringLiteral("\n"));
        } else {
            PostClick(OKBtn);
        }
        return true;
    case Qt::Key_Tab:
        if (!ctrl) return false;
        Memo1->insertPlainText(QStringLiteral("\t"));
        return true;
    case Qt::Key_Escape:
        // Undo is the window's cancel button: Esc undoes while it can, else cancels at once.
        if (UndoBtn->isEnabled()) {
            UndoBtnClick();
        } else {
            CancelBtnClick(false);
        }
        return true;
    default:
        return false;
    }
}

bool TInputMemoDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        // Runs before each key is handled, so the buttons show the state from before that key.
        UpdateButtons();
        if (MemoKeyPress(static_cast<QKeyEvent*>(event))) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TInputMemoDlg::keyPressEvent(QKeyEvent* event) {
    // Esc pressed with focus outside the memo acts as it does inside it.
    if (event->key() == Qt::Key_Escape && MemoKeyPress(event)) return;
    QWidget::keyPressEvent(event);
}

void TInputMemoDlg::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Reported only when the window becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

} // namespace tv
