/*
 * Builds a five-page preferences dialog over a PreferencesTarget and moves settings between the
 * two. CopyIn loads the target's Settings into the controls and into member copies of keys,
 * colours, fonts, Alt+Ins and suggestion options and the links list; the buttons, pickers and
 * sub-dialogs change only those copies; CopyOut writes them all back through the target.
 * bitBindings is the one control-to-bit table that both CopyIn and CopyOut walk. The file-shortcut
 * grid always keeps at least one row, and a single row with an empty path stands for no shortcuts.
 * Files dropped on the File Shortcuts or Links page are added there, and a press on one row with a
 * release on another reorders either list. ShowPreferences runs the whole sequence: construct,
 * CopyIn, modal run, then CopyOut only on OK.
 */
#include "dialogs/TPreferencesDlg.h"

#include <array>

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/ColourFontPickers.h"
#include "dialogs/DialogParts.h"
#include "dialogs/FileShortcutRows.h"
#include "dialogs/TAltInsOptionsDlg.h"
#include "dialogs/TFileShortcutDlg.h"
#include "dialogs/TSuggestionOptionsDlg.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/IniFile.h"
#include "store/core/TextUtils.h"
#include "store/ui/ModalRun.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/TShortcutDlg.h"
#include "store/ui/WindowLooks.h"

