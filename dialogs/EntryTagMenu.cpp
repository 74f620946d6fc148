/*
 * Builds the entry editor's tag menu and connects each item either to a handler that asks for
 * details or to a fixed tag that the editor inserts. Items with a shortcut key are collected, so
 * SetAvailable can attach them to the text box and the event filter can take those keys before the
 * text box's own bindings do. Each time the menu opens, the Insert Variable submenu is rebuilt
 * from the input tags in the current text. Dialog-based items pause the editor's Timer1 while they
 * ask, then clear the undo buffer and paste the built tag text.
 */
#include "dialogs/EntryTagMenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "dialogs/EntryEditorHost.h"
#include "dialogs/TDictionaryEditDlg.h"
#include "input/TagDialogs.h"
#include "input/TagTexts.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/KeyNames.h"
#include "store/ui/MemoText.h"
#include "store/ui/TInputDialog.h"
#include "store/ui/TShortcutDlg.h"

namespace tv {
namespace {

// When the submenu is rebuilt, these first actions stay and every action after them is deleted.
constexpr int kFixedVariableItems = 2;   // Define New Variable and the rule

// Doubles each ampersand so that dates and variable names show literally instead of making a
// mnemonic: "A&B" becomes "A&&B".
QString menuCaption(const QString& text) {
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// What the tag gives today, as the review of a text would show it.
QString reviewText(const char* tag, const MacroTagContext& context) {
    QByteArray text = ConvertMacroTags(QByteArrayView(tag), MacroTagMode::Review, context).text;
    // A trailing NUL byte from the conversion is dropped so that it does not reach the caption.
    if (text.endsWith('\0')) text.chop(1);
    return fromCp1252(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

// Timer1 stands still while a tag dialog is up, and runs again whatever the dialog did.
class TimerPause {
public:
    explicit TimerPause(QTimer* timer) : timer_(timer) { timer_->stop(); }
    // start is called whether or not the timer ran before the pause, so a timer that was stopped
    // beforehand runs afterwards.
    ~TimerPause() { timer_->start(); }
    TimerPause(const TimerPause&) = delete;
    TimerPause& operator=(const TimerPause&) = delete;

private:
    QTimer* timer_;
};

} // namespace

EntryTagMenu::EntryTagMenu(TDictionaryEditDlg& editor) : editor_(editor) {
    // The menu and its submenus are children of the editor dialog, so Qt's object tree deletes
    // them with it.
    TagsPopup = new QMenu(&editor);
    Options1 = TagsPopup->addMenu(QStringLiteral("Editor Options"));
    WordWrap1 = Options1->addAction(QStringLiteral("Word Wrap"));
    WantTabs1 = Options1->addAction(QStringLiteral("[TAB] Key = Tab Character"));
    WantReturns1 = Options1->addAction(QStringLiteral("[ENTER] Key = New Line"));
    connect(WordWrap1, &QAction::triggered, &editor, &TDictionaryEditDlg::WordWrapChkClick);
    connect(WantTabs1, &QAction::triggered, &editor, &TDictionaryEditDlg::WantTabsChkClick);
    connect(WantReturns1, &QAction::triggered, &editor, &TDictionaryEditDlg::WantReturnsChkClick);
    for (QAction* item : {WordWrap1, WantTabs1, WantReturns1}) item->setCheckable(true);
    // The checks are read from the editor just before the submenu shows, so they follow changes
    // made outside the menu.
    connect(Options1, &QMenu::aboutToShow, this, [this] {
        WordWrap1->setChecked(editor_.GetWordWrap());
        WantTabs1->setChecked(editor_.WantTabs());
        WantReturns1->setChecked(editor_.WantReturns());
    });
    TagsPopup->addSeparator();

    DialogBoxes1 = TagsPopup->addMenu(QStringLiteral("Dialog Boxes"));
    Input1 = addItem(DialogBoxes1, QStringLiteral("&Input Field"), Qt::CTRL | Qt::Key_I, &EntryTagMenu::Input1Click);
    InputDateField1 = addItem(DialogBoxes1, QStringLiteral("Input &Date Field"), Qt::CTRL | Qt::Key_D,
                              &EntryTagMenu::InputDateField1Click);
    InputMessageTag1 = addItem(DialogBoxes1, QStringLiteral("&Message"), Qt::CTRL | Qt::Key_M,
                               &EntryTagMenu::InputMessageTag1Click);
    InputFile1 = addItem(DialogBoxes1, QStringLiteral("Input &File"), Qt::CTRL | Qt::Key_F, &EntryTagMenu::InputFile1Click);
    InputProgram1 = addItem(DialogBoxes1, QStringLiteral("&Tcl Script"), Qt::CTRL | Qt::Key_T,
                            &EntryTagMenu::InputProgram1Click);
    TagsPopup->addSeparator();
    Keystroke1 = addItem(TagsPopup, QStringLiteral("&Keystroke..."), Qt::CTRL | Qt::Key_K, &EntryTagMenu::Keystroke1Click);
    Pause1 = addItem(TagsPopup, QStringLiteral("&Pause..."), Qt::CTRL | Qt::Key_P, &EntryTagMenu::Pause1Click);
    TagsPopup->addSeparator();

    InsertVariable1 = TagsPopup->addMenu(QStringLiteral("Insert &Variable"));
    // Runs the same handler as Input Field, so it defines a variable through the input tag dialog.
    DefineNewVariable1 = addItem(InsertVariable1, QStringLiteral("Define New Variable"), QKeySequence(), &EntryTagMenu::Input1Click);
    InsertVariable1->addSeparator();
    DateTime1 = TagsPopup->addMenu(QStringLiteral("Date/Time"));
    // fillDateCaptions replaces "%s" in these four captions with the value the tag gives today.
    LongDate1 = addTagItem(DateTime1, QStringLiteral("&Long Date '%s'"), Qt::CTRL | Qt::ALT | Qt::Key_L, "LONGDATE");
    ShortDates1 = addTagItem(DateTime1, QStringLiteral("&Short Date '%s'"), Qt::CTRL | Qt::ALT | Qt::Key_S, "SHORTDATE");
    LongTime1 = addTagItem(DateTime1, QStringLiteral("L&ong Time '%s'"), Qt::CTRL | Qt::ALT | Qt::Key_O, "LONGTIME");
    ShortTimes1 = addTagItem(DateTime1, QStringLiteral("Short &Time '%s'"), Qt::CTRL | Qt::ALT | Qt::Key_T, "SHORTTIME");
    TagsPopup->addSeparator();
    Remark1 = addItem(TagsPopup, QStringLiteral("&Remark"), Qt::CTRL | Qt::Key_R, &EntryTagMenu::Remark1Click);
    DeleteLine1 = addTagItem(TagsPopup, QStringLiteral("D&elete Line"), Qt::CTRL | Qt::ALT | Qt::Key_R, "DELETELINE");
    NoSpace1 = addTagItem(TagsPopup, QStringLiteral("&NoSpace"), QKeySequence(), "NOSPACE");
    TagsPopup->addSeparator();
    Tab1 = addItem(TagsPopup, QStringLiteral("Tab"), Qt::CTRL | Qt::Key_Tab, &EntryTagMenu::Tab1Click);
    LeftBrace1 = addTagItem(TagsPopup, QStringLiteral("Left &Brace '{'"), Qt::CTRL | Qt::Key_B, "LEFTBRACE");
    RightBrace1 = addTagItem(TagsPopup, QStringLiteral("Right Br&ace '}'"), Qt::CTRL | Qt::ALT | Qt::Key_B, "RIGHTBRACE");

    connect(TagsPopup, &QMenu::aboutToShow, this, &EntryTagMenu::TagsPopupPopup);
    // Only the rebuilt variable items carry data. Define New Variable has none, so this lambda
    // skips it and its own connection handles it.
    connect(InsertVariable1, &QMenu::triggered, this, [this](QAction* item) {
        if (item->data().isValid()) InsertVariable1Click(item);
    });

    // Both input dialogs are made once and reused. Only Remark's text is cleared before each run,
    // so Pause offers the last number entered (at first "1").
    RemarkInp = new TInputDialog(&editor);
    RemarkInp->Caption = QStringLiteral("Enter Remark");
    RemarkInp->Prompt = QStringLiteral("Enter the remark or comment:");
    PauseInp = new TInputDialog(&editor);
    PauseInp->Prompt = QStringLiteral("Enter # of seconds to pause (max=10):");
    PauseInp->Text = QStringLiteral("1");

    // Without the host's tag dialogs, the five dialog items and Define New Variable are disabled;
    // runTagDialog also returns early in that case.
    const bool dialogs = editor.Host().tagDialogs() != nullptr;
    for (QAction* item : {Input1, InputDateField1, InputMessageTag1, InputFile1, InputProgram1, DefineNewVariable1})
        item->setEnabled(dialogs);
    fillDateCaptions();
    // The filter watches the text box's ShortcutOverride events; see eventFilter.
    editor.TextMemo->installEventFilter(this);
}

EntryTagMenu::~EntryTagMenu() = default;

// A null handler leaves the connection to the caller. An empty key sets no shortcut and keeps the
// item out of shortcutActions_.
QAction* EntryTagMenu::addItem(QMenu* menu, const QString& caption, const QKeySequence& key,
                               void (EntryTagMenu::*handler)()) {
    QAction* item = menu->addAction(caption);
    if (handler) connect(item, &QAction::triggered, this, handler);
    if (!key.isEmpty()) {
        item->setShortcut(key);
        // Only while the text box has the focus, and only once SetAvailable has added it there.
        item->setShortcutContext(Qt::WidgetShortcut);
        shortcutActions_.push_back(item);
    }
    return item;
}

QAction* EntryTagMenu::addTagItem(QMenu* menu, const QString& caption, const QKeySequence& key, const char* tag) {
    QAction* item = addItem(menu, caption, key, nullptr);
    // Inserts the bare tag name, such as "DELETELINE", through the editor.
    connect(item, &QAction::triggered, this, [this, tag] { editor_.InsertTag(tag); });
    return item;
}

// Because the replacement edits the caption itself, a second call would find no "%s" and change
// nothing.
void EntryTagMenu::fillDateCaptions() {
    const MacroTagContext context = editor_.Host().tagContext();
    const std::pair<QAction*, const char*> items[] = {
        {LongDate1, "{@LONGDATE}"}, {ShortDates1, "{@SHORTDATE}"}, {LongTime1, "{@LONGTIME}"}, {ShortTimes1, "{@SHORTTIME}"}};
    for (const auto& [item, tag] : items) {
        item->setText(item->text().replace(QStringLiteral("%s"), menuCaption(reviewText(tag, context))));
    }
}

void EntryTagMenu::SetAvailable(bool available) {
    // available_ also gates Popup and ClaimsKey, so while it is false neither the menu nor its
    // keys do anything.
    available_ = available;
    for (QAction* item : shortcutActions_) {
        if (available)
            editor_.TextMemo->addAction(item);
        else
            editor_.TextMemo->removeAction(item);
    }
}

void EntryTagMenu::Popup(const QPoint& globalPos) {
    if (available_) TagsPopup->popup(globalPos);
}

bool EntryTagMenu::ClaimsKey(QKeyCombination key) const {
    if (!available_) return false;
    const QKeySequence pressed(key);
    for (QAction* item : shortcutActions_) {
        if (item->isEnabled() && item->shortcut() == pressed) return true;
    }
    return false;
}

bool EntryTagMenu::eventFilter(QObject* watched, QEvent* event) {
    // A text box may claim some of these keys for its own editing (the X11 key scheme binds
    // Ctrl+D and Ctrl+K): keeping the override from it lets the menu's shortcut fire instead.
    if (event->type() == QEvent::ShortcutOverride) {
        // Ignoring the override and filtering it out keeps the text box from taking the key, so Qt
        // goes on to match it as a shortcut.
        auto* key = static_cast<QKeyEvent*>(event);
        if (ClaimsKey(key->keyCombination())) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EntryTagMenu::TagsPopupPopup() {
    // Gives the text box the focus, where insertions land and where the widget-context shortcuts
    // act.
    editor_.TextMemo->setFocus();
    const QList<QAction*> items = InsertVariable1->actions();
    // Deleting is done on a copy of the action list, so removing items does not disturb the loop.
    for (qsizetype i = kFixedVariableItems; i < items.size(); ++i) {
        InsertVariable1->removeAction(items[i]);
        delete items[i];
    }
    for (const std::string& caption : InputVariableCaptions(MemoText(editor_.TextMemo).text())) {
        QAction* item = InsertVariable1->addAction(menuCaption(fromCp1252(caption)));
        // The CP1252 caption bytes are stored as the item's data. InsertVariable1Click pastes
        // those bytes, not the display text with its doubled ampersands.
        item->setData(QByteArray::fromStdString(caption));
    }
}

void EntryTagMenu::InsertVariable1Click(QAction* item) {
    // As with every insertion from this menu, the undo buffer is emptied before the paste.
    editor_.EmptyUndoBuffer();
    editor_.PasteText(item->data().toByteArray().toStdString());
}

// Ask is a TagDialogs member that takes the editor as parent and returns an optional answer; Build
// turns the answer into text. An empty answer (the dialog was cancelled) inserts nothing.
template <typename Answer, typename Ask, typename Build>
void EntryTagMenu::runTagDialog(Ask ask, Build build) {
    TagDialogs* dialogs = editor_.Host().tagDialogs();
    if (!dialogs) return;
    std::optional<Answer> answer;
    {
        TimerPause pause(editor_.Timer1);
        answer = (dialogs->*ask)(&editor_);
    }
    if (!answer) return;
    editor_.EmptyUndoBuffer();
    editor_.PasteText(build(*answer));
}

void EntryTagMenu::Input1Click() {
    runTagDialog<InputTagAnswer>(&TagDialogs::AskInputTag, [](const InputTagAnswer& a) { return InputTagText(a); });
}

void EntryTagMenu::InputDateField1Click() {
    runTagDialog<InputDateTagAnswer>(&TagDialogs::AskInputDateTag,
                                     [](const InputDateTagAnswer& a) { return InputDateTagText(a); });
}

void EntryTagMenu::InputMessageTag1Click() {
    runTagDialog<std::string>(&TagDialogs::AskInputMsgTag, [](const std::string& a) { return InputMsgTagText(a); });
}

void EntryTagMenu::InputFile1Click() {
    runTagDialog<InputFileTagAnswer>(&TagDialogs::AskInputFileTag,
                                     [](const InputFileTagAnswer& a) { return InputFileTagText(a); });
}

void EntryTagMenu::InputProgram1Click() {
    runTagDialog<std::string>(&TagDialogs::AskInputTclTag,
                              [](const std::string& a) { return InputTclTagText(a, true); });
}

void EntryTagMenu::Keystroke1Click() {
    TShortCut key = 0;
    // Nothing is inserted if the dialog is cancelled, no key is chosen, or the key has no name.
    if (!ExecuteShortcutDialog(key, editor_.Help()) || key == 0) return;
    const std::string name = ShortcutToKeyName(key);
    if (!name.empty()) editor_.InsertTag("KEY " + name);
}

void EntryTagMenu::Pause1Click() {
    // The tag is "PAUSE " followed by the entered text, converted to CP1252.
    if (PauseInp->Execute()) editor_.InsertTag("PAUSE " + toCp1252(PauseInp->Text));
}

void EntryTagMenu::Remark1Click() {
    // Cleared so that the previous remark is not offered again.
    RemarkInp->Text.clear();
    if (RemarkInp->Execute()) editor_.InsertTag("REM " + toCp1252(RemarkInp->Text));
}

void EntryTagMenu::Tab1Click() {
    editor_.EmptyUndoBuffer();
    // Pasted as a literal tab character, not as a tag.
    editor_.PasteText("\t");
}

} // namespace tv
