/*
 * The entry editor for a dictionary item: keyword, shortcut, text to type and description, with
 * edit buttons, an options menu, a tag menu, keystroke recording and spell check. The constructor
 * builds controls, menus and messages, and FormCreate then loads placement and editor options from
 * the ini file and starts a 500 ms timer that refreshes the edit buttons; the destructor writes
 * those options back. Callers set a mode with ApplyMode and load an item with Fill, which reads
 * mode_. After acceptance, CopyBack writes back only the parts that mode allows. LayoutEntryEditor
 * recomputes the geometry on every resize and mode change.
 */
#include "dialogs/TDictionaryEditDlg.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "dialogs/EntryEditorHost.h"
#include "dialogs/EntryEditorLayout.h"
#include "dialogs/EntryTagMenu.h"
#include "dialogs/KeystrokeRecorder.h"
#include "engine/TagSearch.h"
#include "store/core/Cp1252.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/core/TDictionaryItem.h"
#include "store/core/TextUtils.h"
#include "store/ui/EntryText.h"
#include "store/ui/LimitedMemoEdit.h"
#include "store/ui/MemoText.h"
#include "store/ui/PostClick.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/TShortcutDlg.h"
#include "store/ui/TSpellCheckForm.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

constexpr const char* kSection = "DictEdit";
constexpr const char* kProductCaption = "Tavelkorn";
constexpr int kPlacementPercent = 50;

// Design geometry of the form.
constexpr int kDesignWidth = 560, kDesignHeight = 360;
constexpr int kButtonWidth = 75, kButtonHeight = 25;
constexpr int kMainPnlPos = 4;
constexpr int kEditLeft = 8, kEditHeight = 22;
constexpr int kMemoTop = 66, kLabelTop = 48;
constexpr int kShortcutWidth = 120;
constexpr int kLinesLblWidth = 120;
constexpr int kButtonPnlHeight = 33, kDescPnlHeight = 48;

// A part is allowed when the mode has its bit or has editmode::All. A mode of just Keyword allows
// the keyword but not the text, while All allows every part.
bool modeAllows(TEntryEditMode mode, TEntryEditMode bit) { return (mode & (editmode::All | bit)) != 0; }

bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// Letters show in lower case as they are typed, by the code page's own table; the caret stays
// where it was, since no character comes or goes.
class LowerCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar& c : input) {
            // Characters outside cp1252 (byte < 0) and surrogate halves are skipped. The rest go
            // through the code page's lower-case table and back to Unicode one for one, so the
            // length and the caret never change.
            const int byte = cp1252::fromUnicode(c.unicode());
            if (byte < 0 || c.isSurrogate()) continue;
            const uint8_t lower = cp1252::toLower(static_cast<uint8_t>(byte));
            if (lower != byte) c = QChar(static_cast<char16_t>(cp1252::toUnicode(lower)));
        }
        // Always Acceptable: the validator only changes case and never blocks typing.
        return Acceptable;
    }
};

// A read-only box does not select its text when the focus comes to it.
class EntryLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // The base handler may select all the text when focus arrives by Tab; read-only boxes drop
        // that selection again.
        if (isReadOnly()) deselect();
    }
};

QPushButton* rightButton(const QString& caption, QWidget* parent, int top) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(0, top, kButtonWidth, kButtonHeight);
    return button;
}