namespace tv {
namespace {

// Used both as the file grid's minimum width and as the starting width of its name column, so the
// two stay equal.
constexpr int kGridWidth = 440;

// Creates an unparented box; the page layout that receives it makes the page its parent.
QCheckBox* checkBox(const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

QPushButton* button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// A label that works as a link: "[Options]".
QLabel* optionsLabel(const QString& name) {
    auto* label = new QLabel(QStringLiteral("[Options]"));
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Builds one of the error dialogs that createMessages makes once and reuses; each is later shown
// with its argument through ExecuteFmt.
TMessageDialog* errorMessage(QObject* owner, const char* text) {
    auto* message = new TMessageDialog(owner);
    message->MsgType = mtError;
    message->MsgBeep = mbCriticalStop;
    message->StayOnTop = stAlways;
    message->Text = QString::fromUtf8(text);
    return message;
}

// Packs red into the low byte and blue into bits 16 to 23, and drops alpha: red 0x12, green 0x34,
// blue 0x56 gives 0x563412. pickColour turns the stored value back into a colour through
// StoredColor.
int32_t storedColour(const QColor& colour) { return colour.red() | colour.green() << 8 | colour.blue() << 16; }

// The grid's Shortcut column holds only this name, and gridShortcuts and EditBtnClick read the key
// back through shortcutOfName, so the column text is the only record of a row's key.
QString keyName(TShortCut shortcut) { return fromCp1252(ShortcutToKeyName(shortcut)); }

TShortCut shortcutOfName(const QString& name) { return KeyNameToShortcut(toCp1252(name)); }

} // namespace

// AcceptsDrops and CopyIn compare PageControl1's current index with the page constants, so the
// index each addTab call gives must match them.
TPreferencesDlg::TPreferencesDlg(PreferencesTarget& target, QWidget* parent) : QDialog(parent), target_(target) {
    setWindowTitle(QStringLiteral("Tavelkorn Preferences - ") + QString::fromStdString(IniFileName()));
    auto* layout = new QHBoxLayout(this);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The five pages side by side: the dialog is as wide as their tabs.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->addTab(createOperationPage(), QStringLiteral("&1. Operation"));
    PageControl1->addTab(createDisplayPage(), QStringLiteral("&2. Display"));
    PageControl1->addTab(createFileShortcutsPage(), QStringLiteral("&3. File Shortcuts"));
    PageControl1->addTab(createAutoReplacePage(), QStringLiteral("&4. AutoReplace"));
    PageControl1->addTab(createLinksPage(), QStringLiteral("&5. Links"));
    layout->addWidget(PageControl1);
    auto* buttons = new QVBoxLayout;
    // The returned buttons are kept as members; help() hands the Help button a callback into
    // target_.
    const DialogButtonRow row = AddDialogButtonRow(*this, *buttons, kHelpContext, help());
    OKBtn = row.ok;
    CancelBtn = row.cancel;
    HelpBtn = row.help;
    buttons->addStretch();
    layout->addLayout(buttons);
    // The message dialogs are made once here and reused by every later add, edit, remove and font
    // pick.
    createMessages();
    // Drops are enabled for the whole dialog; dragEnterEvent and dragMoveEvent then accept them
    // only on the two pages that take files.
    setAcceptDrops(true);
    // Page 0 is only the starting state; CopyIn selects the requested page.
    PageControl1->setCurrentIndex(0);
}

QWidget* TPreferencesDlg::createOperationPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    HotKeyBtn = button(QStringLiteral("HotKeyBtn"), QStringLiteral("H&ot Key"));
    HotKeyEdit = new QLineEdit;
    PasteKeyBtn = button(QStringLiteral("PasteKeyBtn"), QStringLiteral("&Paste Key"));
    PasteKeyEdit = new QLineEdit;
    // Read-only, so a key changes only through the shortcut dialog; eventFilter turns a mouse
    // release in either edit into the same click as its button.
    for (QLineEdit* edit : {HotKeyEdit, PasteKeyEdit}) {
        edit->setReadOnly(true);
        edit->installEventFilter(this);
    }
    HotKeyEdit->setObjectName(QStringLiteral("HotKeyEdit"));
    PasteKeyEdit->setObjectName(QStringLiteral("PasteKeyEdit"));
    grid->addWidget(HotKeyBtn, 0, 0);
    grid->addWidget(HotKeyEdit, 0, 1, 1, 3);
    grid->addWidget(PasteKeyBtn, 1, 0);
    grid->addWidget(PasteKeyEdit, 1, 1, 1, 3);

    DelaySpinEdit = new QSpinBox;
    DelaySpinEdit->setObjectName(QStringLiteral("DelaySpinEdit"));
    // QSpinBox::setValue clamps to these ranges, so a stored pause above 2000 or an interval of 0
    // loaded by CopyIn is written back clamped by CopyOut.
    DelaySpinEdit->setRange(0, 2000);
    DelaySpinEdit->setSingleStep(10);
    DelayIntervalSpinEdit = new QSpinBox;
    DelayIntervalSpinEdit->setObjectName(QStringLiteral("DelayIntervalSpinEdit"));
    DelayIntervalSpinEdit->setRange(1, 9999);
    auto* pauseLabel = new QLabel(QStringLiteral("Pa&use"));
    pauseLabel->setBuddy(DelaySpinEdit);
    auto* everyLabel = new QLabel(QStringLiteral("msec after e&very"));
    everyLabel->setBuddy(DelayIntervalSpinEdit);
    auto* pauseRow = new QHBoxLayout;
    pauseRow->addWidget(pauseLabel);
    pauseRow->addWidget(DelaySpinEdit);
    pauseRow->addWidget(everyLabel);
    pauseRow->addWidget(DelayIntervalSpinEdit);
    pauseRow->addWidget(new QLabel(QStringLiteral("keystrokes")));
    grid->addLayout(pauseRow, 2, 0, 1, 4);

    SafetyChk = checkBox(QStringLiteral("SafetyChk"), QStringLiteral("Verify &Target Window Receives Keystrokes"));
    BeepHotKeyChk = checkBox(QStringLiteral("BeepHotKeyChk"), QStringLiteral("Beep When Hot &Key Pressed"));
    BeepEmptyChk = checkBox(QStringLiteral("BeepEmptyChk"), QStringLiteral("Beep When Typing &Empty Text String"));
    BeepAfterTransferChk = checkBox(QStringLiteral("BeepAfterTransferChk"), QStringLiteral("Beep &After Text Transferred"));
    // Rows 0 to 2 hold the keys and the pause row; the check boxes follow from row 3, and the
    // stretch row after the last control keeps them at the top.
    int row = 3;
    for (QCheckBox* box : {SafetyChk, BeepHotKeyChk, BeepEmptyChk, BeepAfterTransferChk}) grid->addWidget(box, row++, 0, 1, 4);
    // Both radio buttons sit on the same page, so Qt's auto-exclusivity makes them a pair; only
    // ClipboardOpt has a bit, and SimulateOpt stands for that bit being clear.
    ClipboardOpt = new QRadioButton(QStringLiteral("Simulate &Clipboard Paste  if Text Only"));
    ClipboardOpt->setObjectName(QStringLiteral("ClipboardOpt"));
    SimulateOpt = new QRadioButton(QStringLiteral("&Simulate Keystrokes"));
    SimulateOpt->setObjectName(QStringLiteral("SimulateOpt"));
    grid->addWidget(ClipboardOpt, row++, 0, 1, 4);
    grid->addWidget(SimulateOpt, row++, 0, 1, 4);
    grid->setRowStretch(row, 1);

    connect(HotKeyBtn, &QPushButton::clicked, this, &TPreferencesDlg::HotKeyBtnClick);
    connect(PasteKeyBtn, &QPushButton::clicked, this, &TPreferencesDlg::PasteKeyBtnClick);
    return page;
}

// The font and colour buttons change only the member copies; nothing reaches the target until
// CopyOut.
QWidget* TPreferencesDlg::createDisplayPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    EditorFontBtn = button(QStringLiteral("EditorFontBtn"), QStringLiteral("Editor Font"));
    BackgroundColorBtn = button(QStringLiteral("BackgroundColorBtn"), QStringLiteral("Main Window Color"));
    GridFontBtn = button(QStringLiteral("GridFontBtn"), QStringLiteral("Dictionary List Font"));
    KeywordColorBtn = button(QStringLiteral("KeywordColorBtn"), QStringLiteral("Dictionary List Keyword Color"));
    SuggestionFontBtn = button(QStringLiteral("SuggestionFontBtn"), QStringLiteral("Suggestion Window Font"));
    LinkedKeywordColorBtn = button(QStringLiteral("LinkedKeywordColorBtn"), QStringLiteral("Dictionary Linked Keyword Color"));
    SuggestionWindowColorBtn = button(QStringLiteral("SuggestionWindowColorBtn"), QStringLiteral("Suggestion Window Color"));
    grid->addWidget(EditorFontBtn, 0, 0);
    grid->addWidget(BackgroundColorBtn, 0, 1);
    grid->addWidget(GridFontBtn, 1, 0);
    grid->addWidget(KeywordColorBtn, 1, 1);
    grid->addWidget(SuggestionFontBtn, 2, 0);
    grid->addWidget(LinkedKeywordColorBtn, 2, 1);
    grid->addWidget(SuggestionWindowColorBtn, 3, 1);
    AutoSaveChk = checkBox(QStringLiteral("AutoSaveChk"), QStringLiteral("&AutoSave"));
    DoNotConfirmExitChk = checkBox(QStringLiteral("DoNotConfirmExitChk"), QStringLiteral("&Do Not Confirm Exit"));
    DoNotConfirmAbortChk = checkBox(QStringLiteral("DoNotConfirmAbortChk"), QStringLiteral("Do Not Confirm A&bort"));
    RunMinimizedChk = checkBox(QStringLiteral("RunMinimizedChk"), QStringLiteral("Hide on Start &Up"));
    int row = 4;
    for (QCheckBox* box : {AutoSaveChk, DoNotConfirmExitChk, DoNotConfirmAbortChk, RunMinimizedChk}) {
        grid->addWidget(box, row++, 0, 1, 2);
    }
    grid->setRowStretch(row, 1);

