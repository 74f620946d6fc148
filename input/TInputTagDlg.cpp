/*
 * Runs the @INPUT tag dialog: prompt and variable fields, an optional pick list memo with its edit
 * buttons, selection options, and a Tags popup that puts tag text into the pick list. Popup items
 * that need more input open a nested modal dialog through insertFromDialog, which pauses the
 * edit-button timer and inserts the nested dialog's tag text without undo. OK copies the variable
 * name and prompt before accepting, and Answer combines those copies with the live pick list,
 * checkbox and separator state. Defining a variable opens another instance of this class with its
 * pick list disabled, and its answer becomes tag text with no pick list.
 */
#include "input/TInputTagDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "input/TInputDateTagDlg.h"
#include "input/TInputFileTagDlg.h"
#include "input/TInputMsgTagDlg.h"
#include "input/TInputTclTagDlg.h"
#include "input/TagTexts.h"
#include "store/core/Cp1252.h"
#include "store/core/KeyNames.h"
#include "store/core/TextUtils.h"
#include "store/ui/MemoText.h"
#include "store/ui/ModalRun.h"
#include "store/ui/StayOnTop.h"
#include "store/ui/TInputDialog.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/TShortcutDlg.h"

namespace tv {

namespace {

// Timer1 refreshes the edit buttons at this interval, because no connected signal reports changes
// to the clipboard or to undo availability.
constexpr int kTimerMs = 500;
constexpr int kMinimumWidth = 470;
constexpr int kMinimumHeight = 290;
// A nested dialog opens this many pixels right of and below this one.
constexpr int kNestedOffset = 25;

// Qt widgets hold Unicode text, but tag text and answers are cp1252 bytes, so text is converted
// each time it crosses between them.
QString fromBytes(const std::string& bytes) { return QString::fromStdString(cp1252::toUtf8(bytes)); }
std::string toBytes(const QString& text) { return cp1252::fromUtf8(text.toStdString()); }

} // namespace

TInputTagDlg::TInputTagDlg(QWidget* owner, const TagDialogContext& context)
    : TagDialogFrame(owner, context, QStringLiteral("Define @INPUT Tag"), 53, "InputTagDlg") {
    auto* layout = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    auto* fields = new QFormLayout;
    addPromptAndVariable(fields, CommentEdit, VarEdit);
    main->addLayout(fields);

    auto* listHeader = new QHBoxLayout;
    PickListLbl = new QLabel(QStringLiteral("&Optional Pick List (enter 1 item per line)"), this);
    // PickListMemoChange rewrites this label from LinesLabelText on every edit of the memo.
    LinesLbl = new QLabel(QStringLiteral("0 items"), this);
    listHeader->addWidget(PickListLbl, 1);
    listHeader->addWidget(LinesLbl);
    main->addLayout(listHeader);
    PickListMemo = new QPlainTextEdit(this);
    // Each line is one pick-list item, so wrapping would make a long item look like two.
    PickListMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    PickListMemo->setFont(context_.editorFont);
    // Right-clicking the memo opens TagsPopup in place of the standard edit menu (connected
    // below).
    PickListMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    PickListLbl->setBuddy(PickListMemo);
    main->addWidget(PickListMemo, 1);

    // The options and edit buttons share one panel, so DisablePickList can hide them all with a
    // single call.
    ButtonPnl = new QWidget(this);
    auto* panel = new QVBoxLayout(ButtonPnl);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* options = new QHBoxLayout;
    MultiSelectChk = new QCheckBox(QStringLiteral("Allow &Multiple Selections"), ButtonPnl);
    MultiSelectChk->setChecked(true);
    UseGroupsChk = new QCheckBox(QStringLiteral("U&se Groups"), ButtonPnl);
    AutonumberChk = new QCheckBox(QStringLiteral("AutoNum&ber"), ButtonPnl);
    // These two boxes are hidden, but Answer still reads them, so it reports them as they stand:
    // unchecked unless code sets them.
    UseGroupsChk->hide();
    AutonumberChk->hide();
    auto* separatorLbl = new QLabel(QStringLiteral("Separato&r:"), ButtonPnl);
    SeparatorEdit = new QLineEdit(QStringLiteral(", "), ButtonPnl);
    separatorLbl->setBuddy(SeparatorEdit);
    for (QWidget* widget : std::initializer_list<QWidget*>{MultiSelectChk, UseGroupsChk, AutonumberChk, separatorLbl,
                                                           SeparatorEdit}) {
        options->addWidget(widget);
    }
    options->addStretch(1);
    panel->addLayout(options);
    auto* edits = new QHBoxLayout;
    TagsBtn = new QPushButton(QStringLiteral("{Ta&gs}"), ButtonPnl);
    UndoBtn = new QPushButton(QStringLiteral("&Undo"), ButtonPnl);
    CutBtn = new QPushButton(QStringLiteral("Cu&t"), ButtonPnl);
    CopyBtn = new QPushButton(QStringLiteral("Cop&y"), ButtonPnl);
    PasteBtn = new QPushButton(QStringLiteral("&Paste"), ButtonPnl);
    SelectAllBtn = new QPushButton(QStringLiteral("Select &All"), ButtonPnl);
    for (QPushButton* button : {TagsBtn, UndoBtn, CutBtn, CopyBtn, PasteBtn, SelectAllBtn}) {
        // The edit buttons never become the default button, so Enter still goes to the dialog's
        // default button and not to the button that has the focus.
        button->setAutoDefault(false);
        edits->addWidget(button);
    }
    panel->addLayout(edits);
    main->addWidget(ButtonPnl);
    layout->addLayout(main, 1);
    layout->addLayout(buttonColumn());
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    CancelMsg = new TMessageDialog(this);
    CancelMsg->Caption = QStringLiteral("Tavelkorn");
    CancelMsg->Text = QStringLiteral("Abandon changes.\\nAre you sure?");
    CancelMsg->MsgType = mtConfirmation;
    CancelMsg->Buttons = {mbYes, mbNo};
    CancelMsg->DefaultButton = mbNo;
    CancelMsg->MsgBeep = mbQuestion;
    CancelMsg->StayOnTop = stAlways;
    RemarkInp = new TInputDialog(this);
    RemarkInp->Caption = QStringLiteral("Enter Remark");
    RemarkInp->Prompt = QStringLiteral("Enter the remark or comment:");
    // The pause box's caption is the remark's, as it always was.
    PauseInp = new TInputDialog(this);
    PauseInp->Caption = QStringLiteral("Enter Remark");
    PauseInp->Prompt = QStringLiteral("Enter # of seconds to pause (max=10):");
    // Pause1Click never clears this text, so the last pause entered is offered next time.
    // Remark1Click clears the remark's text before each use.
    PauseInp->Text = QStringLiteral("1");
    buildTagsPopup();

    // Drops every connection from OKBtn to this dialog, including any made by the frame, so a
    // click runs only OKBtnClick, which stores the fields before it accepts.
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TInputTagDlg::OKBtnClick);
    connect(PickListMemo, &QPlainTextEdit::textChanged, this, &TInputTagDlg::PickListMemoChange);
    connect(PickListMemo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { TagsPopup->popup(PickListMemo->mapToGlobal(at)); });
    connect(TagsBtn, &QPushButton::clicked, this, &TInputTagDlg::TagsBtnClick);
    // Each edit button runs its memo action, refreshes the buttons at once without waiting for the
    // timer, and gives the focus back to the memo so typing can go on.
    const auto editButton = [this](QPushButton* button, auto action) {
        connect(button, &QPushButton::clicked, this, [this, action] {
            (PickListMemo->*action)();
            UpdateEditButtons();
            PickListMemo->setFocus();
        });
    };
    editButton(UndoBtn, &QPlainTextEdit::undo);
    editButton(CutBtn, &QPlainTextEdit::cut);
    editButton(CopyBtn, &QPlainTextEdit::copy);
    editButton(PasteBtn, &QPlainTextEdit::paste);
    editButton(SelectAllBtn, &QPlainTextEdit::selectAll);
    clickOkOnEnterRelease(VarEdit);
    Timer1.setInterval(kTimerMs);
    connect(&Timer1, &QTimer::timeout, this, &TInputTagDlg::UpdateEditButtons);
    Timer1.start();