// As narrow as its caption allows, so that the row fits the editor at its smallest.
QPushButton* editButton(const QString& caption, QHBoxLayout* row) {
    auto* button = new QPushButton(caption);
    button->setFocusPolicy(Qt::NoFocus);
    // Minimum width is the caption's text width, shown with its mnemonic, plus the button margin
    // and frame width on each side.
    const int margins = 2 * (button->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                             button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    button->setMinimumWidth(button->fontMetrics().size(Qt::TextShowMnemonic, caption).width() + margins);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(button);
    return button;
}

void takeParentColour(QWidget* widget) {
    QPalette palette = widget->palette();
    // The box's base colour is set to its parent's window colour, so a read-only field blends with
    // the panel. The widget must have a parent, because parentWidget() is dereferenced.
    palette.setColor(QPalette::Base, widget->parentWidget()->palette().color(QPalette::Window));
    widget->setPalette(palette);
}

void makeReadOnly(QLineEdit* edit) {
    edit->setReadOnly(true);
    // Clears the tooltip together with making the box read-only.
    edit->setToolTip(QString());
    takeParentColour(edit);
}

TMessageDialog* errorMessage(QObject* owner, const QString& caption, const QString& text) {
    // Critical-stop error boxes are built once here and reused by Execute each time a check fails.
    auto* message = new TMessageDialog(owner);
    message->Caption = caption;
    message->MsgType = mtError;
    message->MsgBeep = mbCriticalStop;
    message->Text = text;
    return message;
}

} // namespace

TDictionaryEditDlg::TDictionaryEditDlg(EntryEditorHost& host, QWidget* parent)
    : QDialog(parent), host_(host) {
    buildControls();
    buildMenus();
    buildMessages();
    tagMenu_ = std::make_unique<EntryTagMenu>(*this);
    connectHandlers();
    FormCreate();
}

TDictionaryEditDlg::~TDictionaryEditDlg() {
    // The timer is stopped first, so no tick calls UpdateEditButtons while the dialog is being
    // destroyed.
    Timer1->stop();
    try {
        // All options are written in one update that is committed at the end. Any
        // EIniFileException skips the rest and is swallowed.
        IniFile ini = OpenIniFile();
        IniUpdate update(ini);
        SaveFormPlacement(ini, kSection, *this);
        ini.writeBool(kSection, "WordWrap", GetWordWrap());
        ini.writeBool(kSection, "WantTabs", WantTabs());
        ini.writeBool(kSection, "WantReturns", wantReturns_);
        // Stored as "tab stop on": any focus policy other than ClickFocus counts as on, matching
        // the menu's check mark.
        ini.writeBool(kSection, "DescTabStop", DescEdit->focusPolicy() != Qt::ClickFocus);
        update.commit();
    } catch (const EIniFileException&) {
        // The editor's options are lost for this once; closing must not fail over them.
    }
}