    connect(EditorFontBtn, &QPushButton::clicked, this, &TPreferencesDlg::EditorFontBtnClick);
    connect(BackgroundColorBtn, &QPushButton::clicked, this, &TPreferencesDlg::BackgroundColorBtnClick);
    connect(GridFontBtn, &QPushButton::clicked, this, &TPreferencesDlg::GridFontBtnClick);
    connect(KeywordColorBtn, &QPushButton::clicked, this, &TPreferencesDlg::KeywordColorBtnClick);
    connect(SuggestionFontBtn, &QPushButton::clicked, this, &TPreferencesDlg::SuggestionFontBtnClick);
    connect(LinkedKeywordColorBtn, &QPushButton::clicked, this, &TPreferencesDlg::LinkedKeywordColorBtnClick);
    connect(SuggestionWindowColorBtn, &QPushButton::clicked, this, &TPreferencesDlg::SuggestionWindowColorBtnClick);
    return page;
}

QWidget* TPreferencesDlg::createFileShortcutsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Editing in place is off, so a row changes only through the Add and Edit dialog, the Remove
    // confirmation or a drag between rows.
    FileGrid = new QTableWidget(1, 3);
    FileGrid->setObjectName(QStringLiteral("FileGrid"));
    FileGrid->setHorizontalHeaderLabels({QStringLiteral("Shortcut"), QStringLiteral("Dictionary or Program"), QStringLiteral("Path")});
    FileGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FileGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FileGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FileGrid->verticalHeader()->hide();
    FileGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FileGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport, not the table, gets the mouse presses and releases that handleDragRelease uses
    // to move rows.
    FileGrid->viewport()->installEventFilter(this);
    FileGrid->setMinimumSize(kGridWidth, 180);
    layout->addWidget(FileGrid);
    // The Path column starts right of the visible area, until the user narrows this one.
    FileGrid->setColumnWidth(NameColumn, kGridWidth);
    // The blank starting row is the placeholder that onlyRowIsEmpty recognises and that
    // AddFileShortcut fills in place instead of appending.
    setRow(0, {}, {}, {});
    FileGrid->setCurrentCell(0, 0);

    auto* buttons = new QHBoxLayout;
    AddFileBtn = button(QStringLiteral("AddFileBtn"), QStringLiteral("&Add"));
    EditBtn = button(QStringLiteral("EditBtn"), QStringLiteral("&Edit"));
    RemoveFileBtn = button(QStringLiteral("RemoveFileBtn"), QStringLiteral("&Remove"));
    for (QPushButton* b : {AddFileBtn, EditBtn, RemoveFileBtn}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    FileGridMenu = new QMenu(this);
    // The menu actions call the same handlers as the buttons below, so both paths behave alike.
    connect(FileGridMenu->addAction(QStringLiteral("Add")), &QAction::triggered, this, &TPreferencesDlg::AddFileBtnClick);
    connect(FileGridMenu->addAction(QStringLiteral("Edit")), &QAction::triggered, this, &TPreferencesDlg::EditBtnClick);
    connect(FileGridMenu->addAction(QStringLiteral("Remove")), &QAction::triggered, this, &TPreferencesDlg::RemoveFileBtnClick);
    connect(FileGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FileGridMenu->popup(FileGrid->viewport()->mapToGlobal(at)); });
    connect(AddFileBtn, &QPushButton::clicked, this, &TPreferencesDlg::AddFileBtnClick);
    connect(EditBtn, &QPushButton::clicked, this, &TPreferencesDlg::EditBtnClick);
    connect(RemoveFileBtn, &QPushButton::clicked, this, &TPreferencesDlg::RemoveFileBtnClick);
    // The first press has already made the clicked row current, and EditBtnClick edits the current
    // row.
    connect(FileGrid, &QTableWidget::cellDoubleClicked, this, [this] { EditBtnClick(); });
    return page;
}

