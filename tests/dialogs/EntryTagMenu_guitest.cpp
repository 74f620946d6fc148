/*
 * Exercises the entry editor's tag menu, where each item or shortcut inserts a tag at the caret or
 * over the selection. Some items go through dialogs that the fake host answers from a script. The
 * fixture wires FakeTagDialogs and FakeKeystrokeRecorder into the host, and openWith points them
 * at the opened editor's Timer1 and window. This lets the fakes record whether the timer ran and
 * whether the editor was visible during each call. Tests check the inserted text, the undo step,
 * the byte limit with its beep, and which items stand disabled when the host lacks dialogs or a
 * recorder.
 */
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include "dialogs/EntryTagMenu.h"
#include "platform/FakeDesktop.h"
#include "platform/SimWorld.h"
#include "platform/InstalledService.h"
#include "store/ui/TNextKeyDlg.h"
#include "store/ui/TShortcutDlg.h"
#include "tests/dialogs/EditorFixture.h"
#include "tests/support/FakeKeystrokeRecorder.h"
#include "tests/support/FakeTagDialogs.h"

namespace tv::test {
namespace {

using namespace editmode;

class EntryTagMenuTest : public EditorFixture {
protected:
    // Both fakes are handed to the host before any editor is made, so tests can set their answers
    // before openWith.
    EntryTagMenuTest() {
        host.dialogs = &dialogs;
        host.keystrokeRecorder = &recorder;
    }

    // Opens a non-modal editor on the text and points the fakes at it; the watched state must be
    // set anew for each editor.
    std::unique_ptr<TDictionaryEditDlg> openWith(const std::string& text, TEntryEditMode mode = All) {
        auto dlg = openEditor(entry("k", "", text), mode);
        dialogs.watchedTimer = dlg->Timer1;
        recorder.watched = dlg.get();
        return dlg;
    }