void TDictionaryEditDlg::buildControls() {
    setWindowTitle(QStringLiteral("Dictionary Text"));
    setSizeGripEnabled(true);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kDesignWidth, kDesignHeight);

    MainPnl = new QWidget(this);
    MainPnl->move(kMainPnlPos, kMainPnlPos);

    KeywordEdit = new EntryLineEdit(MainPnl);
    KeywordEdit->setGeometry(kEditLeft, 20, 200, kEditHeight);
    KeywordEdit->setMaxLength(kKeywordLimit);
    // The validator is parented to the edit, so it is destroyed along with it.
    KeywordEdit->setValidator(new LowerCaseValidator(KeywordEdit));
    KeywordEdit->setToolTip(QStringLiteral("The keyword can be up to 32 characters long"));
    KeywordLbl = new QLabel(QStringLiteral("&Keyword"), MainPnl);
    KeywordLbl->move(kEditLeft, 4);
    KeywordLbl->setBuddy(KeywordEdit);

    ShortcutBtn = new QPushButton(QStringLiteral("&Shortcut"), MainPnl);
    // Placed at x 0 for now; FormResize moves the button and its edit to their column.
    ShortcutBtn->setGeometry(0, 0, kShortcutWidth, 20);
    ShortcutBtn->setToolTip(QStringLiteral("Select shortcut"));
    ShortcutBtn->setAutoDefault(false);
    ShortcutEdit = new EntryLineEdit(MainPnl);
    ShortcutEdit->setGeometry(0, 20, kShortcutWidth, kEditHeight);
    ShortcutEdit->setReadOnly(true);
    ShortcutEdit->setToolTip(QStringLiteral("This is the selected Shortcut command for the text to be typed."));

    TextMemo = new LimitedMemoEdit(kTextLimit, MainPnl);
    TextMemo->setGeometry(kEditLeft, kMemoTop, 300, 150);
    TextMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    TextLbl = new QLabel(QStringLiteral("Te&xt To Type"), MainPnl);
    TextLbl->move(kEditLeft, kLabelTop);
    TextLbl->setBuddy(TextMemo);
    OptionsLbl = new QLabel(QStringLiteral("[Options]"), MainPnl);
    OptionsLbl->move(110, kLabelTop);
    OptionsLbl->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    OptionsLbl->setToolTip(QStringLiteral("Click here to display options menu"));
    OptionsLbl->setCursor(Qt::PointingHandCursor);
    LinesLbl = new QLabel(MainPnl);
    // The label is right-aligned, and FormResize sets its x.
    LinesLbl->setGeometry(0, kLabelTop, kLinesLblWidth, 16);
    LinesLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    ButtonPnl = new QWidget(MainPnl);
    auto* row = new QHBoxLayout(ButtonPnl);
    row->setContentsMargins(kEditLeft, 4, kEditLeft, 4);
    TagsBtn = editButton(QStringLiteral("{Ta&gs}"), row);
    UndoBtn = editButton(QStringLiteral("&Undo"), row);
    CutBtn = editButton(QStringLiteral("Cu&t"), row);
    CopyBtn = editButton(QStringLiteral("Cop&y"), row);
    PasteBtn = editButton(QStringLiteral("&Paste"), row);
    SelectAllBtn = editButton(QStringLiteral("Select &All"), row);
    row->addStretch();

    DescPnl = new QWidget(MainPnl);
    DescEdit = new EntryLineEdit(DescPnl);
    DescEdit->setGeometry(kEditLeft, 20, 200, kEditHeight);
    DescEdit->setMaxLength(kDescriptionLimit);
    DescEdit->setToolTip(QStringLiteral("Optional COMMENT that will be displayed in the Dictionary List box."));
    DescEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    DescLbl = new QLabel(QStringLiteral("&Description"), DescPnl);
    DescLbl->move(kEditLeft, 4);
    DescLbl->setBuddy(DescEdit);

    OKBtn = rightButton(QStringLiteral("OK"), this, 8);
    OKBtn->setDefault(true);
    CancelBtn = rightButton(QStringLiteral("Cancel"), this, 38);
    HelpBtn = rightButton(QStringLiteral("&Help"), this, 68);
    RecordBtn = rightButton(QStringLiteral("&Record"), this, 110);
    SpellCheckBtn = rightButton(QStringLiteral("Spel&l Check"), this, 140);
    // Only OK is the default button; autoDefault is off on the other buttons so that Enter in a
    // field does not press them.
    for (QPushButton* button : {CancelBtn, HelpBtn, RecordBtn, SpellCheckBtn}) button->setAutoDefault(false);

    Timer1 = new QTimer(this);
    // A 500 ms tick drives UpdateEditButtons, so undo, selection and clipboard state are polled
    // rather than followed by signals.
    Timer1->setInterval(500);

    // Tab runs keyword, Shortcut button, text, description, OK.
    setTabOrder(KeywordEdit, ShortcutBtn);
    setTabOrder(ShortcutBtn, TextMemo);
    setTabOrder(TextMemo, DescEdit);
    setTabOrder(DescEdit, OKBtn);
}