// Column 1 holds the two option labels beside their check boxes; a left press on a label opens its
// sub-dialog through eventFilter.
QWidget* TPreferencesDlg::createAutoReplacePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    AutoReplaceChk = checkBox(QStringLiteral("AutoReplaceChk"), QStringLiteral("Enable &AutoReplace"));
    AutoCompleteChk = checkBox(QStringLiteral("AutoCompleteChk"), QStringLiteral("Enable Automatic Keyword &Completion"));
    AutoReplaceBeepChk = checkBox(QStringLiteral("AutoReplaceBeepChk"), QStringLiteral("Beep on &Keyword"));
    UseShiftEnterChk = checkBox(QStringLiteral("UseShiftEnterChk"), QStringLiteral("Use Shift+&Enter to expand keyword immediately"));
    UseCtrlSpaceChk = checkBox(QStringLiteral("UseCtrlSpaceChk"), QStringLiteral("Use Ctrl+&Space to insert a space w/out expanding keyword"));
    UseAltInsChk = checkBox(QStringLiteral("UseAltInsChk"), QStringLiteral("Use Alt+&Ins to add current word to dictionary"));
    AtlInsOptionsLbl = optionsLabel(QStringLiteral("AtlInsOptionsLbl"));
    RememberLastExpandedWordChk = checkBox(QStringLiteral("RememberLastExpandedWordChk"), QStringLiteral("&Remember Last Expanded Word"));
    SupportOnScreenKeyboardsChk = checkBox(QStringLiteral("SupportOnScreenKeyboardsChk"), QStringLiteral("Support &On-Screen Keyboards"));
    SupportUserContextChk = checkBox(QStringLiteral("SupportUserContextChk"), QStringLiteral("Support Different &User Context"));
    SupportWshShellChk = checkBox(QStringLiteral("SupportWshShellChk"), QStringLiteral("Use non-&zero playback scancode"));
    AutoHintChk = checkBox(QStringLiteral("AutoHintChk"), QStringLiteral("Show Hint &Window When Keyword Detected"));
    HintTrackCaretChk = checkBox(QStringLiteral("HintTrackCaretChk"), QStringLiteral("Track Caret"));
    AutoSuggestChk = checkBox(QStringLiteral("AutoSuggestChk"), QStringLiteral("Show S&uggestion Window"));
    SuggestionsOpt = optionsLabel(QStringLiteral("SuggestionsOpt"));
    int row = 0;
    for (QCheckBox* box : {AutoReplaceChk, AutoCompleteChk, AutoReplaceBeepChk, UseShiftEnterChk, UseCtrlSpaceChk}) {
        grid->addWidget(box, row++, 0);
    }
    grid->addWidget(UseAltInsChk, row, 0);
    grid->addWidget(AtlInsOptionsLbl, row++, 1);
    for (QCheckBox* box : {RememberLastExpandedWordChk, SupportOnScreenKeyboardsChk, SupportUserContextChk,
                           SupportWshShellChk, AutoHintChk, HintTrackCaretChk}) {
        grid->addWidget(box, row++, 0);
    }
    grid->addWidget(AutoSuggestChk, row, 0);
    grid->addWidget(SuggestionsOpt, row++, 1);
    grid->setRowStretch(row, 1);
    for (QLabel* label : {AtlInsOptionsLbl, SuggestionsOpt}) label->installEventFilter(this);
    // These handlers run on every toggle; CopyIn also calls them directly after loading the boxes.
    connect(AutoReplaceChk, &QCheckBox::toggled, this, &TPreferencesDlg::AutoReplaceChkClick);
    connect(AutoHintChk, &QCheckBox::toggled, this, &TPreferencesDlg::AutoHintChkClick);
    return page;
}

// The list order is the load priority shown in the note; reordering by drag goes through the
// viewport filter to MoveLink.
QWidget* TPreferencesDlg::createLinksPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    LinksListbox = new QListWidget;
    LinksListbox->setObjectName(QStringLiteral("LinksListbox"));
    LinksListbox->viewport()->installEventFilter(this);
    layout->addWidget(LinksListbox);
    auto* note = new QLabel(
        QStringLiteral("The first list item has highest priority and will be loaded before the other list items."));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    AddLinkBtn = button(QStringLiteral("AddLinkBtn"), QStringLiteral("&Add"));
    RemoveLinkBtn = button(QStringLiteral("RemoveLinkBtn"), QStringLiteral("&Remove"));
    buttons->addWidget(AddLinkBtn);
    buttons->addWidget(RemoveLinkBtn);
    buttons->addStretch();
    layout->addLayout(buttons);
    EnableDictLinksChk = checkBox(QStringLiteral("EnableDictLinksChk"), QStringLiteral("&Enable Links"));
    layout->addWidget(EnableDictLinksChk);
    connect(AddLinkBtn, &QPushButton::clicked, this, &TPreferencesDlg::AddLinkBtnClick);
    connect(RemoveLinkBtn, &QPushButton::clicked, this, &TPreferencesDlg::RemoveLinkBtnClick);
    return page;
}

// The three error dialogs share one style and differ only in text; RemoveMsg asks Yes or No with
// No as the default and gets the row's path through ExecuteFmt.
void TPreferencesDlg::createMessages() {
    InvalidFileNameMsg = errorMessage(this, kInvalidFileNameText);
    IsHotKeyMsg = errorMessage(this, kIsHotKeyText);
    InListMsg = errorMessage(this, kInListText);
    RemoveMsg = new TMessageDialog(this);
    RemoveMsg->Caption = QStringLiteral("Tavelkorn");
    RemoveMsg->MsgType = mtConfirmation;
    RemoveMsg->MsgBeep = mbQuestion;
    RemoveMsg->Buttons = {mbYes, mbNo};
    RemoveMsg->DefaultButton = mbNo;
    RemoveMsg->Text = QStringLiteral("Remove the item\\n\"%s\" ?");
    FontMsg = new TMessageDialog(this);
    FontMsg->MsgType = mtWarning;
    FontMsg->MsgBeep = mbExclamation;
    FontMsg->StayOnTop = stAlways;
    FontMsg->Text = QStringLiteral("The font style can only be Regular or Bold.");
}

// One table for both directions. The hidden word-character controls are not part of it, and bit
// 1024 of the replace word has no control: it is kept aside.
std::vector<TPreferencesDlg::BitBinding> TPreferencesDlg::bitBindings() const {
    // Each entry gives a control, whether its bit lives in the replace-options word rather than
    // the options word, and the bit; a control added here is then loaded and saved with no other
    // change.
    return {
        {SafetyChk, false, opt::EnableSafetyChecks},
        {BeepHotKeyChk, false, opt::BeepOnHotKey},
        {BeepEmptyChk, false, opt::BeepOnEmptyText},
        {BeepAfterTransferChk, false, opt::BeepAfterInsert},
        {ClipboardOpt, false, opt::UseClipboard},
        {AutoSaveChk, false, opt::AutoSave1},
        {RunMinimizedChk, false, opt::RunMinimized},
        {DoNotConfirmExitChk, false, opt::NoConfirmExit},
        {DoNotConfirmAbortChk, false, opt::NoConfirmAbort},
        {EnableDictLinksChk, false, opt::EnableDictionaryLinks},
        {AutoReplaceChk, true, ropt::AutoReplace},
        {AutoCompleteChk, true, ropt::AutoComplete},
        {AutoReplaceBeepChk, true, ropt::AutoReplaceBeep},
        {UseShiftEnterChk, true, ropt::UseShiftEnter},
        {UseCtrlSpaceChk, true, ropt::UseCtrlSpace},
        {UseAltInsChk, true, ropt::UseAltIns},
        {RememberLastExpandedWordChk, true, ropt::RememberLastExpandedWord},
        {SupportOnScreenKeyboardsChk, true, ropt::SupportOnscreenKeyboards},
        {SupportUserContextChk, true, ropt::SupportUserContext},
        {SupportWshShellChk, true, ropt::SupportWshShell},
        {AutoHintChk, true, ropt::AutoReplaceHint},
        {HintTrackCaretChk, true, ropt::AutoReplaceHintTrackCaret},
        {AutoSuggestChk, true, ropt::AutoReplaceAlwaysShow},
    };
}