    FakeTagDialogs dialogs;
    FakeKeystrokeRecorder recorder;
};


TEST_F(EntryTagMenuTest, AnInsertionReplacesTheSelectionAsOneUndoStepAndLeavesTheClipboardAlone) {
    // The clipboard gets both an image and text, so the test can tell whether an insertion passed
    // through the clipboard and replaced them.
    auto* clipboardData = new QMimeData;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    clipboardData->setImageData(image);
    clipboardData->setText("theirs");
    QGuiApplication::clipboard()->setMimeData(clipboardData);

    auto dlg = openWith("say hello world");
    EXPECT_FALSE(dlg->OKBtn->isEnabled());
    dlg->TextMemo->insertPlainText("!");   // typed before: stays when the insertion is undone
    // After the "!", offsets 11 to 16 cover "world".
    MemoText(dlg->TextMemo).setSelection(11, 5);
    dlg->TagMenu().LongDate1->trigger();
    EXPECT_EQ(memoText(dlg->TextMemo), "!say hello {@LONGDATE}");
    // An insertion counts as a change and enables OK.
    EXPECT_TRUE(dlg->OKBtn->isEnabled());
    EXPECT_TRUE(dlg->TextMemo->document()->isModified());
    // One undo removes the tag and brings "world" back, with nothing left to undo after it.
    dlg->TextMemo->undo();
    EXPECT_EQ(memoText(dlg->TextMemo), "!say hello world");
    EXPECT_FALSE(dlg->TextMemo->document()->isUndoAvailable());

    const QMimeData* after = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->hasImage());
    EXPECT_EQ(after->text(), "theirs");
}

TEST_F(EntryTagMenuTest, SimpleItemsInsertTheirTagsAtTheCaret) {
    auto dlg = openWith("");
    EntryTagMenu& menu = dlg->TagMenu();
    // Each pair is a menu item and the exact text it inserts; Tab inserts a real tab character.
    const std::pair<QAction*, std::string> items[] = {
        {menu.LongDate1, "{@LONGDATE}"},     {menu.ShortDates1, "{@SHORTDATE}"}, {menu.LongTime1, "{@LONGTIME}"},
        {menu.ShortTimes1, "{@SHORTTIME}"},  {menu.DeleteLine1, "{@DELETELINE}"}, {menu.NoSpace1, "{@NOSPACE}"},
        {menu.LeftBrace1, "{@LEFTBRACE}"},   {menu.RightBrace1, "{@RIGHTBRACE}"}, {menu.Tab1, "\t"},
    };
    for (const auto& [item, inserted] : items) {
        MemoText(dlg->TextMemo).setText("ab");
        // Caret between "a" and "b", with no selection.
        MemoText(dlg->TextMemo).setSelection(1, 0);
        item->trigger();
        EXPECT_EQ(memoText(dlg->TextMemo), "a" + inserted + "b") << item->text().toStdString();
    }
}

TEST_F(EntryTagMenuTest, DateCaptionsShowWhatTheTagsGiveToday) {
    const char* zone = getenv("TZ");
    const std::string savedZone = zone ? zone : "";
    // TZ is forced to UTC so the zone name and hour in the time captions do not depend on the
    // machine; it is restored afterwards, or unset if it was unset.
    setenv("TZ", "UTC", 1);
    tzset();
    auto dlg = openWith("");
    EntryTagMenu& menu = dlg->TagMenu();
    EXPECT_EQ(menu.LongDate1->text(), "&Long Date 'Tuesday, January 2, 2024'");
    EXPECT_EQ(menu.ShortDates1->text(), "&Short Date '1/2/24'");
    EXPECT_EQ(menu.LongTime1->text(), "L&ong Time '3:04:05 AM UTC'");
    EXPECT_EQ(menu.ShortTimes1->text(), "Short &Time '3:04 AM'");
    if (zone) setenv("TZ", savedZone.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST_F(EntryTagMenuTest, PauseKeepsItsLastTextAndRemarkStartsEmpty) {
    auto dlg = openWith("");
    EntryTagMenu& menu = dlg->TagMenu();
    // Answers in trigger order: mrOk alone keeps the prefilled text, a given text replaces it, and
    // mrCancel inserts nothing.
    boxes.answer(mrOk).answer(mrOk, "2.5").answer(mrCancel).answer(mrOk).answer(mrOk, "see below").answer(mrCancel);
    const std::string expected[] = {"{@PAUSE 1}", "{@PAUSE 2.5}", "", "{@REM}", "{@REM see below}", ""};
    QAction* items[] = {menu.Pause1, menu.Pause1, menu.Pause1, menu.Remark1, menu.Remark1, menu.Remark1};
    for (int i = 0; i < 6; ++i) {
        MemoText(dlg->TextMemo).setText("");
        items[i]->trigger();
        EXPECT_EQ(memoText(dlg->TextMemo), expected[i]) << i;
    }
    const auto& asked = boxes.requests();
    ASSERT_EQ(asked.size(), 6u);
    EXPECT_EQ(asked[0].prompt, "Enter # of seconds to pause (max=10):");
    EXPECT_EQ(asked[0].text, "1");
    // The third Pause prompt offers "2.5", the last accepted value, even though it is then
    // cancelled.
    EXPECT_EQ(asked[2].text, "2.5");
    EXPECT_EQ(asked[3].caption, "Enter Remark");
    EXPECT_EQ(asked[3].prompt, "Enter the remark or comment:");
    // The Remark prompt starts empty again after "see below" was accepted.
    EXPECT_EQ(asked[5].text, "");
}

TEST_F(EntryTagMenuTest, KeystrokeInsertsTheKeyChosenInTheShortcutDialog) {
    auto dlg = openWith("");
    // The shortcut dialog opens only after the Next Key dialog, so its hook is registered from
    // inside the first.
    whenModalShows("Next Key Typed", [](QWidget* w) {
        auto* next = qobject_cast<TNextKeyDlg*>(w);
        next->HookNextKey(0x4024, false);   // Ctrl+Home
        next->HookNextKey(0x4024, true);
        whenModalShows("Select Shortcut Key", [](QWidget* s) { qobject_cast<TShortcutDlg*>(s)->OKBtn->click(); });
    });
    dlg->TagMenu().Keystroke1->trigger();
    EXPECT_EQ(memoText(dlg->TextMemo), "{@KEY Ctrl+Home}");

    // Cancelling the key capture, then cancelling the shortcut dialog or accepting it with no key,
    // leaves the text as it was.
    for (const bool clearInstead : {false, true}) {
        whenModalShows("Next Key Typed", [clearInstead](QWidget* w) {
            qobject_cast<TNextKeyDlg*>(w)->CancelBtn->click();
            whenModalShows("Select Shortcut Key", [clearInstead](QWidget* s) {
                auto* shortcut = qobject_cast<TShortcutDlg*>(s);
                (clearInstead ? shortcut->OKBtn : shortcut->CancelBtn)->click();   // no key: OK gives none
            });
        });
        dlg->TagMenu().Keystroke1->trigger();
        EXPECT_EQ(memoText(dlg->TextMemo), "{@KEY Ctrl+Home}");
    }
}

TEST_F(EntryTagMenuTest, DialogItemsInsertTheBuiltTextWhileTheTimerStands) {
    // Scripted answers for each dialog; this InputTagAnswer yields only "{@INPUT(name)}".
    dialogs.inputTag = InputTagAnswer{"name", "", {}, false, true, true, ";"};
    dialogs.dateTag = InputDateTagAnswer{"when", "Date", true};
    dialogs.fileTag = InputFileTagAnswer{"f", "/tmp/a b"};
    dialogs.msgTag = "  Hello  ";
    dialogs.tclTag = " set x 1 ";
    auto dlg = openWith("");
    EntryTagMenu& menu = dlg->TagMenu();
    const std::pair<QAction*, std::string> items[] = {
        {menu.Input1, "{@INPUT(name)}"},
        {menu.DefineNewVariable1, "{@INPUT(name)}"},
        {menu.InputDateField1, "{@INPUTDATE(when) Date @LONG}"},
        {menu.InputFile1, "{@INPUTFILE(f) /tmp/a b}"},
        {menu.InputMessageTag1, "{@INPUTMSG Hello}"},
        {menu.InputProgram1, "{@INPUTTCL \r\n set x 1 }"},
    };
    for (const auto& [item, inserted] : items) {
        MemoText(dlg->TextMemo).setText("");
        item->trigger();
        // Input and DefineNewVariable give the same tag here; the message is trimmed, while the
        // Tcl script is kept as given after a CRLF.
        EXPECT_EQ(memoText(dlg->TextMemo), inserted) << item->text().toStdString();
        // Timer1 runs again after each dialog.
        EXPECT_TRUE(dlg->Timer1->isActive());
    }
    ASSERT_EQ(dialogs.calls.size(), 6u);
    for (const auto& call : dialogs.calls) {
        // Recorded by the fake at call time: the timer stood while each dialog was open, and the
        // editor owned each dialog.
        EXPECT_FALSE(call.timerRunning) << call.dialog;
        EXPECT_EQ(call.owner, dlg.get()) << call.dialog;
    }

    // Cancel inserts nothing, and the timer runs again.
    dialogs = FakeTagDialogs{};
    // The reset cleared the answers, so every dialog cancels, and the watched timer must be set
    // again.
    dialogs.watchedTimer = dlg->Timer1;
    MemoText(dlg->TextMemo).setText("x");
    for (QAction* item : {menu.Input1, menu.InputDateField1, menu.InputFile1, menu.InputMessageTag1, menu.InputProgram1})
        item->trigger();
    EXPECT_EQ(memoText(dlg->TextMemo), "x");
    // Five dialogs opened, and none inserted anything.
    EXPECT_EQ(dialogs.calls.size(), 5u);
    EXPECT_TRUE(dlg->Timer1->isActive());
}

// Every command keeps the text within its bytes: an insertion that does not fit is refused whole,
// with the memo's beep, and the text stays as it was; one that fits goes in.
TEST_F(EntryTagMenuTest, AnInsertionThatDoesNotFitIsRefusedWholeWithABeep) {
    SimWorld world;
    FakeDesktop desktop{world};
    InstalledService<Desktop> installedDesktop{desktop};
    dialogs.tclTag = "set x 1";
    recorder.text = "{@KEY Enter}";
    const std::string variableTag = "{@INPUT(n)}";
    // Two bytes short of the limit: "{n}" is one too many.
    const std::string full = variableTag + std::string(TDictionaryEditDlg::kTextLimit - 2 - variableTag.size(), 'a');
    // Each case inserts at the end of a text two bytes short of the limit; the tab is the only
    // one-byte insertion and the only one that fits.
    const struct {
        const char* what;
        std::function<void(TDictionaryEditDlg&)> insert;
        std::string added;   // empty: refused
    } cases[] = {
        {"a tag from the menu", [](TDictionaryEditDlg& d) { d.TagMenu().LongDate1->trigger(); }, ""},
        {"a tag by its shortcut",
         [](TDictionaryEditDlg& d) { pressKey(d.TextMemo, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier); }, ""},
        {"a Tcl script", [](TDictionaryEditDlg& d) { d.TagMenu().InputProgram1->trigger(); }, ""},
        {"recorded keys", [](TDictionaryEditDlg& d) { d.RecordBtn->click(); }, ""},
        {"a variable",
         [](TDictionaryEditDlg& d) {
             // Popup rebuilds the variable list from the text, so the entry for n exists at index
             // 2, after Define New Variable and the separator; the menu is hidden before
             // triggering.
             d.TagMenu().Popup(QPoint(10, 10));
             QAction* variable = d.TagMenu().InsertVariable1->actions().at(2);
             d.TagMenu().TagsPopup->hide();
             variable->trigger();
         },
         ""},
        {"a tab, which fits", [](TDictionaryEditDlg& d) { d.TagMenu().Tab1->trigger(); }, "\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.clearRecords();
        // A new editor for each case, so a refused insertion cannot affect the next case.
        auto dlg = openWith(full);
        dlg->TextMemo->moveCursor(QTextCursor::End);
        c.insert(*dlg);
        EXPECT_EQ(memoText(dlg->TextMemo), full + c.added);
        // A refusal is expected to beep once, recorded as {0} by the fake desktop; the tab does
        // not beep.
        EXPECT_EQ(desktop.beeps(), c.added.empty() ? std::vector<uint32_t>{0} : std::vector<uint32_t>{});
    }
}

TEST_F(EntryTagMenuTest, AnInputTagKeepsItsLineBreaksInTheEntry) {
    // Two choices and no flags, so the built tag spans several lines.
    dialogs.inputTag = InputTagAnswer{"colour", "Colour", {"red", "blue"}, false, false, false, ""};
    TDictionaryItem item = entry("k", "", "");
    const bool result = edit(item, All, [](TDictionaryEditDlg& dlg) {
        dlg.TagMenu().Input1->trigger();
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(result);
    // The CRLF breaks inside the tag reach the item unchanged.
    EXPECT_EQ(item.GetText(), "{@INPUT(colour) Colour @SINGLE\r\nred\r\nblue\r\n}");
}

TEST_F(EntryTagMenuTest, InsertVariableOffersTheVariablesOfTheTextWhenTheMenuOpens) {
    // INPUT and INPUTDATE declare variables by their names in parentheses; INPUTTCL has none, so
    // it adds no entry.
    auto dlg = openWith("{@INPUT(name) Your name} {@INPUTDATE(when) Date} {@INPUTTCL \r\nx}");
    EntryTagMenu& menu = dlg->TagMenu();
    auto variables = [&] {
        QStringList captions;
        const QList<QAction*> items = menu.InsertVariable1->actions();
        // Entries from index 2 onwards are variables; the first two are Define New Variable and a
        // separator.
        for (qsizetype i = 2; i < items.size(); ++i) captions << items[i]->text();
        return captions;
    };
    dlg->TagsBtnClick();
    EXPECT_TRUE(menu.TagsPopup->isVisible());
    EXPECT_EQ(menu.InsertVariable1->actions().at(0), menu.DefineNewVariable1);
    EXPECT_TRUE(menu.InsertVariable1->actions().at(1)->isSeparator());
    EXPECT_EQ(variables(), QStringList({"{name}", "{when}"}));
    menu.TagsPopup->hide();

    // Replacing the text and reopening the menu drops the old names, so only the new variable
    // appears.
    MemoText(dlg->TextMemo).setText("{@INPUTFILE(a&b)}");
    MemoText(dlg->TextMemo).setSelection(0, 0);
    menu.Popup(QPoint(10, 10));
    EXPECT_EQ(variables(), QStringList({"{a&&b}"}));   // rebuilt, not added to; "&" shown as itself
    // Inserts at the caret, position 0.
    menu.InsertVariable1->actions().at(2)->trigger();
    menu.TagsPopup->hide();
    EXPECT_EQ(memoText(dlg->TextMemo), "{a&b}{@INPUTFILE(a&b)}");
}

TEST_F(EntryTagMenuTest, ShortcutsWorkWhileTheTextBoxHasTheFocus) {
    dialogs.dateTag = InputDateTagAnswer{"d", "", false};
    auto dlg = openWith("");
    ASSERT_EQ(QApplication::focusWidget(), dlg->TextMemo);
    // Ctrl+B inserts the left-brace tag, and Ctrl+D the date input with the scripted name d.
    pressKey(dlg->TextMemo, Qt::Key_B, Qt::ControlModifier);
    pressKey(dlg->TextMemo, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(memoText(dlg->TextMemo), "{@LEFTBRACE}{@INPUTDATE(d)}");
    bool keystrokeAsked = false;
    whenModalShows("Next Key Typed", [&](QWidget* w) {
        keystrokeAsked = true;
        qobject_cast<TNextKeyDlg*>(w)->CancelBtn->click();
        whenModalShows("Select Shortcut Key", [](QWidget* s) { qobject_cast<TShortcutDlg*>(s)->CancelBtn->click(); });
    });
    // Ctrl+K opens the keystroke dialogs; both are cancelled, so nothing is added.
    pressKey(dlg->TextMemo, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(keystrokeAsked);
    EXPECT_EQ(memoText(dlg->TextMemo), "{@LEFTBRACE}{@INPUTDATE(d)}");

    // Not while another box has the focus.
    dlg->DescEdit->setFocus();
    pressKey(dlg->DescEdit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(memoText(dlg->TextMemo), "{@LEFTBRACE}{@INPUTDATE(d)}");
}

TEST_F(EntryTagMenuTest, WithoutTagInsertionNoShortcutWorks) {
    auto dlg = openWith("ab", All | NoTags);
    MemoText(dlg->TextMemo).setSelection(1, 0);
    // With NoTags, neither Ctrl+B nor Ctrl+Alt+T inserts anything, and the Tags button opens no
    // menu.
    pressKey(dlg->TextMemo, Qt::Key_B, Qt::ControlModifier);
    pressKey(dlg->TextMemo, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(memoText(dlg->TextMemo), "ab");
    dlg->TagsBtnClick();
    EXPECT_FALSE(dlg->TagMenu().TagsPopup->isVisible());
}

TEST_F(EntryTagMenuTest, WithoutTagDialogsTheirItemsStandDisabled) {
    // Without tag dialogs from the host, items that need a dialog are disabled and their shortcut,
    // here Ctrl+I, does nothing; plain tags still work.
    host.dialogs = nullptr;
    auto dlg = openWith("");
    EntryTagMenu& menu = dlg->TagMenu();
    for (QAction* item : {menu.Input1, menu.InputDateField1, menu.InputMessageTag1, menu.InputFile1, menu.InputProgram1,
                          menu.DefineNewVariable1})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_TRUE(menu.LongDate1->isEnabled());
    pressKey(dlg->TextMemo, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(memoText(dlg->TextMemo), "");
}

TEST_F(EntryTagMenuTest, RecordAppendsAtTheEndWhileTheEditorIsHidden) {
    recorder.text = "x";
    TDictionaryItem item = entry("k", "", "abcd");
    const bool result = edit(item, All, [&](TDictionaryEditDlg& dlg) {
        recorder.watched = &dlg;
        // The caret is at 2, yet the recording goes at the end.
        MemoText(dlg.TextMemo).setSelection(2, 0);
        dlg.RecordBtn->click();
        EXPECT_EQ(recorder.calls, 1);
        // The fake saw the editor hidden while it recorded; afterwards the editor is shown again
        // with Timer1 running.
        EXPECT_FALSE(recorder.watchedWasVisible);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.Timer1->isActive());
        EXPECT_EQ(memoText(dlg.TextMemo), "abcdx");
        EXPECT_TRUE(dlg.OKBtn->isEnabled());
        dlg.OKBtn->click();   // hidden and shown again, the modal run still ends as accepted
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(item.GetText(), "abcdx");

    recorder.text.clear();
    // An empty recording changes nothing: the text, the OK state and the modified flag stay, and
    // focus returns to the text box.
    auto dlg = openWith("abcd");
    dlg->RecordBtn->click();
    EXPECT_EQ(memoText(dlg->TextMemo), "abcd");
    EXPECT_FALSE(dlg->OKBtn->isEnabled());
    EXPECT_FALSE(dlg->TextMemo->document()->isModified());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->focusWidget(), dlg->TextMemo);
}

TEST_F(EntryTagMenuTest, AFailedRecordingStillBringsTheEditorBack) {
    recorder.fail = true;
    auto dlg = openWith("abcd");
    // The recorder's exception reaches the caller, and the editor is still shown again with its
    // timer running.
    EXPECT_THROW(dlg->RecordBtnClick(), std::runtime_error);
    EXPECT_FALSE(recorder.watchedWasVisible);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->Timer1->isActive());
    EXPECT_EQ(memoText(dlg->TextMemo), "abcd");
}

TEST_F(EntryTagMenuTest, TheMenuOpensRightOfTheTagsButtonAndOnARightClickInTheTextBox) {
    auto dlg = openWith("");
    QMenu* menu = dlg->TagMenu().TagsPopup;
    dlg->move(100, 100);
    QApplication::processEvents();
    dlg->TagsBtnClick();
    ASSERT_TRUE(menu->isVisible());
    // The menu opens 8 pixels right of the Tags button's right edge, level with its top.
    const QPoint right = dlg->TagsBtn->mapToGlobal(QPoint(dlg->TagsBtn->width() + 8, 0));
    EXPECT_EQ(menu->pos(), right);
    menu->hide();

    // A right click in the text box opens the menu at the click point.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 10), dlg->TextMemo->viewport()->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(dlg->TextMemo->viewport(), &click);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), dlg->TextMemo->viewport()->mapToGlobal(QPoint(20, 10)));
    menu->hide();
}

TEST_F(EntryTagMenuTest, WithoutARecorderRecordStandsDisabled) {
    // Without a recorder the button is disabled, and calling its handler directly leaves the
    // editor visible and never reaches the recorder.
    host.keystrokeRecorder = nullptr;
    auto dlg = openWith("abcd");
    EXPECT_FALSE(dlg->RecordBtn->isEnabled());
    dlg->RecordBtnClick();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(recorder.calls, 0);
}

} // namespace
} // namespace tv::test