void TDictionaryEditDlg::buildMenus() {
    TextToTypePopupMenu = new QMenu(this);
    WordWrapChk = TextToTypePopupMenu->addAction(QStringLiteral("Word Wrap"));
    WantTabsChk = TextToTypePopupMenu->addAction(QStringLiteral("[TAB] Key = Tab Character"));
    WantReturnsChk = TextToTypePopupMenu->addAction(QStringLiteral("[ENTER]  Key = New Line"));
    for (QAction* item : {WordWrapChk, WantTabsChk, WantReturnsChk}) item->setCheckable(true);

    DescriptionPopupMenu = new QMenu(this);
    // Each description menu item is connected directly to the matching QLineEdit slot on DescEdit.
    auto item = [this](const QString& caption, auto command) {
        QAction* action = DescriptionPopupMenu->addAction(caption);
        connect(action, &QAction::triggered, DescEdit, command);
        return action;
    };
    DescEditUndo = item(QStringLiteral("&Undo"), &QLineEdit::undo);
    DescriptionPopupMenu->addSeparator();
    DescEditCut = item(QStringLiteral("Cu&t"), &QLineEdit::cut);
    DescEditCopy = item(QStringLiteral("&Copy"), &QLineEdit::copy);
    DescEditPaste = item(QStringLiteral("&Paste"), &QLineEdit::paste);
    DescEditDelete = item(QStringLiteral("&Delete"), &QLineEdit::del);
    DescriptionPopupMenu->addSeparator();
    DescEditSelectAll = item(QStringLiteral("Select &All"), &QLineEdit::selectAll);
    DescriptionPopupMenu->addSeparator();
    DescEditEnableTabStop = DescriptionPopupMenu->addAction(QStringLiteral("Enable TabStop"));
    DescEditEnableTabStop->setCheckable(true);
    connect(DescEditEnableTabStop, &QAction::triggered, this, [this] {
        // Toggles between ClickFocus, which Tab skips, and StrongFocus.
        DescEdit->setFocusPolicy(DescEdit->focusPolicy() == Qt::ClickFocus ? Qt::StrongFocus : Qt::ClickFocus);
    });
}

void TDictionaryEditDlg::buildMessages() {
    NoKeywordMsg = errorMessage(this, QString::fromLatin1(kProductCaption), QStringLiteral("Please enter a keyword"));
    UnbalancedBraceMsg = errorMessage(
        this, QStringLiteral("Tavelkorn: Unbalanced Brace"),
        QStringLiteral("The text contains a left brace '{'  without a matching right brace '}'.\\n\\nTip: Use the "
                       "{@LEFTBRACE} and {@RIGHTBRACE} tags if you need to insert unbalanced braces in the text."));
    ExitMsg = new TMessageDialog(this);
    ExitMsg->Caption = QString::fromLatin1(kProductCaption);
    ExitMsg->MsgType = mtConfirmation;
    ExitMsg->MsgBeep = mbQuestion;
    ExitMsg->Buttons = {mbYes, mbNo};
    ExitMsg->DefaultButton = mbNo;
    ExitMsg->Text = QStringLiteral("Abandon changes.     \\nAre you sure?");
}

void TDictionaryEditDlg::connectHandlers() {
    connect(OKBtn, &QPushButton::clicked, this, &TDictionaryEditDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDictionaryEditDlg::reject);
    connect(ShortcutBtn, &QPushButton::clicked, this, &TDictionaryEditDlg::ShortcutBtnClick);
    connect(RecordBtn, &QPushButton::clicked, this, &TDictionaryEditDlg::RecordBtnClick);
    connect(SpellCheckBtn, &QPushButton::clicked, this, &TDictionaryEditDlg::SpellCheckBtnClick);
    connect(TagsBtn, &QPushButton::clicked, this, &TDictionaryEditDlg::TagsBtnClick);
    connect(KeywordEdit, &QLineEdit::textChanged, this, &TDictionaryEditDlg::enableOk);
    connect(DescEdit, &QLineEdit::textChanged, this, &TDictionaryEditDlg::enableOk);
    connect(TextMemo, &QPlainTextEdit::textChanged, this, &TDictionaryEditDlg::TextMemoChange);
    connect(Timer1, &QTimer::timeout, this, &TDictionaryEditDlg::Timer1Timer);

    // Each edit button acts on the memo, then refreshes the button states at once instead of
    // waiting for the next tick, and returns focus to the memo.
    connect(UndoBtn, &QPushButton::clicked, this, [this] { TextMemo->undo(); editButtonDone(); });
    connect(CutBtn, &QPushButton::clicked, this, [this] { TextMemo->cut(); editButtonDone(); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { TextMemo->copy(); editButtonDone(); });
    connect(PasteBtn, &QPushButton::clicked, this, [this] { TextMemo->paste(); editButtonDone(); });
    connect(SelectAllBtn, &QPushButton::clicked, this, [this] { TextMemo->selectAll(); editButtonDone(); });

    connect(TextToTypePopupMenu, &QMenu::aboutToShow, this, &TDictionaryEditDlg::TextToTypePopupMenuPopup);
    connect(WordWrapChk, &QAction::triggered, this, &TDictionaryEditDlg::WordWrapChkClick);
    connect(WantTabsChk, &QAction::triggered, this, &TDictionaryEditDlg::WantTabsChkClick);
    connect(WantReturnsChk, &QAction::triggered, this, &TDictionaryEditDlg::WantReturnsChkClick);
    connect(DescriptionPopupMenu, &QMenu::aboutToShow, this, &TDictionaryEditDlg::DescriptionPopupMenuPopup);
    connect(DescEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { DescriptionPopupMenu->popup(DescEdit->mapToGlobal(at)); });
    connect(TextMemo, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right-click in the text opens the tag menu only when tags are available. ApplyMode
        // switches the memo back to the default menu when it turns tags or text editing off.
        if (TagsAvailable()) tagMenu_->Popup(TextMemo->viewport()->mapToGlobal(at));
    });

    // The filters catch Escape and Enter in the memo and clicks on the Options label, which has no
    // clicked signal.
    TextMemo->installEventFilter(this);
    OptionsLbl->installEventFilter(this);
}