void TPreferencesDlg::CopyIn(int page) {
    const Settings& v = target_.values();
    // An out-of-range page falls back to the first: both -1 and 7 show page 0.
    PageControl1->setCurrentIndex(page >= 0 && page < kPageCount ? page : 0);
    SetHotKey(v.hotKey);
    SetPasteKey(v.clipboardCommand);
    DelaySpinEdit->setValue(v.pause);
    DelayIntervalSpinEdit->setValue(v.pauseKeystrokeInterval);
    for (const BitBinding& binding : bitBindings()) {
        // setChecked emits toggled only on a change, which is why AutoReplaceChkClick and
        // AutoHintChkClick are called below.
        binding.control->setChecked(binding.replaceWord ? v.replaceOption(binding.bit) : v.option(binding.bit));
    }
    // A radio button of the pair is cleared only by checking the other.
    (v.option(opt::UseClipboard) ? ClipboardOpt : SimulateOpt)->setChecked(true);
    FBackgroundColor = v.backgroundColor;
    FSuggestionWindowColor = v.suggestionWindowColor;
    FKeywordColor = v.keywordColor;
    // A stored linked colour of 0 means it follows the keyword colour: keyword 0x0000FF with
    // linked 0 puts 0x0000FF in the picker, while the picked flag stays false.
    FLinkedKeywordColor = v.linkedKeywordColor == 0 ? v.keywordColor : v.linkedKeywordColor;
    FLinkedKeywordColorPicked = false;
    FEditorFont = v.editorFont;
    FGridFont = v.gridFont;
    FSuggestionFont = v.suggestionFont;
    // An empty list leaves the grid untouched, so the blank placeholder row from the constructor
    // stays.
    fillFileGrid(v.fileShortcuts);
    FAltInsKeywordPrefix = v.altInsKeywordPrefix;
    FAltInsKeywordSuffix = v.altInsKeywordSuffix;
    FSuggestionShortcutShiftState = v.suggestionShortcutShiftState;
    // This bit has no control and no entry in bitBindings; it is held here so CopyOut can restore
    // it after zeroing the word.
    FAutoHideSuggestionWindow = v.replaceOption(ropt::AutoHideSuggestionWindow);
    // AutoHintChkClick runs second, so the track-caret box ends disabled when hints are off even
    // though AutoReplaceChkClick may have just enabled it.
    AutoReplaceChkClick();
    AutoHintChkClick();
    // Only RemoveLinkBtnClick, MoveLink and a changing AddLink set this again; ShowPreferences
    // reports it.
    FLinksListChanged = false;
    links_ = v.linkedDictionaries;
    showLinks();
}

void TPreferencesDlg::CopyOut() {
    // Every bit comes from a control from here on; bits without one are cleared.
    target_.values().options = 0;
    target_.values().replaceOptions = 0;
    target_.SetHotKey(FHotKey);
    target_.SetClipboardCommand(FPasteKey);
    target_.SetPauseDelay(DelaySpinEdit->value());
    target_.SetKeystrokeInterval(DelayIntervalSpinEdit->value());
    // A box counts with its check mark, enabled or not.
    for (const BitBinding& binding : bitBindings()) {
        if (binding.replaceWord) {
            target_.values().setReplaceOption(binding.bit, binding.control->isChecked());
        } else {
            target_.values().setOption(binding.bit, binding.control->isChecked());
        }
    }
    // SafetyChk reaches the target twice: as its bit in the loop above and through this call.
    target_.EnableSafeMode(SafetyChk->isChecked());
    target_.SetBackgroundColor(FBackgroundColor);
    target_.values().suggestionWindowColor = FSuggestionWindowColor;
    target_.values().keywordColor = FKeywordColor;
    // Not picked: a linked colour of 0 goes on following the keyword colour.
    if (FLinkedKeywordColorPicked) target_.values().linkedKeywordColor = FLinkedKeywordColor;
    target_.SetEditorFont(FEditorFont);
    target_.SetGridFont(FGridFont);
    target_.SetSuggestionFont(FSuggestionFont);
    // gridShortcuts leaves out rows without a path or a key, so the blank placeholder row is never
    // saved.
    target_.SetFileShortcuts(gridShortcuts());
    target_.values().altInsKeywordPrefix = FAltInsKeywordPrefix;
    target_.values().altInsKeywordSuffix = FAltInsKeywordSuffix;
    target_.values().suggestionShortcutShiftState = FSuggestionShortcutShiftState;
    // Written after the loop, so the value saved by CopyIn survives the zeroing above.
    target_.values().setReplaceOption(ropt::AutoHideSuggestionWindow, FAutoHideSuggestionWindow);
    target_.SetLinkedDictionaries(links_);
}

// FHotKey is the value EditFileShortcutRow checks file shortcuts against, so a new hot key chosen
// in this dialog applies before OK.
void TPreferencesDlg::SetHotKey(TShortCut value) {
    FHotKey = value;
    HotKeyEdit->setText(keyName(value));
}

void TPreferencesDlg::SetPasteKey(TShortCut value) {
    FPasteKey = value;
    PasteKeyEdit->setText(keyName(value));
}