    // The dialog starts 60 pixels wider and 110 pixels taller than its minimum size.
    resize(kMinimumWidth + 60, kMinimumHeight + 110);
    placeAtStart(false);
    UpdateEditButtons();
    CommentEdit->setFocus();
}

void TInputTagDlg::buildTagsPopup() {
    TagsPopup = new QMenu(this);
    const auto item = [this](QMenu* menu, const QString& caption, const QKeySequence& keys, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // tag(name) makes a handler that calls InsertTag. For example, tag("NOSPACE") puts
    // "{@NOSPACE}" at the memo's cursor.
    const auto tag = [this](const char* name) { return [this, name] { InsertTag(name); }; };
    // The Date/Time captions show the date and time as they were when the menu was built, in the
    // locale's long and short formats. They are not refreshed later, because aboutToShow rebuilds
    // only the Insert Variable submenu.
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // This entry has no handler, so choosing it just closes the menu.
    TagsPopup->addAction(QStringLiteral("(None)"));
    TagsPopup->addSeparator();
    QMenu* boxes = TagsPopup->addMenu(QStringLiteral("Dialog Boxes"));
    item(boxes, QStringLiteral("&Input Field"), QKeySequence(Qt::CTRL | Qt::Key_I), [this] { DefineNewVariable1Click(); });
    item(boxes, QStringLiteral("Input &Date Field"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { InputDateField1Click(); });
    item(boxes, QStringLiteral("&Message"), QKeySequence(Qt::CTRL | Qt::Key_M), [this] { InputMessageTag1Click(); });
    item(boxes, QStringLiteral("Input &File"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { InputFile1Click(); });
    item(boxes, QStringLiteral("&Tcl Script"), QKeySequence(Qt::CTRL | Qt::Key_T), [this] { InputProgram1Click(); })
        ->setVisible(false);
    TagsPopup->addSeparator();
    item(TagsPopup, QStringLiteral("&Keystroke..."), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { Keystroke1Click(); });
    item(TagsPopup, QStringLiteral("&Pause ..."), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Pause1Click(); });
    TagsPopup->addSeparator();
    // RebuildInsertVariableMenu keeps the first two entries of this submenu (Define New Variable
    // and the separator) and replaces everything after them.
    InsertVariable1 = TagsPopup->addMenu(QStringLiteral("Insert &Variable"));
    item(InsertVariable1, QStringLiteral("Define New Variable"), QKeySequence(), [this] { DefineNewVariable1Click(); });
    InsertVariable1->addSeparator();
    QMenu* dates = TagsPopup->addMenu(QStringLiteral("Date/Time"));
    item(dates, QStringLiteral("&Long Date '%1'").arg(locale.toString(now.date(), QLocale::LongFormat)),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L), tag("LONGDATE"));
    item(dates, QStringLiteral("&Short Date '%1'").arg(locale.toString(now.date(), QLocale::ShortFormat)),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), tag("SHORTDATE"));
    item(dates, QStringLiteral("L&ong Time '%1'").arg(locale.toString(now.time(), QLocale::LongFormat)),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O), tag("LONGTIME"));
    item(dates, QStringLiteral("Short &Time '%1'").arg(locale.toString(now.time(), QLocale::ShortFormat)),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), tag("SHORTTIME"));
    TagsPopup->addSeparator();
    item(TagsPopup, QStringLiteral("&Remark..."), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Remark1Click(); });
    item(TagsPopup, QStringLiteral("D&elete Line"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R), tag("DELETELINE"));
    item(TagsPopup, QStringLiteral("&NoSpace"), QKeySequence(), tag("NOSPACE"));
    TagsPopup->addSeparator();
    // Unlike the other entries, Tab inserts a literal tab character and not a tag.
    item(TagsPopup, QStringLiteral("Tab"), QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { InsertText("\t"); });
    item(TagsPopup, QStringLiteral("Left &Brace '{'"), QKeySequence(Qt::CTRL | Qt::Key_B), tag("LEFTBRACE"));
    item(TagsPopup, QStringLiteral("Right Br&ace '}'"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B), tag("RIGHTBRACE"));
    // The menu's shortcuts work while the dialog has the focus.
    for (QAction* action : TagsPopup->actions()) addAction(action);
    // The dialog's own action list gets only the popup's direct entries from the line above. The
    // Dialog Boxes and Date/Time items are added here so their shortcuts work while the menu is
    // closed. The Insert Variable items are not added, so they have no shortcuts.
    for (QMenu* menu : {boxes, dates}) addActions(menu->actions());
    // The variable list is rebuilt just before each showing, so it matches the memo's text at that
    // moment.
    connect(TagsPopup, &QMenu::aboutToShow, this, &TInputTagDlg::RebuildInsertVariableMenu);
}

