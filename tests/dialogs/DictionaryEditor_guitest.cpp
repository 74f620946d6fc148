/*
 * Drives the dictionary entry editor in two ways: through the fixture's edit helper, which runs it
 * modally and hands the shown dialog to a lambda, or through openEditor, which gives a non-modal
 * copy. Each test changes boxes by code, key events or button clicks. It then checks the widgets
 * and what the editor wrote back into the TDictionaryItem. Message boxes are answered in advance
 * with boxes.answer, in the order they will appear, and boxes.requests records what each one
 * asked. Settings live in the fixture's own ini file, so a test that writes them first sees them
 * read when the editor opens, and can read them back after it closes.
 */
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "dialogs/EntryTagMenu.h"
#include "platform/FakeSpellChecker.h"
#include "platform/InstalledService.h"
#include "store/ui/SpellCheckConfig.h"
#include "store/ui/TShortcutDlg.h"
#include "store/ui/TSpellCheckForm.h"
#include "tests/dialogs/EditorFixture.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/WindowLayout.h"

namespace tv::test {
namespace {

using namespace editmode;

// The fixture supplies the settings file, the scripted message boxes and the fake host; these
// tests need nothing more.
class DictionaryEditorTest : public EditorFixture {};

TEST_F(DictionaryEditorTest, TheModeDecidesWhatCanChangeAndWhatOkCopiesBack) {
    // One row per mode: which boxes accept edits, whether the tag controls show, and whether OK is
    // enabled before any change.
    struct Case {
        TEntryEditMode mode;
        bool keyword, description, text, shortcut;   // editable, and so copied back after OK
        bool tags;                                    // {Tags} and Record
        bool okAtStart;
    };
    // Mode 0 leaves everything read-only and OK off, so the dialog can only be closed and edit
    // returns false. OkEnabled differs from All only in OK starting enabled. Keyword | Description
    // also hides the button panel and spell check, because its text is read-only.
    const Case cases[] = {
        {0, false, false, false, false, false, false},
        {All, true, true, true, true, true, false},
        {All | OkEnabled, true, true, true, true, true, true},
        {Keyword | Description, true, true, false, false, false, false},
        {All | NoTags, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        const bool description = c.description;
        // Tags each failure with the numeric mode so the failing row can be told apart.
        SCOPED_TRACE(int(c.mode));
        // A fresh item for each row, so a write-back in one row cannot leak into the next.
        TDictionaryItem item = entry("old", "Old description", "Old text", 0x4074);
        // Only mode 0 skips the change-and-OK step below.
        const bool changed = c.mode != 0;
        const bool result = edit(item, c.mode, [&](TDictionaryEditDlg& dlg) {
            EXPECT_EQ(dlg.KeywordEdit->isReadOnly(), !c.keyword);
            EXPECT_EQ(dlg.DescEdit->isReadOnly(), !description);
            EXPECT_EQ(dlg.TextMemo->isReadOnly(), !c.text);
            EXPECT_EQ(dlg.ShortcutBtn->isEnabled(), c.shortcut);
            // The keyword tooltip is present exactly when the keyword can be edited.
            EXPECT_EQ(dlg.KeywordEdit->toolTip().isEmpty(), !c.keyword);
            EXPECT_EQ(dlg.ButtonPnl->isVisible(), c.text);
            EXPECT_EQ(dlg.SpellCheckBtn->isVisible(), c.text);
            EXPECT_EQ(dlg.TagsBtn->isVisible(), c.tags);
            EXPECT_EQ(dlg.RecordBtn->isVisible(), c.tags);
            EXPECT_EQ(dlg.TagsAvailable(), c.tags);
            EXPECT_EQ(dlg.OKBtn->isEnabled(), c.okAtStart);
            // The stored shortcut is shown as text in every mode, whether or not it may change;
            // the test expects 0x4074 to read Ctrl+F5.
            EXPECT_EQ(dlg.ShortcutEdit->text(), "Ctrl+F5");
            if (!changed) {
                // With nothing editable OK stays disabled, so the window is closed directly and
                // the edit reports false.
                closeWindow(&dlg);
                return;
            }
            // Every box changed by code; OK takes only what the mode allows.
            MemoText(dlg.KeywordEdit).setText("new");
            MemoText(dlg.DescEdit).setText("New description");
            // The text uses CRLF line breaks, and the item is expected to keep them exactly as
            // given.
            MemoText(dlg.TextMemo).setText("New\r\ntext");
            // SetShortcut changes the key from code without opening the shortcut dialog.
            dlg.SetShortcut(0x4075);
            EXPECT_TRUE(dlg.OKBtn->isEnabled());
            dlg.OKBtn->click();
        });
        EXPECT_EQ(result, changed);
        // A field is copied back only when the row both changed it and the mode made it editable.
        // For example, Keyword | Description keeps "Old text" and 0x4074.
        EXPECT_EQ(item.GetKeyword(), changed && c.keyword ? "new" : "old");
        EXPECT_EQ(item.GetDescription(), changed && description ? "New description" : "Old description");
        EXPECT_EQ(item.GetText(), changed && c.text ? "New\r\ntext" : "Old text");
        EXPECT_EQ(item.GetShortCut(), changed && c.shortcut ? 0x4075 : 0x4074);
    }
}

// OK starts disabled in All mode and turns on with the first edit, even a shortcut pick that
// returns the same key.
TEST_F(DictionaryEditorTest, OkEnablesWithTheFirstChangeOrAShortcutPicked) {
    TDictionaryItem item = entry("abc", "", "text", 0x0074);
    const bool result = edit(item, All, [&](TDictionaryEditDlg& dlg) {
        EXPECT_FALSE(dlg.OKBtn->isEnabled());
        // Registered before the click, because ShortcutBtnClick opens the shortcut dialog modally
        // and would block until something closes it.
        whenModalShows("Select Shortcut Key", [](QWidget* w) { qobject_cast<TShortcutDlg*>(w)->OKBtn->click(); });
        dlg.ShortcutBtnClick();   // the same key again
        EXPECT_TRUE(dlg.OKBtn->isEnabled());
        // Disabling OK by hand shows that the later description edit enables it again, rather than
        // OK merely staying on.
        dlg.OKBtn->setEnabled(false);
        dlg.DescEdit->insert("d");
        EXPECT_TRUE(dlg.OKBtn->isEnabled());
        dlg.OKBtn->click();
    }, "Add");
    EXPECT_TRUE(result);
    EXPECT_EQ(item.GetDescription(), "d");
    // Picking the same key leaves the stored shortcut as it was.
    EXPECT_EQ(item.GetShortCut(), 0x0074);
}

TEST_F(DictionaryEditorTest, OkTrimsAndLowerCasesTheKeywordAndRefusesAnEmptyOne) {
    TDictionaryItem item = entry("", "", "");
    // The single mrOk answers the error box raised by the first, blank OK.
    boxes.answer(mrOk);
    const bool result = edit(item, All, [&](TDictionaryEditDlg& dlg) {
        dlg.KeywordEdit->insert("   ");
        // A keyword of only spaces trims to empty: the error shows, the dialog stays open and
        // focus returns to the keyword box.
        dlg.OKBtn->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dlg.KeywordEdit);
        // Upper case is lowered as it goes in, the non-ASCII Ä included; the surrounding spaces
        // stay until OK trims them.
        dlg.KeywordEdit->insert(QString::fromUtf8(" ABC\xC3\x84 "));
        EXPECT_EQ(dlg.KeywordEdit->text(), QString::fromUtf8(" abc\xC3\xA4 "));   // typed letters show in lower case
        dlg.OKBtn->click();
        EXPECT_EQ(dlg.KeywordEdit->text(), QString::fromUtf8("abc\xC3\xA4"));
    }, "Add");
    EXPECT_TRUE(result);
    // The item holds ä as the single byte 0xE4, not the two UTF-8 bytes the widget text used.
    EXPECT_EQ(item.GetKeyword(), "abc\xE4");
    // Only the blank OK raised a box; the second OK closed without asking.
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "Please enter a keyword");
    EXPECT_EQ(boxes.requests()[0].caption, "Tavelkorn");
    EXPECT_EQ(boxes.requests()[0].msgType, mtError);
}

// An OK with an unmatched '{' shows an error, selects that brace and keeps the editor open; a '}'
// without a '{' before it is not flagged.
TEST_F(DictionaryEditorTest, AnUnmatchedBraceIsSelectedAndKeepsTheEditorOpen) {
    const QString message = QStringLiteral(
        "The text contains a left brace '{'  without a matching right brace '}'.\n\nTip: Use the {@LEFTBRACE} and "
        "{@RIGHTBRACE} tags if you need to insert unbalanced braces in the text.");
    // "a}b {x}\r\n" is 9 bytes, so the lone '{' of "{@KEY" sits at byte 9.
    TDictionaryItem item = entry("k", "", "a}b {x}\r\n{@KEY Enter");
    boxes.answer(mrOk);
    bool result = edit(item, All | OkEnabled, [&](TDictionaryEditDlg& dlg) {
        dlg.OKBtn->click();
        EXPECT_TRUE(dlg.isVisible());
        const MemoText memo(dlg.TextMemo);
        // MemoText counts the CRLF as two bytes, so the start is 9.
        EXPECT_EQ(memo.selectionStart(), 9u);
        EXPECT_EQ(memo.selectionLength(), 1u);
        EXPECT_EQ(dlg.TextMemo->textCursor().selectedText(), "{");
        EXPECT_EQ(QApplication::focusWidget(), dlg.TextMemo);
        // Replacing the selected '{' with "}{" leaves a new '{', which the '}' appended at the end
        // then closes, so the second OK passes.
        dlg.TextMemo->textCursor().insertText("}{");   // closes it and opens another
        dlg.TextMemo->moveCursor(QTextCursor::End);
        dlg.TextMemo->insertPlainText("}");
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(item.GetText(), "a}b {x}\r\n}{@KEY Enter}");
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, message);
    EXPECT_EQ(boxes.requests()[0].caption, "Tavelkorn: Unbalanced Brace");
    EXPECT_EQ(boxes.requests()[0].msgType, mtError);

    // Without tag insertion the check does not run.
    TDictionaryItem untagged = entry("k", "", "{@KEY Enter");
    // With NoTags the same unclosed '{' is accepted, and no second box is asked for.
    result = edit(untagged, All | NoTags | OkEnabled, [](TDictionaryEditDlg& dlg) { dlg.OKBtn->click(); });
    EXPECT_TRUE(result);
    EXPECT_EQ(boxes.requests().size(), 1u);
}

// Closing with a changed text asks for confirmation: No keeps the editor open with all its edits,
// and Yes closes it as cancelled.
TEST_F(DictionaryEditorTest, LeavingAChangedTextAsksFirstWhicheverWayTheEditorCloses) {
    struct Closer {
        const char* name;
        std::function<void(TDictionaryEditDlg&)> close;
    };
    const Closer closers[] = {
        {"Cancel", [](TDictionaryEditDlg& dlg) { dlg.CancelBtn->click(); }},
        {"Escape in the text box",
         [](TDictionaryEditDlg& dlg) {
             pressKey(dlg.TextMemo, Qt::Key_Escape);
             // Escape posts its click rather than sending it, so events are processed before the
             // dialog is checked.
             QApplication::processEvents();   // the posted click
         }},
        {"close box", [](TDictionaryEditDlg& dlg) { dlg.close(); }},
    };
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.name);
        TDictionaryItem item = entry("k", "", "text");
        // Recorded boxes accumulate across the loop, so each pass counts from where the previous
        // one left off.
        const size_t first = boxes.requests().size();
        // Queued in order: No for the first close, Yes for the second.
        boxes.answer(mrNo).answer(mrYes);
        const bool result = edit(item, All, [&](TDictionaryEditDlg& dlg) {
            dlg.KeywordEdit->insert("w");
            dlg.TextMemo->moveCursor(QTextCursor::End);
            pressKey(dlg.TextMemo, Qt::Key_X, Qt::NoModifier, "x");
            closer.close(dlg);
            EXPECT_TRUE(dlg.isVisible());   // No keeps every change
            EXPECT_EQ(memoText(dlg.TextMemo), "textx");
            EXPECT_EQ(dlg.KeywordEdit->text(), "kw");
            closer.close(dlg);
        });
        EXPECT_FALSE(result);
        EXPECT_EQ(item.GetText(), "text");
        // Exactly two questions per closer; the first is checked in detail.
        ASSERT_EQ(boxes.requests().size(), first + 2);
        const DialogRequest& asked = boxes.requests()[first];
        EXPECT_EQ(asked.text, "Abandon changes.     \nAre you sure?");
        EXPECT_EQ(asked.caption, "Tavelkorn");
        EXPECT_EQ(asked.msgType, mtConfirmation);
        EXPECT_EQ(asked.defaultButton, mbNo);
        EXPECT_EQ(asked.buttons, TMsgDlgButtons({mbYes, mbNo}));
    }
    const size_t asked = boxes.requests().size();