void TPreferencesDlg::HotKeyBtnClick() {
    // The shortcut dialog works on a copy, so Cancel leaves FHotKey and the edit as they were.
    TShortCut shortcut = FHotKey;
    if (ExecuteShortcutDialog(shortcut, help())) SetHotKey(shortcut);
}

void TPreferencesDlg::PasteKeyBtnClick() {
    TShortCut shortcut = FPasteKey;
    if (ExecuteShortcutDialog(shortcut, help())) SetPasteKey(shortcut);
}

// The lambda captures this, so the callback is valid only while the dialog lives; it is used by
// the sub-dialogs run from its own methods.
HelpRequest TPreferencesDlg::help() {
    return [this](int context) { target_.HelpContext(context); };
}

// An empty result from the picker, as on Cancel, leaves the colour unchanged; otherwise the chosen
// colour is packed back by storedColour.
void TPreferencesDlg::pickColour(int32_t& colour) {
    HiddenWhile hidden(*this);
    if (const auto chosen = CurrentColourFontPickers().pickColour(StoredColor(static_cast<uint32_t>(colour)), this)) {
        colour = storedColour(*chosen);
    }
}

void TPreferencesDlg::BackgroundColorBtnClick() { pickColour(FBackgroundColor); }
void TPreferencesDlg::KeywordColorBtnClick() { pickColour(FKeywordColor); }
void TPreferencesDlg::SuggestionWindowColorBtnClick() { pickColour(FSuggestionWindowColor); }

// Kept apart from pickColour because a pick sets the picked flag: with linked 0 and keyword 0xFF,
// accepting 0xFF stores 0xFF explicitly, so later keyword changes no longer carry over.
void TPreferencesDlg::LinkedKeywordColorBtnClick() {
    const int32_t before = FLinkedKeywordColor;
    HiddenWhile hidden(*this);
    if (const auto chosen = CurrentColourFontPickers().pickColour(StoredColor(static_cast<uint32_t>(before)), this)) {
        FLinkedKeywordColor = storedColour(*chosen);
        FLinkedKeywordColorPicked = true;
    }
}

// Cancel returns the old font. Only family, points and bold survive, so italic, underline or
// strike-out is dropped after the warning. A font sized in pixels reports pointSize -1, and the
// old size is kept then.
FontSpec TPreferencesDlg::PickFont(const FontSpec& font) {
    HiddenWhile hidden(*this);
    const auto chosen = CurrentColourFontPickers().pickFont(FontOfSpec(font), this);
    if (!chosen) return font;
    if (chosen->italic() || chosen->underline() || chosen->strikeOut()) FontMsg->Execute();
    const int points = chosen->pointSize() > 0 ? chosen->pointSize() : font.size;
    return FontSpec{points, chosen->family().toStdString(), chosen->bold()};
}

void TPreferencesDlg::EditorFontBtnClick() { FEditorFont = PickFont(FEditorFont); }
void TPreferencesDlg::GridFontBtnClick() { FGridFont = PickFont(FGridFont); }
void TPreferencesDlg::SuggestionFontBtnClick() { FSuggestionFont = PickFont(FSuggestionFont); }

void TPreferencesDlg::AutoReplaceChkClick() {
    const bool on = AutoReplaceChk->isChecked();
    // Every dependent box follows AutoReplaceChk; AutoReplaceChk itself is not in the list and
    // stays enabled.
    for (QCheckBox* box : {AutoCompleteChk, AutoReplaceBeepChk, UseShiftEnterChk, UseCtrlSpaceChk, UseAltInsChk,
                           RememberLastExpandedWordChk, SupportOnScreenKeyboardsChk, SupportUserContextChk,
                           SupportWshShellChk, AutoHintChk, HintTrackCaretChk, AutoSuggestChk}) {
        box->setEnabled(on);
    }
}

void TPreferencesDlg::AutoHintChkClick() { HintTrackCaretChk->setEnabled(AutoHintChk->isChecked()); }

// The Alt+Ins dialog writes straight into the member copies; they reach the target only through
// CopyOut.
void TPreferencesDlg::AltInsOptionsClick() {
    HiddenWhile hidden(*this);
    EditAltInsOptions(FAltInsKeywordPrefix, FAltInsKeywordSuffix, help());
}

void TPreferencesDlg::SuggestionsOptClick() {
    HiddenWhile hidden(*this);
    EditSuggestionShortcutKeys(FSuggestionShortcutShiftState, help());
}

// ---- File shortcuts

QString TPreferencesDlg::cell(int row, int column) const {
    // A cell without an item reads as empty, the same as an item with empty text.
    const QTableWidgetItem* item = FileGrid->item(row, column);
    return item ? item->text() : QString();
}

void TPreferencesDlg::setRow(int row, const QString& keyName, const QString& name, const QString& path) {
    const QString texts[] = {keyName, name, path};
    for (int column = 0; column < 3; ++column) {
        // Existing items are reused so a row keeps its items; new ones are made only where a cell
        // has none.
        if (QTableWidgetItem* item = FileGrid->item(row, column)) {
            item->setText(texts[column]);
        } else {
            FileGrid->setItem(row, column, new QTableWidgetItem(texts[column]));
        }
    }
}

// A row is judged empty by its path alone; the one-row placeholder has an empty path.
bool TPreferencesDlg::onlyRowIsEmpty() const { return FileGrid->rowCount() == 1 && cell(0, PathColumn).isEmpty(); }