void TDictionaryEditDlg::FormCreate() {
    ConnectHelp(*this, HelpBtn, kHelpContext, Help());
    TextMemo->setFont(host_.editorFont());
    // Record is enabled only when the host supplies a recorder.
    RecordBtn->setEnabled(host_.recorder() != nullptr);
    IniFile ini = OpenIniFile();
    LoadFormPlacement(ini, kSection, *this, kPlacementPercent);
    SetWordWrap(ini.readBool(kSection, "WordWrap", true));
    // The stored WantTabs value is the inverse of tabChangesFocus; the default of false leaves Tab
    // moving the focus.
    TextMemo->setTabChangesFocus(!ini.readBool(kSection, "WantTabs", false));
    wantReturns_ = ini.readBool(kSection, "WantReturns", true);
    DescEdit->setFocusPolicy(ini.readBool(kSection, "DescTabStop", true) ? Qt::StrongFocus : Qt::ClickFocus);
    // The layout is recomputed after the placement is loaded so the controls fit the restored
    // size; the timer starts last.
    FormResize();
    Timer1->start();
}

HelpRequest TDictionaryEditDlg::Help() {
    // The returned function captures this and must not be called after the dialog is destroyed.
    return [this](int context) { host_.HelpContext(context); };
}

bool TDictionaryEditDlg::TagsAvailable() const {
    // Tags need text editing allowed and NoTags absent.
    return modeAllows(mode_, editmode::Text) && !(mode_ & editmode::NoTags);
}