// The variable name and prompt are the copies stored by the last OKBtnClick. The pick list, the
// three checkboxes and the separator are read from the widgets at the time of the call.
InputTagAnswer TInputTagDlg::Answer() const {
    InputTagAnswer answer;
    answer.varName = FVarName;
    answer.prompt = FPrompt;
    answer.pickList = PickListLines(MemoText(PickListMemo).text());
    answer.multiSelect = MultiSelectChk->isChecked();
    answer.useGroups = UseGroupsChk->isChecked();
    answer.autonumber = AutonumberChk->isChecked();
    answer.separator = toBytes(SeparatorEdit->text());
    return answer;
}

// A tag inserted into another tag's pick list carries no pick list of its own, so any items are
// dropped before the tag text is built.
std::string TInputTagDlg::NestedTagText() const {
    InputTagAnswer answer = Answer();
    answer.pickList.clear();
    return InputTagText(answer);
}

// Greys the labels with a fixed grey palette, empties and disables the memo, and hides the option
// panel. Answer still reads the hidden options, so a nested answer keeps the defaults: multiple
// selections checked and separator ", ".
void TInputTagDlg::DisablePickList() {
    QPalette grey = PickListLbl->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    PickListLbl->setPalette(grey);
    LinesLbl->setPalette(grey);
    PickListMemo->clear();
    PickListMemo->setEnabled(false);
    PickListMemo->setBackgroundRole(QPalette::Window);
    ButtonPnl->hide();
}