void TPreferencesDlg::fillFileGrid(const std::vector<FileShortcut>& shortcuts) {
    if (shortcuts.empty()) return;
    FileGrid->setRowCount(static_cast<int>(shortcuts.size()));
    for (size_t i = 0; i < shortcuts.size(); ++i) {
        const FileShortcut& item = shortcuts[i];
        // An empty display name is shown as the default made from the command; gridShortcuts saves
        // a name equal to the command as empty again.
        const std::string name = item.displayName.empty() ? DefaultShortcutName(item.command) : item.displayName;
        setRow(static_cast<int>(i), keyName(item.shortcut), QString::fromStdString(name), QString::fromStdString(item.command));
    }
    // The first row is made current so Edit and Remove have a row to act on.
    FileGrid->setCurrentCell(0, 0);
}

std::vector<FileShortcut> TPreferencesDlg::gridShortcuts() const {
    std::vector<FileShortcut> shortcuts;
    for (int row = 0; row < FileGrid->rowCount(); ++row) {
        const TShortCut shortcut = shortcutOfName(cell(row, ShortcutColumn));
        const std::string command = cell(row, PathColumn).toStdString();
        // Rows with an empty path or a key name that converts to 0, such as the blank placeholder,
        // are skipped.
        if (command.empty() || shortcut == 0) continue;
        const std::string name = cell(row, NameColumn).toStdString();
        // A name equal to its command is saved empty: name and path both "C:\a.txt" store
        // description "".
        shortcuts.push_back({command, shortcut, name == command ? std::string() : name});
    }
    return shortcuts;
}

bool TPreferencesDlg::EditFileShortcutRow(std::string& path, TShortCut& shortcut, std::string& description) {
    // After each error message the editor reopens with the values the user last entered, until
    // they pass the check or the user cancels.
    for (;;) {
        {
            // The inner braces end the guard before the row check and any error message run.
            HiddenWhile hidden(*this);
            if (!EditFileShortcut(path, shortcut, description, target_.currentDictionaryPath(), help())) return false;
        }
        std::vector<std::string> otherKeys;
        // The current row is the one being edited or the row AddFileShortcut just made current, so
        // its own key is left out of the duplicate check.
        for (int row = 0; row < FileGrid->rowCount(); ++row) {
            if (row != FileGrid->currentRow()) otherKeys.push_back(cell(row, ShortcutColumn).toStdString());
        }
        const auto error = FileShortcutRowError(path, shortcut, FHotKey, otherKeys);
        if (!error) return true;
        // The row-error kind picks one of the three error dialogs, and the error's argument fills
        // its text.
        TMessageDialog* message = error->kind == RowError::Kind::InvalidFileName ? InvalidFileNameMsg
                                  : error->kind == RowError::Kind::IsHotKey      ? IsHotKeyMsg
                                                                                 : InListMsg;
        message->ExecuteFmt({QString::fromStdString(error->argument)});
    }
}

void TPreferencesDlg::AddFileShortcut(const std::string& path) {
    // A single blank row is filled in place; any other grid gets a new last row: with 2 rows, row
    // 2 is appended.
    const bool appended = !onlyRowIsEmpty();
    const int row = appended ? FileGrid->rowCount() : 0;
    if (appended) FileGrid->insertRow(row);
    // The new row is made current before the editor opens, which EditFileShortcutRow relies on to
    // leave it out of the duplicate check.
    FileGrid->setCurrentCell(row, 0);
    setRow(row, {}, {}, {});
    std::string command = path;
    TShortCut shortcut = 0;
    std::string description;
    if (EditFileShortcutRow(command, shortcut, description)) {
        setRow(row, keyName(shortcut), QString::fromStdString(description), QString::fromStdString(command));
    } else if (appended) {
        FileGrid->removeRow(row);
    }
}

// Starts with an empty path; a drop passes the dropped file instead.
void TPreferencesDlg::AddFileBtnClick() { AddFileShortcut({}); }

void TPreferencesDlg::EditBtnClick() {
    const int row = FileGrid->currentRow();
    // The blank placeholder row is not editable; the user has to use Add for it.
    if (row < 0 || onlyRowIsEmpty()) return;
    std::string command = cell(row, PathColumn).toStdString();
    // The key is read back from its name in the Shortcut column.
    TShortCut shortcut = shortcutOfName(cell(row, ShortcutColumn));
    std::string description = cell(row, NameColumn).toStdString();
    if (EditFileShortcutRow(command, shortcut, description)) {
        setRow(row, keyName(shortcut), QString::fromStdString(description), QString::fromStdString(command));
    }
}

void TPreferencesDlg::RemoveFileBtnClick() {
    const int row = FileGrid->currentRow();
    if (row < 0 || onlyRowIsEmpty()) return;
    // The prompt shows the row's path, and anything but Yes keeps the row.
    if (RemoveMsg->ExecuteFmt({cell(row, PathColumn)}) != mrYes) return;
    // The last remaining row is blanked instead of removed, so the grid never drops below one row.
    if (FileGrid->rowCount() == 1) {
        setRow(0, {}, {}, {});
    } else {
        FileGrid->removeRow(row);
    }
}

void TPreferencesDlg::MoveFileRow(int from, int to) {
    const int rows = FileGrid->rowCount();
    // Out-of-range indices are ignored; equal indices still rewrite the rows.
    if (from < 0 || to < 0 || from >= rows || to >= rows) return;
    std::vector<std::array<QString, 3>> texts;
    // All three texts of every row are copied, rearranged by MoveEntry and written back, so the
    // items stay put and only their texts move.
    for (int row = 0; row < rows; ++row) texts.push_back({cell(row, 0), cell(row, 1), cell(row, 2)});
    MoveEntry(texts, static_cast<size_t>(from), static_cast<size_t>(to));
    for (int row = 0; row < rows; ++row) setRow(row, texts[row][0], texts[row][1], texts[row][2]);
    // The current row follows the moved entry to its new place.
    FileGrid->setCurrentCell(to, 0);
}

// ---- Links