void TDictionaryEditDlg::ApplyMode(TEntryEditMode mode) {
    mode_ = mode;
    // These switches only narrow the editor: nothing in ApplyMode makes a field editable again or
    // shows a hidden button, so a second call cannot widen an earlier mode.
    if (!modeAllows(mode, editmode::Keyword)) makeReadOnly(KeywordEdit);
    if (!modeAllows(mode, editmode::Description)) makeReadOnly(DescEdit);
    ShortcutBtn->setEnabled(modeAllows(mode, editmode::Shortcut));
    if (!modeAllows(mode, editmode::Text)) {
        TextMemo->setReadOnly(true);
        SpellCheckBtn->hide();
        RecordBtn->hide();
        ButtonPnl->hide();
        // Once the text cannot be edited, the standard context menu replaces the tag menu.
        TextMemo->setContextMenuPolicy(Qt::DefaultContextMenu);
        takeParentColour(TextMemo);
    }
    if (mode & editmode::NoTags) {
        TagsBtn->hide();
        TagsBtn->setEnabled(false);
        RecordBtn->hide();
        TextMemo->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
    tagMenu_->SetAvailable(TagsAvailable());
    // Hiding ButtonPnl changes where the memo ends, so the layout is redone.
    FormResize();
}

void TDictionaryEditDlg::Fill(const TDictionaryItem& item) {
    // Each setText fires a change signal that reaches enableOk and turns OK on.
    MemoText(KeywordEdit).setText(item.GetKeyword());
    MemoText(DescEdit).setText(item.GetDescription());
    TextToMemo(item, TextMemo);
    SetShortcut(item.GetShortCut());
    UpdateEditButtons();
    UpdateLinesLabel();
    // This runs after the fields are filled, so OK starts disabled unless the mode has OkEnabled.
    // The first real edit then enables it again through enableOk.
    if (!(mode_ & editmode::OkEnabled)) OKBtn->setEnabled(false);
}

void TDictionaryEditDlg::CopyBack(TDictionaryItem& item) const {
    if (modeAllows(mode_, editmode::Description)) item.SetDescription(MemoText(DescEdit).text());
    if (modeAllows(mode_, editmode::Keyword)) item.SetKeyword(MemoText(KeywordEdit).text());
    if (modeAllows(mode_, editmode::Text)) SetTextFromMemo(item, TextMemo);
    // Parts the mode does not allow keep the item's existing values.
    if (modeAllows(mode_, editmode::Shortcut)) item.SetShortCut(FShortcut);
}

void TDictionaryEditDlg::SetShortcut(TShortCut value) {
    FShortcut = value;
    ShortcutEdit->setText(fromCp1252(ShortcutToKeyName(value)));
}

void TDictionaryEditDlg::UpdateLinesLabel() {
    if (GetWordWrap()) {
        LinesLbl->setText(QStringLiteral("Word Wrap Enabled"));
        return;
    }
    // At least 1: an empty memo shows "1 line" and three blocks show "3 lines"; with wrapping on
    // the label shows no count.
    const int lines = std::max(1, TextMemo->document()->blockCount());
    LinesLbl->setText(QStringLiteral("%1 %2").arg(lines).arg(lines < 2 ? QStringLiteral("line") : QStringLiteral("lines")));
}

void TDictionaryEditDlg::UpdateEditButtons() {
    // Any exception is swallowed; the next timer tick tries again.
    try {
        UndoBtn->setEnabled(TextMemo->document()->isUndoAvailable());
        const bool selected = TextMemo->textCursor().hasSelection();
        CutBtn->setEnabled(selected);
        CopyBtn->setEnabled(selected);
        PasteBtn->setEnabled(clipboardHasText());
    } catch (...) {
        // The next tick tries again.
    }
}

bool TDictionaryEditDlg::GetWordWrap() const { return TextMemo->lineWrapMode() != QPlainTextEdit::NoWrap; }

void TDictionaryEditDlg::SetWordWrap(bool value) {
    TextMemo->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // The vertical bar is always shown; the horizontal bar appears only when wrapping is off.
    TextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextMemo->setHorizontalScrollBarPolicy(value ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    UpdateLinesLabel();
}

bool TDictionaryEditDlg::WantTabs() const { return !TextMemo->tabChangesFocus(); }

void TDictionaryEditDlg::EmptyUndoBuffer() { TextMemo->document()->clearUndoRedoStacks(); }

void TDictionaryEditDlg::PasteText(const std::string& text) {
    TextMemo->InsertWhole(fromCp1252(text));
    UpdateEditButtons();
}

void TDictionaryEditDlg::InsertTag(const std::string& name) {
    // Clearing the undo stack first means Undo afterwards reaches back no further than this
    // insertion.
    EmptyUndoBuffer();
    // The name is trimmed and wrapped, so " name " becomes "{@name}".
    PasteText("{@" + std::string(TrimText(name)) + "}");
}

void TDictionaryEditDlg::OKBtnClick() {
    // The keyword is normalised and written back to the box before the empty test, so the user
    // sees the form that will be stored.
    const std::string keyword = TDictionaryItem::NormaliseKeyword(MemoText(KeywordEdit).text());
    MemoText(KeywordEdit).setText(keyword);
    if (keyword.empty()) {
        NoKeywordMsg->Execute();
        KeywordEdit->setFocus();
        return;
    }
    MemoText memo(TextMemo);
    if (!(mode_ & editmode::NoTags)) {
        const std::string text = memo.text();
        // An empty text skips the search. A found brace index becomes a one-character selection,
        // so the user sees which brace is unmatched.
        const qsizetype brace = text.empty() ? -1 : FindUnmatchedBrace(QByteArrayView(text.data(), text.size()));
        if (brace >= 0) {
            memo.setSelection(static_cast<size_t>(brace), 1);
            UnbalancedBraceMsg->Execute();
            TextMemo->setFocus();
            return;
        }
    }
    done(Accepted);
}

void TDictionaryEditDlg::reject() {
    // Cancel, Escape (through the posted Cancel click) and closing the window all end here. Only a
    // modified text asks the question, and only Yes abandons the changes.
    if (TextMemo->document()->isModified() && ExitMsg->Execute() != mrYes) return;
    QDialog::reject();
}

// Both OK and Cancel end in done, so the spell check is detached from the memo on every close
// path.
void TDictionaryEditDlg::done(int result) {
    // FormClose: a check still running goes with the editor.
    if (FSpellCheckForm) FSpellCheckForm->CheckMemo(nullptr);
    QDialog::done(result);
}

void TDictionaryEditDlg::ShortcutBtnClick() {
    TShortCut shortcut = FShortcut;
    if (!ExecuteShortcutDialog(shortcut, Help())) return;
    SetShortcut(shortcut);
    enableOk();
}

void TDictionaryEditDlg::RecordBtnClick() {
    KeystrokeRecorder* recorder = host_.recorder();
    if (!recorder) return;
    // The dialog is hidden while recording. Reshow's destructor shows it again, restarts the timer
    // and focuses the memo on every way out, including a cancelled recording or an exception.
    Timer1->stop();
    hide();
    struct Reshow {
        TDictionaryEditDlg* dialog;
        ~Reshow() {
            dialog->show();
            dialog->Timer1->start();
            dialog->activateWindow();
            dialog->TextMemo->setFocus();
        }
    } reshow{this};
    const std::string recorded = recorder->RecordKeystrokes();
    // An empty result means the recording was cancelled, so nothing is inserted and the undo
    // history is kept.
    if (recorded.empty()) return;
    EmptyUndoBuffer();
    QTextCursor end = TextMemo->textCursor();
    // Recorded keys go at the end of the text, not at the caret.
    end.movePosition(QTextCursor::End);
    TextMemo->setTextCursor(end);
    PasteText(recorded);
}

void TDictionaryEditDlg::SpellCheckBtnClick() {
    // Any earlier check form is deleted before a new one is made, so this editor holds at most
    // one.
    delete FSpellCheckForm.data();
    FSpellCheckForm = CreateSpellCheckForm(this);
    FSpellCheckForm->CheckMemo(TextMemo);
}

TSpellCheckForm* TDictionaryEditDlg::SpellCheckForm() const { return FSpellCheckForm.data(); }

void TDictionaryEditDlg::OptionsLblClick() {
    // The menu opens 8 pixels right of the label's right edge and 8 pixels down.
    TextToTypePopupMenu->popup(OptionsLbl->mapToGlobal(QPoint(OptionsLbl->width() + 8, 8)));
}

void TDictionaryEditDlg::TextToTypePopupMenuPopup() {
    // The check marks are read from the editor's current settings each time the menu opens.
    WordWrapChk->setChecked(GetWordWrap());
    WantTabsChk->setChecked(WantTabs());
    WantReturnsChk->setChecked(wantReturns_);
}

void TDictionaryEditDlg::WordWrapChkClick() { SetWordWrap(!GetWordWrap()); }

void TDictionaryEditDlg::WantTabsChkClick() { TextMemo->setTabChangesFocus(!TextMemo->tabChangesFocus()); }

void TDictionaryEditDlg::WantReturnsChkClick() { wantReturns_ = !wantReturns_; }

void TDictionaryEditDlg::TagsBtnClick() {
    tagMenu_->Popup(ButtonPnl->mapToGlobal(QPoint(TagsBtn->x() + TagsBtn->width() + 8, TagsBtn->y())));
}

void TDictionaryEditDlg::DescriptionPopupMenuPopup() {
    const bool selected = DescEdit->hasSelectedText();
    DescEditUndo->setEnabled(DescEdit->isUndoAvailable());
    DescEditCut->setEnabled(selected);
    DescEditCopy->setEnabled(selected);
    DescEditDelete->setEnabled(selected);
    DescEditPaste->setEnabled(clipboardHasText());
    // Select All is offered only when there is text and nothing is selected yet.
    DescEditSelectAll->setEnabled(!DescEdit->text().isEmpty() && !selected);
    DescEditEnableTabStop->setChecked(DescEdit->focusPolicy() != Qt::ClickFocus);
}

void TDictionaryEditDlg::Timer1Timer() { UpdateEditButtons(); }

void TDictionaryEditDlg::TextMemoChange() {
    enableOk();
    UpdateLinesLabel();
}

// Any change to the keyword, description, text or shortcut enables OK; nothing disables it again
// after Fill.
void TDictionaryEditDlg::enableOk() { OKBtn->setEnabled(true); }

void TDictionaryEditDlg::editButtonDone() {
    UpdateEditButtons();
    TextMemo->setFocus();
}

bool TDictionaryEditDlg::textMemoKey(QKeyEvent* key) {
    // A bare Escape goes through a posted Cancel click, so the abandon-changes question still
    // applies.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        PostClick(CancelBtn);
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // With "Enter = New Line" off, Enter presses OK if it is enabled and is otherwise swallowed,
    // while Ctrl+Enter still reaches the memo as a new line. With the option on, every Enter is a
    // new line.
    if (enter && !wantReturns_ && !(key->modifiers() & Qt::ControlModifier)) {
        if (OKBtn->isEnabled()) OKBtn->click();
        return true;
    }
    return false;
}

bool TDictionaryEditDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TextMemo && event->type() == QEvent::KeyPress) {
        if (textMemoKey(static_cast<QKeyEvent*>(event))) return true;
    }
    if (watched == OptionsLbl && event->type() == QEvent::MouseButtonRelease) {
        OptionsLblClick();
        // A release on the label opens the options menu and consumes the event.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDictionaryEditDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TDictionaryEditDlg::FormResize() {
    EntryEditorMetrics m;
    m.client = size();
    m.okWidth = OKBtn->width();
    m.mainPnlPos = MainPnl->pos();
    m.linesLblWidth = LinesLbl->width();
    m.descEditLeft = DescEdit->x();
    m.descPnlHeight = kDescPnlHeight;
    m.buttonPnlHeight = kButtonPnlHeight;
    m.buttonPnlVisible = !ButtonPnl->isHidden();
    m.memoTop = kMemoTop;
    m.shortcutEditWidth = ShortcutEdit->width();
    m.keywordEditLeft = KeywordEdit->x();
    // The keyword box is capped at 32 widths of 'm' in the dialog's font.
    m.keywordMaxWidth = 32 * fontMetrics().horizontalAdvance(QLatin1Char('m'));
    const EntryEditorLayout l = LayoutEntryEditor(m);

    // The right-hand buttons keep their heights on the form; only their x follows the layout.
    for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn, RecordBtn, SpellCheckBtn}) button->move(l.rightColumnLeft, button->y());
    MainPnl->resize(l.mainPnl);
    LinesLbl->move(l.linesLblLeft, LinesLbl->y());
    DescPnl->setGeometry(l.descPnl);
    DescEdit->resize(l.descEditWidth, DescEdit->height());
    ButtonPnl->setGeometry(l.buttonPnl);
    TextMemo->setGeometry(l.textMemo);
    ShortcutEdit->move(l.shortcutLeft, ShortcutEdit->y());
    ShortcutBtn->move(l.shortcutLeft, ShortcutBtn->y());
    KeywordEdit->resize(l.keywordEditWidth, KeywordEdit->height());
}

} // namespace tv