void TInputTagDlg::InsertText(const std::string& text) {
    // Without undo: an insertion cannot be undone, and the history before it goes.
    PickListMemo->setUndoRedoEnabled(false);
    PickListMemo->insertPlainText(fromBytes(text));
    // Undo is switched back on so that later typing can be undone again.
    PickListMemo->setUndoRedoEnabled(true);
    UpdateEditButtons();
}

// For example, InsertTag("REM note") inserts "{@REM note}" at the cursor, with no undo step.
void TInputTagDlg::InsertTag(const std::string& name) { InsertText("{@" + std::string(TrimText(name)) + "}"); }

void TInputTagDlg::UpdateEditButtons() {
    const bool selection = PickListMemo->textCursor().hasSelection();
    UndoBtn->setEnabled(PickListMemo->document()->isUndoAvailable());
    CutBtn->setEnabled(selection);
    CopyBtn->setEnabled(selection);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Paste is enabled only when a clipboard exists and holds non-empty text.
    PasteBtn->setEnabled(clipboard && !clipboard->text().isEmpty());
}

void TInputTagDlg::PickListMemoChange() {
    LinesLbl->setText(QString::fromStdString(LinesLabelText(MemoText(PickListMemo).text())));
}

void TInputTagDlg::TagsBtnClick() {
    // The menu opens 8 pixels to the right of TagsBtn, level with its top edge. The button's
    // position is relative to ButtonPnl, so it is mapped to the screen from there.
    TagsPopup->popup(ButtonPnl->mapToGlobal(QPoint(TagsBtn->x() + TagsBtn->width() + 8, TagsBtn->y())));
}

void TInputTagDlg::RebuildInsertVariableMenu() {
    const QList<QAction*> items = InsertVariable1->actions();
    // Starting at index 2 keeps Define New Variable and its separator. Removed actions are deleted
    // later instead of at once, because this runs from aboutToShow while the menu is being opened.
    for (qsizetype i = 2; i < items.size(); ++i) {
        InsertVariable1->removeAction(items[i]);
        items[i]->deleteLater();
    }
    // Each caption is captured by value and inserted exactly as it appears in the menu.
    for (const std::string& caption : InputVariableCaptions(MemoText(PickListMemo).text())) {
        QAction* action = InsertVariable1->addAction(fromBytes(caption));
        connect(action, &QAction::triggered, this, [this, caption] { InsertText(caption); });
    }
}