    // The keyword, the description or the shortcut alone: no question.
    TDictionaryItem item = entry("k", "", "text");
    // Changes that leave the text alone close without asking, and nothing is written back.
    const bool result = edit(item, All, [](TDictionaryEditDlg& dlg) {
        dlg.KeywordEdit->insert("w");
        dlg.DescEdit->insert("d");
        dlg.SetShortcut(0x0075);
        dlg.CancelBtn->click();
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(item.GetKeyword(), "k");
    EXPECT_EQ(boxes.requests().size(), asked);
}

// Values loaded by code may exceed the typing limits, 40 and 100 characters here; an OK without
// edits must keep them whole.
TEST_F(DictionaryEditorTest, OverlongKeywordAndDescriptionSurviveAnUntouchedOk) {
    const std::string keyword(40, 'k');
    const std::string description(100, 'd');
    TDictionaryItem item = entry(keyword, description, "text");
    const bool result = edit(item, All | OkEnabled, [&](TDictionaryEditDlg& dlg) {
        EXPECT_EQ(dlg.KeywordEdit->text().size(), 40);
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(item.GetKeyword(), keyword);
    EXPECT_EQ(item.GetDescription(), description);
}

TEST_F(DictionaryEditorTest, TypingAndPastingStopAtTheLimits) {
    // The loaded text is kTextLimit-3 letters plus CRLF, kTextLimit-1 bytes in all, leaving one
    // byte of room.
    auto dlg = openEditor(entry("", "", std::string(TDictionaryEditDlg::kTextLimit - 3, 'a') + "\r\n"), All);
    EXPECT_EQ(memoText(dlg->TextMemo).size(), TDictionaryEditDlg::kTextLimit - 1);   // set by code: never cut
    dlg->TextMemo->moveCursor(QTextCursor::End);
    // Return would add a two-byte CRLF, so it is refused; "b" fits exactly, and "c" is then
    // refused.
    pressKey(dlg->TextMemo, Qt::Key_Return);   // a line break is two bytes: no room
    pressKey(dlg->TextMemo, Qt::Key_B, Qt::NoModifier, "b");
    pressKey(dlg->TextMemo, Qt::Key_C, Qt::NoModifier, "c");
    EXPECT_EQ(memoText(dlg->TextMemo).substr(TDictionaryEditDlg::kTextLimit - 3), "\r\nb");
    // Selects the "b" so the paste may replace its one byte; of "xyz", only "x" fits.
    dlg->TextMemo->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    QGuiApplication::clipboard()->setText("xyz");
    dlg->TextMemo->paste();   // replaces the selection with as much as fits
    EXPECT_EQ(memoText(dlg->TextMemo).substr(TDictionaryEditDlg::kTextLimit - 3), "\r\nx");

    // Inserted text is cut to the limits, unlike text set by code.
    dlg->KeywordEdit->insert(QString(40, 'k'));
    EXPECT_EQ(dlg->KeywordEdit->text().size(), TDictionaryEditDlg::kKeywordLimit);
    dlg->DescEdit->insert(QString(100, 'd'));
    EXPECT_EQ(dlg->DescEdit->text().size(), TDictionaryEditDlg::kDescriptionLimit);
}

TEST_F(DictionaryEditorTest, LineLabelAndWordWrap) {
    auto dlg = openEditor(entry("k", "", ""), All);
    // Word wrap is on by default; the label then shows the wrap state instead of a line count, and
    // there is no horizontal scroll bar.
    EXPECT_TRUE(dlg->GetWordWrap());
    EXPECT_EQ(dlg->LinesLbl->text(), "Word Wrap Enabled");
    EXPECT_EQ(dlg->TextMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    dlg->WordWrapChkClick();
    EXPECT_FALSE(dlg->GetWordWrap());
    EXPECT_EQ(dlg->TextMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(dlg->LinesLbl->text(), "1 line");
    std::string twelve;
    // Eleven lines, each ending in CRLF, count as twelve, the empty line after the last break
    // included.
    for (int i = 0; i < 11; ++i) twelve += "line\r\n";
    MemoText(dlg->TextMemo).setText(twelve);
    EXPECT_EQ(dlg->LinesLbl->text(), "12 lines");
}

TEST_F(DictionaryEditorTest, OptionsComeFromTheSettingsAndGoBackAfterCancel) {
    {
        // Scoped so the file is written and closed before the editor reads it.
        IniFile file(ini());
        file.writeBool("DictEdit", "WordWrap", false);
        file.writeBool("DictEdit", "DescTabStop", false);
    }
    TDictionaryItem item = entry("k", "", "text");
    const bool result = edit(item, All, [](TDictionaryEditDlg& dlg) {
        EXPECT_FALSE(dlg.GetWordWrap());
        // WantTabs and WantReturns were not written, so these are their defaults.
        EXPECT_FALSE(dlg.WantTabs());
        EXPECT_TRUE(dlg.WantReturns());
        // With DescTabStop false the description is reached by a click only, not by Tab.
        EXPECT_EQ(dlg.DescEdit->focusPolicy(), Qt::ClickFocus);
        // The same context, 19, is what the host is asked for in the help test.
        EXPECT_EQ(dlg.property("helpContext").toInt(), 19);
        EXPECT_GE(dlg.width(), TDictionaryEditDlg::kMinWidth);
        dlg.WantTabsChkClick();
        dlg.WantReturnsChkClick();
        // The test opens the options menu with a mouse release, not a press, on the label.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(dlg.OptionsLbl, &release);   // the label opens the menu
        EXPECT_TRUE(dlg.TextToTypePopupMenu->isVisible());
        // The options are toggled through the dialog's handlers, then read from the menu's check
        // marks as it opens.
        EXPECT_TRUE(dlg.WantTabsChk->isChecked());   // the check marks follow the text box
        EXPECT_FALSE(dlg.WantReturnsChk->isChecked());
        EXPECT_FALSE(dlg.WordWrapChk->isChecked());
        dlg.TextToTypePopupMenu->hide();
        dlg.CancelBtn->click();
    });
    // Cancel discards the entry, but the options and the width are still saved.
    EXPECT_FALSE(result);
    IniFile file(ini());
    EXPECT_FALSE(file.readBool("DictEdit", "WordWrap", true));
    EXPECT_TRUE(file.readBool("DictEdit", "WantTabs", false));
    EXPECT_FALSE(file.readBool("DictEdit", "WantReturns", true));
    EXPECT_FALSE(file.readBool("DictEdit", "DescTabStop", true));
    EXPECT_NE(file.readString("DictEdit", "Width", ""), "");
}

TEST_F(DictionaryEditorTest, TheDescriptionMenuActsOnTheDescriptionBox) {
    auto dlg = openEditor(entry("k", "abc", ""), All);
    // Pops the menu up and down so its items refresh, then encodes each item as '-' disabled, '+'
    // enabled, or 'X' enabled and checked, in the order listed.
    auto enabled = [&] {
        dlg->DescriptionPopupMenu->popup(QPoint(0, 0));
        dlg->DescriptionPopupMenu->hide();
        std::string states;
        for (QAction* item : {dlg->DescEditUndo, dlg->DescEditCut, dlg->DescEditCopy, dlg->DescEditPaste,
                              dlg->DescEditDelete, dlg->DescEditSelectAll, dlg->DescEditEnableTabStop})
            states += item->isEnabled() ? (item->isChecked() ? 'X' : '+') : '-';
        return states;
    };
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(enabled(), "-----+X");   // nothing selected, nothing to paste, a tab stop
    dlg->DescEdit->selectAll();
    QGuiApplication::clipboard()->setText("pasted");
    // With everything selected, cut, copy, paste and delete are on, and Select All is off since
    // there is nothing more to select; there is no undo yet.
    EXPECT_EQ(enabled(), "-++++-X");
    dlg->DescEditDelete->trigger();
    EXPECT_EQ(dlg->DescEdit->text(), "");
    // Delete leaves an undo step, and paste stays on because the clipboard still holds text.
    EXPECT_EQ(enabled(), "+--+--X");   // an empty box offers no Select All
    // Unchecking the tab stop switches the box to click focus, the same state the DescTabStop
    // setting gives.
    dlg->DescEditEnableTabStop->trigger();
    EXPECT_EQ(dlg->DescEdit->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(enabled(), "+--+--+");
}

TEST_F(DictionaryEditorTest, EnterClicksOkWhenTheTextBoxTakesNoReturns) {
    {
        IniFile file(ini());
        file.writeBool("DictEdit", "WantReturns", false);
    }
    TDictionaryItem item = entry("k", "", "ab");
    const bool result = edit(item, All, [](TDictionaryEditDlg& dlg) {
        pressKey(dlg.TextMemo, Qt::Key_Return);   // OK is disabled: nothing happens
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(memoText(dlg.TextMemo), "ab");
        // Any change enables OK, so the next Return closes the editor as accepted.
        dlg.DescEdit->insert("d");
        pressKey(dlg.TextMemo, Qt::Key_Return);
    });
    EXPECT_TRUE(result);
    // Return only clicked OK; no line break entered the text.
    EXPECT_EQ(item.GetText(), "ab");
}

TEST_F(DictionaryEditorTest, SuggestionsGoOffWhileTheEditorIsOpen) {
    // The host's suggestions are switched off when the editor opens and back on when it closes,
    // but only when they were on; otherwise they are left untouched.
    for (const bool active : {true, false}) {
        host.suggestionsActive = active;
        host.suggestionSwitches.clear();
        TDictionaryItem item = entry("k", "", "");
        std::vector<bool> duringEdit;
        edit(item, All, [&](TDictionaryEditDlg& dlg) {
            // Copied inside the action to capture the switches while the editor is still open.
            duringEdit = host.suggestionSwitches;
            dlg.CancelBtn->click();
        });
        EXPECT_EQ(duringEdit, active ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(host.suggestionSwitches, active ? (std::vector<bool>{false, true}) : std::vector<bool>{});
    }
}

TEST_F(DictionaryEditorTest, ASpellCheckStopsWhenTheEditorCloses) {
    const std::string config = SpellCheckConfigFileName();
    // Points the spell-check configuration at the temp dir; the old name is restored at the end.
    SetSpellCheckConfigFileName(dir_.file("tv7spell.cfg"));
    // The fake knows only "cat", so "teh" stays pending and the check keeps running.
    FakeSpellChecker checker{{"cat"}};
    InstalledService<SpellChecker> installed(checker);
    TDictionaryItem item = entry("k", "", "teh cat");
    edit(item, All, [](TDictionaryEditDlg& dlg) {
        dlg.SpellCheckBtnClick();
        ASSERT_NE(dlg.SpellCheckForm(), nullptr);
        QPointer<TSpellCheckForm> first = dlg.SpellCheckForm();
        dlg.SpellCheckBtnClick();   // a new press replaces the window of the last
        // The earlier form is deleted, which the QPointer shows by going null.
        EXPECT_TRUE(first.isNull());
        ASSERT_NE(dlg.SpellCheckForm(), nullptr);
        EXPECT_TRUE(dlg.SpellCheckForm()->IsChecking());
        dlg.CancelBtn->click();
        // The form outlives Cancel but is no longer checking.
        EXPECT_FALSE(dlg.SpellCheckForm()->IsChecking());
    });
    SetSpellCheckConfigFileName(config);
}

// The editor's context, then its shortcut dialog's, both through the host's help.
TEST_F(DictionaryEditorTest, HelpAndF1AskTheHostForTheEditorsAndTheShortcutDialogsContexts) {
    TDictionaryItem item = entry("k", "", "text", 0x4074);
    edit(item, All, [](TDictionaryEditDlg& dlg) {
        dlg.TextMemo->setFocus();
        // The Help button and F1 each ask once for the editor's context.
        PressHelpAndF1(dlg, dlg.HelpBtn);
        // Registered before the click, because the shortcut dialog runs modally.
        whenModalShows("Select Shortcut Key", [](QWidget* keys) {
            PressHelpAndF1(*keys, qobject_cast<TShortcutDlg*>(keys)->HelpBtn);
            closeWindow(keys);
        });
        dlg.ShortcutBtn->click();
        dlg.CancelBtn->click();
    });
    // Two requests per window: 19 for the editor, 20 for the shortcut dialog.
    EXPECT_EQ(host.helpContexts, (std::vector<int>{19, 19, 20, 20}));
}

TEST_F(DictionaryEditorTest, EveryCaptionIsWholeAtTheSmallestSize) {
    TDictionaryItem item = entry("k", "d", "text", 0x4074);
    // Faults found at the default size, then at the minimum size.
    std::vector<std::string> cut[2];
    edit(item, All, [&](TDictionaryEditDlg& dlg) {
        cut[0] = test::LayoutFaults(dlg, "entry-editor");
        // processEvents lets the layout apply the resize before it is measured.
        dlg.resize(dlg.minimumSize());
        QApplication::processEvents();
        cut[1] = test::LayoutFaults(dlg, "entry-editor-smallest");
        dlg.CancelBtn->click();
    });
    EXPECT_EQ(cut[0], std::vector<std::string>{});
    EXPECT_EQ(cut[1], std::vector<std::string>{}) << "at the smallest size";
}

} // namespace
} // namespace tv::test