void TPreferencesDlg::showLinks() {
    // links_ is the source of truth and the list is rebuilt from it, so list row i is links_[i],
    // as RemoveLinkBtnClick and MoveLink assume.
    LinksListbox->clear();
    for (const std::string& path : links_) LinksListbox->addItem(QString::fromStdString(path));
}

void TPreferencesDlg::AddLink(const std::string& path) {
    // The qualified call reaches the free function of this name, not this member.
    const AddLinkResult result = tv::AddLink(links_, path);
    // An error is shown with its argument; whether the list changed is checked separately below.
    if (result.error) InvalidFileNameMsg->ExecuteFmt({QString::fromStdString(result.error->argument)});
    if (!result.changed) return;
    FLinksListChanged = true;
    showLinks();
}

void TPreferencesDlg::AddLinkBtnClick() {
    // A chosen path is trimmed before it is added; a cancelled choice adds nothing.
    if (const auto chosen = target_.ChooseLinkFile()) AddLink(std::string(TrimText(*chosen)));
}

void TPreferencesDlg::RemoveLinkBtnClick() {
    const int row = LinksListbox->currentRow();
    // Unlike a file row, a link is removed without a confirmation.
    if (row < 0 || row >= static_cast<int>(links_.size())) return;
    links_.erase(links_.begin() + row);
    FLinksListChanged = true;
    showLinks();
}

void TPreferencesDlg::MoveLink(int from, int to) {
    const int count = static_cast<int>(links_.size());
    // A move to the same place or out of range does nothing and leaves the changed flag alone.
    if (from < 0 || to < 0 || from >= count || to >= count || from == to) return;
    MoveEntry(links_, static_cast<size_t>(from), static_cast<size_t>(to));
    FLinksListChanged = true;
    showLinks();
    LinksListbox->setCurrentRow(to);
}

// ---- Drops and mouse

bool TPreferencesDlg::AcceptsDrops() const {
    // Only the File Shortcuts and Links pages take dropped files.
    const int page = PageControl1->currentIndex();
    return page == kFileShortcutsPage || page == kLinksPage;
}

void TPreferencesDlg::DropFiles(const QList<QUrl>& urls) {
    if (!AcceptsDrops()) return;
    // Only the first local file is used; a drop without one does nothing.
    const std::string path = FirstDroppedFile(urls);
    if (path.empty()) return;
    // The dialog is raised and activated before the editor or message that may follow opens.
    raise();
    activateWindow();
    if (PageControl1->currentIndex() == kFileShortcutsPage) {
        // A file shortcut takes the path quoted when it holds blanks, as a command; a link takes
        // it as it is.
        AddFileShortcut(QuotedWhenBlank(path));
    } else {
        AddLink(path);
    }
}

void TPreferencesDlg::dragEnterEvent(QDragEnterEvent* event) {
    // Enter and move both check the page, so a drag is refused on the other three pages.
    if (AcceptsDrops() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TPreferencesDlg::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDrops() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TPreferencesDlg::dropEvent(QDropEvent* event) {
    // The URLs are copied before the drop is accepted; DropFiles checks the page again.
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    DropFiles(urls);
}

// A press on a row and a release on another moves the row there.
bool TPreferencesDlg::handleDragRelease(QObject* watched, QEvent* event) {
    // eventFilter passes only mouse presses and releases here, which makes the cast hold.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint at = mouse->position().toPoint();
    if (watched == FileGrid->viewport()) {
        const int row = FileGrid->rowAt(at.y());
        if (event->type() == QEvent::MouseButtonPress) {
            // The filter runs before the view handles this press, so the current row tested is the
            // one current before the click; with none, the press starts no move.
            dragRow_ = FileGrid->currentRow() >= 0 ? row : -1;
        } else if (dragRow_ >= 0 && row >= 0 && row != dragRow_) {
            MoveFileRow(dragRow_, row);
            dragRow_ = -1;
        }
        // Returning false lets the view still handle the click, so selection works as usual.
        return false;
    }
    // Any watched object other than the grid's viewport here is the links list's viewport, the
    // only other one eventFilter sends.
    const int item = LinksListbox->indexAt(at).row();
    if (event->type() == QEvent::MouseButtonPress) {
        dragLink_ = LinksListbox->currentRow() >= 0 ? item : -1;
    } else if (dragLink_ >= 0 && item >= 0 && item != dragLink_) {
        MoveLink(dragLink_, item);
        dragLink_ = -1;
    }
    return false;
}

bool TPreferencesDlg::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease) {
        // Returning true keeps the release from the read-only edit after the shortcut dialog has
        // run.
        if (watched == HotKeyEdit) {
            HotKeyBtnClick();
            return true;
        }
        if (watched == PasteKeyEdit) {
            PasteKeyBtnClick();
            return true;
        }
    }
    // Labels take no press of their own, so the press is the click.
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == AtlInsOptionsLbl) {
            AltInsOptionsClick();
            return true;
        }
        if (watched == SuggestionsOpt) {
            SuggestionsOptClick();
            return true;
        }
    }
    // The two list viewports see both presses and releases; handleDragRelease always returns
    // false, so the views still get them.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
        (watched == FileGrid->viewport() || watched == LinksListbox->viewport())) {
        return handleDragRelease(watched, event);
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack for one run; CopyIn must come before the modal run, and CopyOut
// runs only on OK. The links-changed flag is returned even after Cancel, when nothing was written
// back.
PreferencesOutcome ShowPreferences(int page, PreferencesTarget& target) {
    TPreferencesDlg dialog(target);
    dialog.CopyIn(page);
    const bool ok = RunModal(dialog) == QDialog::Accepted;
    if (ok) dialog.CopyOut();
    return {ok, dialog.LinksListChanged()};
}

} // namespace tv