// The timer stops while the nested dialog runs modally. It is restarted on a normal return, and
// also before an exception is rethrown, so the buttons keep updating in both cases. Text is
// inserted only if the dialog was accepted, and text() reads the dialog after it has closed, while
// the caller's local dialog still exists.
template <typename Dialog, typename Text>
void TInputTagDlg::insertFromDialog(Dialog& dialog, Text&& text) {
    Timer1.stop();
    try {
        if (RunModal(dialog) == QDialog::Accepted) InsertText(text(dialog));
    } catch (...) {
        Timer1.start();
        throw;
    }
    Timer1.start();
}

void TInputTagDlg::DefineNewVariable1Click() {
    // The nested dialog is this same class, so its Cancel also asks CancelMsg before closing.
    TInputTagDlg nested(this, context_);
    nested.DisablePickList();
    nested.setWindowTitle(QStringLiteral("Insert @INPUT Tag Into Pick List"));
    nested.move(pos() + QPoint(kNestedOffset, kNestedOffset));
    insertFromDialog(nested, [](TInputTagDlg& d) { return d.NestedTagText(); });
}

void TInputTagDlg::InputDateField1Click() {
    TInputDateTagDlg dialog(this, context_);
    insertFromDialog(dialog, [](TInputDateTagDlg& d) { return InputDateTagText(d.Answer()); });
}

void TInputTagDlg::InputFile1Click() {
    // Stay-on-top is switched off while the file dialog runs and switched back on afterwards. The
    // message dialog below does the same.
    SetStayOnTop(*this, false);
    TInputFileTagDlg dialog(this, context_);
    insertFromDialog(dialog, [](TInputFileTagDlg& d) { return InputFileTagText(d.Answer()); });
    SetStayOnTop(*this, true);
}

void TInputTagDlg::InputMessageTag1Click() {
    SetStayOnTop(*this, false);
    TInputMsgTagDlg dialog(this, context_);
    insertFromDialog(dialog, [](TInputMsgTagDlg& d) { return InputMsgTagText(d.MessageText()); });
    SetStayOnTop(*this, true);
}

void TInputTagDlg::InputProgram1Click() {
    TInputTclTagDlg dialog(this, context_);
    insertFromDialog(dialog, [](TInputTclTagDlg& d) { return InputTclTagText(d.ScriptText(), false); });
    SetStayOnTop(*this, true);
}

void TInputTagDlg::Keystroke1Click() {
    TShortCut shortcut = 0;
    // Nothing is inserted if the shortcut dialog is cancelled, if no shortcut (0) is chosen, or if
    // ShortcutToKeyName returns an empty name.
    if (!ExecuteShortcutDialog(shortcut, context_.help) || shortcut == 0) return;
    const std::string name = ShortcutToKeyName(shortcut);
    if (!name.empty()) InsertTag("KEY " + name);
}

void TInputTagDlg::Pause1Click() {
    if (PauseInp->Execute()) InsertTag("PAUSE " + toBytes(PauseInp->Text));
}

void TInputTagDlg::Remark1Click() {
    RemarkInp->Text.clear();
    // The remark box opens empty each time. The pause box keeps its last value.
    if (RemarkInp->Execute()) InsertTag("REM " + toBytes(RemarkInp->Text));
}

void TInputTagDlg::OKBtnClick() {
    // displayText is used instead of text, so any input-mask fill characters reach
    // VarNameFromMaskText, which derives the variable name from them.
    FVarName = VarNameFromMaskText(toBytes(VarEdit->displayText()));
    FPrompt = std::string(TrimText(toBytes(CommentEdit->text())));
    accept();
}

void TInputTagDlg::done(int result) {
    // Cancel, Esc and the window manager ask every time, changed or not.
    if (result != QDialog::Accepted && CancelMsg->Execute() != mrYes) return;
    TagDialogFrame::done(result);
}


} // namespace tv
