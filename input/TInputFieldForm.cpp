/*
 * One dialog serves every kind of input field: a stacked widget holds the free-form, pick-list,
 * date, unused program, message and one-line pages, and SetPage chooses one. In a session, the
 * buttons only record a command in FCommand and emit commandChosen; Prepare clears that command
 * before each field. MakeInputBox turns the dialog into a plain OK/Cancel box that accepts or
 * rejects instead. An event filter on every child routes key presses: Enter, Ctrl+Enter and
 * Ctrl+Tab in the memo, and Up, Down and Space in the pick-list search box. The placement and
 * column count are read from the settings when the dialog is built and written back when it is
 * destroyed.
 */
#include "input/TInputFieldForm.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "input/SessionHost.h"
#include "input/TDateEdit.h"
#include "input/TMyCalendar.h"
#include "input/TPickList.h"
#include "platform/Clipboard.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/ui/DialogHelp.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/TSpellCheckForm.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

// A push button with the given parent and hover hint; an empty hint leaves no tooltip.
QPushButton* button(const QString& text, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    return b;
}

// Unlike the date field's test, Shift also counts here, so Shift+Space is typed rather than
// toggling an item.
bool plainKey(const QKeyEvent* key) {
    return !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

// The window hints ask for a title and a maximize button but no close button; build has to run
// before FormCreate, which sets fonts on the widgets it makes.
TInputFieldForm::TInputFieldForm(SessionHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      host_(host) {
    setObjectName(QStringLiteral("InputFieldForm"));
    setWindowTitle(QStringLiteral("Input Box"));
    build();
    FormCreate();
}

TInputFieldForm::~TInputFieldForm() {
    FormDestroy();
}

void TInputFieldForm::build() {
    TitleLbl = new QLabel(this);
    TitleLbl->setWordWrap(true);
    TitleLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Notebook1 = new QStackedWidget(this);

    auto* freeForm = new QWidget;
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    Memo1UndoBtn = button(QStringLiteral("&Undo"), {}, freeForm);
    Memo1CutBtn = button(QStringLiteral("Cu&t"), {}, freeForm);
    Memo1CopyBtn = button(QStringLiteral("Cop&y"), {}, freeForm);
    Memo1PasteBtn = button(QStringLiteral("&Paste"), {}, freeForm);
    Memo1SelectAllBtn = button(QStringLiteral("Select &All"), {}, freeForm);
    Label2 = new QLabel(QStringLiteral("Ctrl+Enter = new line; Ctrl+Tab = tab"));
    auto* memoButtons = new QHBoxLayout;
    // With auto-default off, focusing one of these buttons does not take Enter away from Next.
    for (QPushButton* b : {Memo1UndoBtn, Memo1CutBtn, Memo1CopyBtn, Memo1PasteBtn, Memo1SelectAllBtn}) {
        b->setAutoDefault(false);
        memoButtons->addWidget(b);
    }
    memoButtons->addStretch();
    auto* freeLayout = new QVBoxLayout(freeForm);
    freeLayout->setContentsMargins(0, 0, 0, 0);
    freeLayout->addWidget(Memo1, 1);
    freeLayout->addLayout(memoButtons);
    freeLayout->addWidget(Label2);

    auto* pickPage = new QWidget;
    SearchEdit = new QLineEdit;
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setMaxLength(32);
    SearchEdit->setToolTip(QStringLiteral("Incremental search box; use SPACE to select/unselect current picklist item"));
    ColumnsEdit = new QSpinBox;
    // The same 1 to 10 range is checked when the saved column count is read.
    ColumnsEdit->setRange(1, 10);
    ColumnsEdit->setValue(1);
    ColumnsEdit->setToolTip(QStringLiteral("Sets number of columns in the picklist"));
    auto* columnsLabel = new QLabel(QStringLiteral("Colu&mns:"));
    columnsLabel->setBuddy(ColumnsEdit);
    PickList1 = new TPickList;
    PickList1->setObjectName(QStringLiteral("PickList1"));
    PickList1->SetHideSelection(false);
    PickListSelectAllBtn = button(QStringLiteral("Select &All"),
                                  QStringLiteral("Select all items (use the Space Bar to select/unselect individual items)"),
                                  pickPage);
    PickListClearBtn = button(QStringLiteral("&Clear"), QStringLiteral("Clear selections"), pickPage);
    PickListSelectAllBtn->setAutoDefault(false);
    PickListClearBtn->setAutoDefault(false);
    PickListStatusPnl = new QLabel;
    PickListStatusPnl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PickListStatusPnl->setFrameShape(QFrame::StyledPanel);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(SearchEdit, 1);
    searchRow->addWidget(columnsLabel);
    searchRow->addWidget(ColumnsEdit);
    auto* pickButtons = new QHBoxLayout;
    pickButtons->addWidget(PickListSelectAllBtn);
    pickButtons->addWidget(PickListClearBtn);
    pickButtons->addWidget(PickListStatusPnl, 1);
    auto* pickLayout = new QVBoxLayout(pickPage);
    pickLayout->setContentsMargins(0, 0, 0, 0);
    pickLayout->addLayout(searchRow);
    pickLayout->addWidget(PickList1, 1);
    pickLayout->addLayout(pickButtons);

    auto* datePage = new QWidget;
    DateEdit = new TDateEdit;
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    BitBtn1 = new QToolButton;
    BitBtn1->setText(QStringLiteral("..."));
    BitBtn1->setToolTip(QStringLiteral("Show calendar"));
    Label1 = new QLabel(QStringLiteral("Select Date Style:"));
    LongDateOpt = new QRadioButton(QStringLiteral("&1. Long Date"));
    ShortDateOpt = new QRadioButton(QStringLiteral("&2. Short Date"));
    Label3 = new QLabel(QStringLiteral("+,--  change day;  T  Today"));
    Label4 = new QLabel(QStringLiteral("M,H  first, end of MontH"));
    Label5 = new QLabel(QStringLiteral("Y,R  first, end of YeaR"));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(DateEdit);
    dateRow->addWidget(BitBtn1);
    dateRow->addStretch();
    auto* dateLayout = new QVBoxLayout(datePage);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->setSpacing(0);
    dateLayout->addLayout(dateRow);
    dateLayout->addSpacing(16);
    dateLayout->addWidget(Label1);
    dateLayout->addSpacing(8);
    dateLayout->addWidget(LongDateOpt);
    dateLayout->addSpacing(8);
    dateLayout->addWidget(ShortDateOpt);
    dateLayout->addSpacing(16);
    dateLayout->addWidget(Label3);
    dateLayout->addWidget(Label4);
    dateLayout->addWidget(Label5);
    dateLayout->addStretch();

    auto* errorPage = new QWidget;
    MsgMemo = new QPlainTextEdit;
    MsgMemo->setReadOnly(true);
    MsgMemo->setBackgroundRole(QPalette::Window);
    MsgMemo->viewport()->setBackgroundRole(QPalette::Window);
    auto* errorLayout = new QVBoxLayout(errorPage);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorLayout->addWidget(MsgMemo);

    auto* oneLinePage = new QWidget;
    OneLineEdit = new QLineEdit;
    auto* oneLineLayout = new QVBoxLayout(oneLinePage);
    oneLineLayout->setContentsMargins(0, 0, 0, 0);
    oneLineLayout->addWidget(OneLineEdit);
    oneLineLayout->addStretch();

    // SetPage passes the Page value as the stack index and UpdateMemoButtons compares it with
    // pgFreeForm, so this order has to match Page.
    Notebook1->addWidget(freeForm);
    Notebook1->addWidget(pickPage);
    Notebook1->addWidget(datePage);
    Notebook1->addWidget(new QWidget);   // InputProg: never shown
    Notebook1->addWidget(errorPage);
    Notebook1->addWidget(oneLinePage);

    NextBtn = button(QStringLiteral("&Next"), QStringLiteral("Go to next input field"), this);
    BackBtn = button(QStringLiteral("&Back"), QStringLiteral("Back up to previous input field"), this);
    RestartBtn = button(QStringLiteral("&Restart"), QStringLiteral("Start over from the beginning"), this);
    PreviewBtn = button(QStringLiteral("Pre&view"), QStringLiteral("Preview the text output"), this);
    SpellCheckBtn = button(QStringLiteral("Spell Chec&k"), {}, this);
    CancelBtn = button(QStringLiteral("Cancel"),
                       QStringLiteral("Stop asking for input and return to the word processor"), this);
    HelpBtn = button(QStringLiteral("&Help"), {}, this);
    SaveSessionBtn = button(QStringLiteral("Save Session"), QStringLiteral("Save session to a file"), this);
    RestoreSessionBtn = button(QStringLiteral("Restore Session"), QStringLiteral("Restore a previously saved session"), this);
    // Only Next stays the default button, so Enter on the form goes to Next.
    for (QPushButton* b : {BackBtn, RestartBtn, PreviewBtn, SpellCheckBtn, CancelBtn, HelpBtn, SaveSessionBtn,
                           RestoreSessionBtn})
        b->setAutoDefault(false);
    NextBtn->setDefault(true);
    // Spell check starts hidden and disabled; only SpellCheckBtnClick uses it.
    SpellCheckBtn->hide();
    SpellCheckBtn->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {NextBtn, BackBtn, RestartBtn, PreviewBtn, SpellCheckBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(SaveSessionBtn);
    buttons->addWidget(RestoreSessionBtn);

    auto* body = new QHBoxLayout;
    body->addWidget(Notebook1, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(TitleLbl);
    layout->addLayout(body, 1);

    // Yes, No and Cancel with No preset; CancelBtnClick acts only on Yes.
    AbortMsg = new TMessageDialog(this);
    AbortMsg->Text = QStringLiteral("Abort input and return to your word processor.\\nAre you sure?");
    AbortMsg->MsgType = mtConfirmation;
    AbortMsg->Buttons = {mbYes, mbNo, mbCancel};
    AbortMsg->DefaultButton = mbNo;
    AbortMsg->Caption = QStringLiteral("Tavelkorn");
    TclErrorMsg = new TMessageDialog(this);
    TclErrorMsg->Text = QStringLiteral("%s");
    TclErrorMsg->MsgType = mtError;
    TclErrorMsg->Caption = QStringLiteral("Tcl Error");

    connect(NextBtn, &QPushButton::clicked, this, &TInputFieldForm::NextBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &TInputFieldForm::BackBtnClick);
    connect(RestartBtn, &QPushButton::clicked, this, &TInputFieldForm::RestartBtnClick);
    connect(PreviewBtn, &QPushButton::clicked, this, &TInputFieldForm::PreviewBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TInputFieldForm::CancelBtnClick);
    connect(SaveSessionBtn, &QPushButton::clicked, this, &TInputFieldForm::SaveSessionClick);
    connect(RestoreSessionBtn, &QPushButton::clicked, this, &TInputFieldForm::RestoreSessionClick);
    connect(SpellCheckBtn, &QPushButton::clicked, this, &TInputFieldForm::SpellCheckBtnClick);
    // Help requests go to the host with the context number.
    ConnectHelp(*this, HelpBtn, 0, [this](int context) { host_.HelpContext(context); });
    connect(PickListSelectAllBtn, &QPushButton::clicked, this, &TInputFieldForm::PickListSelectAllBtnClick);
    connect(PickListClearBtn, &QPushButton::clicked, this, &TInputFieldForm::PickListClearBtnClick);
    connect(PickList1, &TPickList::listClicked, this, &TInputFieldForm::UpdatePickListStatus);
    // The spin box drives the list's column count directly, with no handler of this form in
    // between.
    connect(ColumnsEdit, &QSpinBox::valueChanged, PickList1, &TPickList::SetColumns);
    connect(SearchEdit, &QLineEdit::textChanged, this, &TInputFieldForm::SearchEditChange);
    connect(BitBtn1, &QToolButton::clicked, this, &TInputFieldForm::calBtnClick);

    // Wraps each memo button so that after its action the button states are refreshed and the
    // focus returns to the memo.
    auto memoAction = [this](auto action) {
        return [this, action] {
            action();
            UpdateMemoButtons();
            Memo1->setFocus();
        };
    };
    connect(Memo1UndoBtn, &QPushButton::clicked, this, memoAction([this] { Memo1->undo(); }));
    connect(Memo1CutBtn, &QPushButton::clicked, this, memoAction([this] {
        // The cursor reports line breaks as U+2029, so they become '\n' for the clipboard; the
        // selection is removed only when the clipboard took the text.
        const QString selected = Memo1->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
        if (currentClipboard().setText(selected)) Memo1->textCursor().removeSelectedText();
    }));
    connect(Memo1CopyBtn, &QPushButton::clicked, this, memoAction([this] {
        currentClipboard().setText(Memo1->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    }));
    connect(Memo1PasteBtn, &QPushButton::clicked, this, memoAction([this] {
        if (const auto text = currentClipboard().text()) Memo1->insertPlainText(*text);
    }));
    connect(Memo1SelectAllBtn, &QPushButton::clicked, this, memoAction([this] { Memo1->selectAll(); }));
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TInputFieldForm::UpdateMemoButtons);
    connect(Memo1, &QPlainTextEdit::selectionChanged, this, &TInputFieldForm::UpdateMemoButtons);
    connect(Memo1, &QPlainTextEdit::undoAvailable, this, &TInputFieldForm::UpdateMemoButtons);
    // A clipboard change re-runs UpdateMemoButtons so Paste follows it; without a clipboard object
    // this step is skipped.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &TInputFieldForm::UpdateMemoButtons);

    // Only the children that exist at this point are filtered, so every key press in them passes
    // through eventFilter.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void TInputFieldForm::FormCreate() {
    DateEdit->SetupMask();
    // A bad date is reported through the host's error box.
    DateEdit->setReporter([this](const QString& message) { host_.ShowException(message); });
    const QFont font = host_.EditorFont();
    for (QWidget* w : std::initializer_list<QWidget*>{TitleLbl, Memo1, MsgMemo, PickList1, OneLineEdit, DateEdit})
        w->setFont(font);
    // The prompt label is held at two lines of the editor font, so a longer prompt does not grow
    // the box.
    TitleLbl->setFixedHeight(2 * host_.FontLineHeight(font));
    setMinimumSize(325, 284);
    FCommand = icNone;
    try {
        IniFile ini = OpenIniFile();
        LoadFormPlacement(ini, kIniSection, *this, 50);
        const int columns = ini.readInteger(kIniSection, "Columns", 1);
        // A saved count outside 1 to 10 leaves the spin box at 1.
        if (columns >= 1 && columns <= 10) ColumnsEdit->setValue(columns);
    } catch (const Exception&) {
        // An unreadable settings file leaves the box at its defaults.
    }
}

void TInputFieldForm::FormDestroy() {
    try {
        IniFile ini = OpenIniFile();
        // A box fitted to its one page would leave the session's box its own small size.
        if (!fitted_) SaveFormPlacement(ini, kIniSection, *this);
        ini.writeInteger(kIniSection, "Columns", ColumnsEdit->value());
    } catch (const Exception&) {
        // The box is going: a settings file that cannot be written keeps its old values.
    }
}

void TInputFieldForm::Prepare(int fieldNumber, const QString& caption, const QString& prompt) {
    FFieldNumber = fieldNumber;
    // Back and Restart are only offered from the second field on.
    BackBtn->setEnabled(fieldNumber > 1);
    RestartBtn->setEnabled(fieldNumber > 1);
    setWindowTitle(caption);
    TitleLbl->setText(prompt.trimmed());
    // Clearing the result and the command keeps the previous field's choice from being read for
    // this one.
    setResult(0);
    FCommand = icNone;
}

// Next becomes OK and accepts, Back becomes Cancel and rejects, and the session-only buttons are
// hidden; inputBox_ also changes reject, close, Escape and Next's enabling.
void TInputFieldForm::MakeInputBox() {
    host_.ActivateMainWindow();
    inputBox_ = true;
    setWindowTitle(QStringLiteral("Tavelkorn Input Box"));
    disconnect(NextBtn, &QPushButton::clicked, this, &TInputFieldForm::NextBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &QDialog::accept);
    NextBtn->setText(QStringLiteral("&OK"));
    NextBtn->setToolTip(QString());
    NextBtn->setDefault(true);
    disconnect(BackBtn, &QPushButton::clicked, this, &TInputFieldForm::BackBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &QDialog::reject);
    BackBtn->setText(QStringLiteral("Cancel"));
    BackBtn->setToolTip(QString());
    BackBtn->setEnabled(true);
    for (QPushButton* b : {RestartBtn, PreviewBtn, SaveSessionBtn, RestoreSessionBtn, CancelBtn, HelpBtn}) b->hide();
}

void TInputFieldForm::SetPage(Page page, int helpContext) {
    Notebook1->setCurrentIndex(page);
    // The help context is kept as the dynamic property "helpContext".
    setProperty("helpContext", helpContext);
}

// The other pages get Ignored size policies so the stack's size comes from the current page alone;
// the width is at least the minimum, the height the layout's minimum.
void TInputFieldForm::FitToPage() {
    fitted_ = true;
    for (int i = 0; i < Notebook1->count(); ++i) {
        if (i != Notebook1->currentIndex()) Notebook1->widget(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    layout()->activate();
    const QPoint centre = geometry().center();
    const int width = std::max(minimumWidth(), sizeHint().width());
    setMinimumHeight(layout()->totalMinimumSize().height());
    resize(width, minimumHeight());
    // Where the box's place put its middle.
    move(pos() + centre - geometry().center());
}

void TInputFieldForm::SetMemoTakesTab(bool takes) {
    memoTakesTab_ = takes;
    // The memo takes Tab as text exactly when Tab no longer moves the focus.
    Memo1->setTabChangesFocus(!takes);
}

void TInputFieldForm::UpdateDateOptions(const QString& longText, const QString& shortText) {
    LongDateOpt->setText(QStringLiteral("&1. ") + longText);
    ShortDateOpt->setText(QStringLiteral("&2. ") + shortText);
}

void TInputFieldForm::UpdateMemoButtons() {
    // Only the free-form page's buttons are updated; on other pages the call does nothing.
    if (Notebook1->currentIndex() != pgFreeForm) return;
    // In a session an empty memo disables Next; the input box keeps OK enabled.
    if (!inputBox_) NextBtn->setEnabled(!Memo1->document()->isEmpty());
    Memo1UndoBtn->setEnabled(Memo1->document()->isUndoAvailable());
    const bool selected = Memo1->textCursor().hasSelection();
    Memo1CutBtn->setEnabled(selected);
    Memo1CopyBtn->setEnabled(selected);
    const auto clipboard = currentClipboard().text();
    // Paste is enabled only for non-empty text on the clipboard.
    Memo1PasteBtn->setEnabled(clipboard && !clipboard->isEmpty());
}

void TInputFieldForm::UpdatePickListStatus() {
    const auto selected = PickList1->selectedItems();
    // In multi-select, selected headers are deselected and not counted; a header and two items
    // selected leaves "2 items selected  " and Next enabled.
    if (PickList1->MultiSelect()) {
        int count = 0;
        for (QListWidgetItem* item : selected) {
            if (PickList1->IsHeader(PickList1->row(item))) item->setSelected(false);
            else ++count;
        }
        NextBtn->setEnabled(count >= 1);
        PickListStatusPnl->setText(QStringLiteral("%1 %2 selected  ")
                                       .arg(count)
                                       .arg(count == 1 ? QStringLiteral("item") : QStringLiteral("items")));
    } else {
        // Single-select needs exactly one selected row that is not a header.
        NextBtn->setEnabled(selected.size() == 1 && !PickList1->IsHeader(PickList1->row(selected.front())));
        PickListStatusPnl->clear();
    }
}

void TInputFieldForm::FillPickList(const std::vector<QString>& shown, const std::vector<bool>& headers) {
    PickList1->clear();
    for (size_t i = 0; i < shown.size(); ++i) {
        auto* item = new QListWidgetItem(shown[i], PickList1);
        item->setToolTip(shown[i]);
        // A headers vector shorter than shown marks the remaining rows as plain items.
        PickList1->SetHeader(static_cast<int>(i), i < headers.size() && headers[i]);
    }
}

void TInputFieldForm::PickListFirstClick() {
    // In single-select, a selected first item is made the current row too.
    if (!PickList1->MultiSelect() && PickList1->count() > 0 && PickList1->item(0)->isSelected())
        PickList1->setCurrentRow(0);
}

// Whoever waits on commandChosen reads FCommand after the signal.
void TInputFieldForm::SetCommand(TInputSessionCommand command) {
    FCommand = command;
    emit commandChosen();
}

void TInputFieldForm::NextBtnClick() { SetCommand(icNext); }
void TInputFieldForm::BackBtnClick() { SetCommand(icBack); }
void TInputFieldForm::RestartBtnClick() { SetCommand(icRestart); }
void TInputFieldForm::PreviewBtnClick() { SetCommand(icPreview); }
void TInputFieldForm::SaveSessionClick() { SetCommand(icSave); }
void TInputFieldForm::RestoreSessionClick() { SetCommand(icRestore); }

void TInputFieldForm::CancelBtnClick() {
    // Without the no-confirm option only Yes cancels; No or Cancel keep the field open.
    if (host_.NoConfirmAbort() || AbortMsg->Execute() == mrYes) SetCommand(icCancel);
}

// A fresh spell-check form replaces the previous one on each click and checks Memo1.
void TInputFieldForm::SpellCheckBtnClick() {
    delete FSpellForm.data();
    FSpellForm = CreateSpellCheckForm(this);
    FSpellForm->CheckMemo(Memo1);
}

void TInputFieldForm::PickListSelectAllBtnClick() {
    // Select All only acts in multi-select, and leaves headers unselected.
    if (!PickList1->MultiSelect()) return;
    for (int i = 0; i < PickList1->count(); ++i) PickList1->item(i)->setSelected(!PickList1->IsHeader(i));
    UpdatePickListStatus();
}

void TInputFieldForm::PickListClearBtnClick() {
    PickList1->clearSelection();
    UpdatePickListStatus();
}

void TInputFieldForm::SearchEditChange() {
    const QString search = SearchEdit->text();
    // A blank search moves nothing.
    if (search.trimmed().isEmpty()) return;
    for (int i = 0; i < PickList1->count(); ++i) {
        // The first item whose text starts with the search, in either case, is taken.
        if (!PickList1->item(i)->text().startsWith(search, Qt::CaseInsensitive)) continue;
        if (PickList1->MultiSelect()) {
            // Multi-select moves only the current row, leaving the selection for Space to change;
            // single-select selects the item.
            PickList1->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        } else {
            PickList1->setCurrentRow(i);
            UpdatePickListStatus();
        }
        break;
    }
    // Repaints so the moved current row shows at once.
    PickList1->viewport()->update();
}

void TInputFieldForm::calBtnClick() {
    DateEdit->ShowCalendar();
}

void TInputFieldForm::togglePickItem() {
    const int row = PickList1->currentRow();
    if (row < 0 || PickList1->IsHeader(row)) return;
    QListWidgetItem* item = PickList1->item(row);
    // Space toggles an item in multi-select but only selects it in single-select; headers and a
    // missing current row are skipped.
    item->setSelected(PickList1->MultiSelect() ? !item->isSelected() : true);
    UpdatePickListStatus();
}

bool TInputFieldForm::searchKey(QKeyEvent* key) {
    // Up and Down are sent to the list as a press and a release, so the search box keeps the focus
    // while the current row moves; the search is then cleared so the next typing starts over.
    QToolTip::hideText();
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        QKeyEvent press(QEvent::KeyPress, key->key(), key->modifiers());
        QKeyEvent release(QEvent::KeyRelease, key->key(), key->modifiers());
        QApplication::sendEvent(PickList1, &press);
        QApplication::sendEvent(PickList1, &release);
        PickList1->viewport()->update();
        SearchEdit->clear();
        return true;
    }
    if (key->key() == Qt::Key_Space && plainKey(key)) {
        togglePickItem();
        // Pending events are processed before the search box is cleared.
        QCoreApplication::processEvents();
        SearchEdit->clear();
        return true;
    }
    // Other keys reach the search box and feed SearchEditChange.
    return false;
}

bool TInputFieldForm::memoKey(QKeyEvent* key) {
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (ctrl) {
            Memo1->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        // When the memo takes Enter, plain Enter goes on to the memo as a new line.
        if (memoTakesEnter_) return false;
        // Otherwise plain Enter presses Next when it is shown and enabled, and is consumed either
        // way.
        if (NextBtn->isEnabled() && NextBtn->isVisible()) NextBtn->click();
        return true;
    }
    if (key->key() == Qt::Key_Tab && ctrl) {
        Memo1->insertPlainText(QStringLiteral("\t"));
        return true;
    }
    return false;
}

bool TInputFieldForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Every key press in a filtered child tells the host that a session window is active.
    host_.SessionWindowActive();
    // In the input box, Escape in the free-form page rejects at once.
    if (inputBox_ && key->key() == Qt::Key_Escape && Memo1->isVisible()) {
        reject();
        return true;
    }
    if (watched == Memo1) return memoKey(key);
    if (watched == SearchEdit) return searchKey(key);
    return QDialog::eventFilter(watched, event);
}

bool TInputFieldForm::event(QEvent* event) {
    // Coming to the front tells the host as well.
    if (event->type() == QEvent::WindowActivate) host_.SessionWindowActive();
    return QDialog::event(event);
}

void TInputFieldForm::reject() {
    // In a session, Escape and reject go through the Cancel button's confirmation, and only while
    // Cancel is shown and enabled.
    if (inputBox_) QDialog::reject();
    else if (CancelBtn->isVisible() && CancelBtn->isEnabled()) CancelBtnClick();
}

void TInputFieldForm::closeEvent(QCloseEvent* event) {
    if (inputBox_) {
        QDialog::closeEvent(event);
        return;
    }
    // In a session the window's own close is refused and handled as Cancel.
    event->ignore();
    CancelBtnClick();
}

void TInputFieldForm::hideEvent(QHideEvent* event) {
    // A hidden form takes its memo away from the spell-check form.
    if (FSpellForm) FSpellForm->CheckMemo(nullptr);
    QDialog::hideEvent(event);
}

} // namespace tv
