// The Text to Type box's menus and Show switch, and the Tcl Script command around the console.
#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <stdexcept>

#include "app/TEntryGrid.h"
#include "app/TextToTypeBox.h"
#include "app/TAssistantForm.h"
#include "app/TGrabBar.h"
#include "app/TMainMenu.h"
#include "tests/app/TypingFixture.h"

namespace tv::test {
namespace {

// Fixture for the Text to Type box tests, built on TypingTest so the form, clipboard and memo
// helpers are shared; its helpers below reach the box only through the form.
class TextBoxTest : public TypingTest {
protected:
    TextToTypeBox& box() { return form->TextBox(); }
    // The label's top in form coordinates: its y inside InputPnl plus the panel's own y. Every
    // grab-bar position in these tests is measured from this value.
    int labelTop() const { return form->InputPnl->y() + form->TextToTypeLbl->y(); }
    // Reads KeywordEdit through MemoText, so the check compares plain std::string values.
    std::string keywordBox() const { return MemoText(form->KeywordEdit).text(); }
    // The popup's items that are enabled, in menu order.
    std::vector<std::string> enabledItems() {
        // Runs the popup handler first so each item's enabled state is worked out from the current
        // box and clipboard, as it would be when the menu opens. Separators are skipped, so the
        // list holds only item captions in menu order.
        box().TexToTypPopupMenuPopup();
        std::vector<std::string> names;
        for (QAction* item : box().TexToTypPopupMenu->actions()) {
            if (!item->isSeparator() && item->isEnabled()) names.push_back(item->text().toStdString());
        }
        return names;
    }
};

// Restore Last is enabled in every case, Paste follows the clipboard, Select All needs text in the
// box, and the other items need a selection.
TEST_F(TextBoxTest, ThePopupEnablesWhatTheBoxAndTheClipboardAllow) {
    start();
    const std::vector<std::string> all = {"&Restore Last", "&Undo", "Cu&t", "&Copy", "&Paste", "&Delete",
                                          "Copy to &Keyword Box", "Select &All"};
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> enabled;
    };
    // The third and fourth cases differ in how the text arrives: text set from code enables only
    // Select All, while typed and selected text with a clipboard enables all eight items, Undo
    // included.
    const Case cases[] = {
        {"empty box, text on the clipboard", [&] { clipboard->setText("x"); }, {"&Restore Last", "&Paste"}},
        {"empty box, empty clipboard", [] {}, {"&Restore Last"}},
        {"text from code, nothing selected", [&] { form->Transfers().SetTextToType("abc"); },
         {"&Restore Last", "Select &All"}},
        {"typed text selected, text on the clipboard",
         [&] {
             clipboard->setText("x");
             // The text is inserted as if typed, not set from code, so the box has an edit for
             // Undo.
             form->Memo1->insertPlainText("abc");
             form->Memo1->selectAll();
         },
         all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty clipboard and an empty box, so nothing from the case
        // before changes what is enabled.
        clipboard->setText("");
        form->Transfers().SetTextToType({});
        c.prepare();
        EXPECT_EQ(enabledItems(), c.enabled);
    }
}

// The box is hidden first so that showing it runs the grab-bar rule from a known position.
TEST_F(TextBoxTest, ShowingTheBoxMakesRoomForItAndHidingNeverMovesTheBar) {
    start();
    box().SetShowTextToTypeBox(false);
    // At labelTop + 20 the bar is too close for the shown box. By the rule in GrabBarRuleTable it
    // moves to labelTop + 64.
    form->SettingsSide().setGrabBarTop(labelTop() + 20);
    box().SetShowTextToTypeBox(true);
    EXPECT_EQ(form->SettingsSide().grabBarTop(), labelTop() + 64);
    EXPECT_TRUE(box().TextToTypeBoxShown());
    EXPECT_TRUE(form->Menu->ShowTextToTypeBox1->isChecked());
    EXPECT_TRUE(form->Settings().values().showTextToTypeBox);

    form->SettingsSide().setGrabBarTop(labelTop() + 30);
    // The box is shown at this point, so the menu item's click hides it. The bar stays at labelTop
    // + 30.
    box().ShowTexttoTypebox1Click();   // hides
    EXPECT_EQ(form->SettingsSide().grabBarTop(), labelTop() + 30);
    EXPECT_FALSE(box().TextToTypeBoxShown());
    EXPECT_TRUE(form->TextToTypeLbl->isHidden());
    EXPECT_FALSE(form->Menu->ShowTextToTypeBox1->isChecked());
    EXPECT_FALSE(form->Settings().values().showTextToTypeBox);
    // Refreshes the panel menu's check mark before it is read, as opening that menu would.
    box().InputPnlPopupMenuPopup();
    EXPECT_FALSE(box().ShowTexttoTypebox2->isChecked());

    form->SettingsSide().setGrabBarTop(labelTop() + 100);
    // labelTop + 100 is already past labelTop + 64, so showing the box leaves the bar where it is.
    box().ShowTexttoTypebox2->trigger();   // the panel's item shows it again, far enough below
    EXPECT_EQ(form->SettingsSide().grabBarTop(), labelTop() + 100);
    EXPECT_TRUE(box().TextToTypeBoxShown());
    box().InputPnlPopupMenuPopup();
    EXPECT_TRUE(box().ShowTexttoTypebox2->isChecked());
}

// The result is the larger of the first argument and the second plus 64. With 50 as the second
// argument: 70 and 113 give 114, 114 stays 114, and 200 stays 200.
TEST_F(TextBoxTest, GrabBarRuleTable) {
    EXPECT_EQ(GrabBarTopForShownBox(70, 50), 114);
    EXPECT_EQ(GrabBarTopForShownBox(113, 50), 114);
    EXPECT_EQ(GrabBarTopForShownBox(114, 50), 114);
    EXPECT_EQ(GrabBarTopForShownBox(200, 50), 200);
}

// readBool's fallback is true, so reading false shows the value was written by SaveSettings.
TEST_F(TextBoxTest, TheSettingIsWrittenOnExit) {
    start();
    box().SetShowTextToTypeBox(false);
    form->SaveSettings();
    EXPECT_EQ(IniFile(ini()).readBool("Preferences", "ShowTextToTypeBox", true), false);
}

// UseClipboard=0 is passed to start as ini text for this run.
TEST_F(TextBoxTest, RestoreLastBringsBackTheLastTransfersText) {
    start("UseClipboard=0\r\n");
    form->KeywordEdit->setText("b");
    form->Transfers().SetTextToType("something");
    // Before any transfer there is no last text. Restore still clears the keyword box and leaves
    // the memo empty, even though "something" was shown.
    box().RestoreLast1Click();
    EXPECT_EQ(keywordBox(), "");
    EXPECT_EQ(memoText(), "") << "nothing typed yet";

    form->Transfers().SetTextToType("typed\r\ntext");
    form->Transfers().StartTyping();
    finish();
    form->KeywordEdit->setText("btw");
    form->Transfers().SetTextToType("by the way");
    // Restore brings back the last typed text with its CRLF line break kept, and clears the
    // keyword box again.
    box().RestoreLast1->trigger();
    EXPECT_EQ(keywordBox(), "");
    EXPECT_EQ(memoText(), "typed\r\ntext");
    EXPECT_EQ(form->Transfers().GetLastTypedText(), "typed\r\ntext");
}

TEST_F(TextBoxTest, CopyToKeywordBoxSearchesForTheSelection) {
    // The three entries sort as alpha, signature, zulu, so signature is at index 1.
    start("", {{"alpha", "first"}, {"signature", "Best regards"}, {"zulu", "last"}});
    form->TrayOpenOptClick();
    activateForm();
    form->Transfers().SetTextToType("my sig here");
    // In "my sig here" the selection starts at 3 and is 3 long, which is "sig".
    MemoText(form->Memo1).setSelection(3, 3);
    box().Memo1CopytoKeywordBoxClick();
    // Copying the selection puts it in the keyword box and selects it there. The search then picks
    // the first matching entry, signature, whose text replaces the memo.
    EXPECT_EQ(keywordBox(), "sig");
    EXPECT_EQ(form->KeywordEdit->selectedText(), QStringLiteral("sig"));
    EXPECT_EQ(form->Entries().SelectedIndex(), 1);
    EXPECT_EQ(memoText(), "Best regards");
}

TEST_F(TextBoxTest, ThePasteIsHeldToTheBoxsSizeButTextFromCodeIsNot) {
    start();
    const std::string large(40000, 'a');
    clipboard->setText(QString::fromStdString(large));
    form->Transfers().SetTextToType({});
    box().Memo1PasteClick();
    // The paste is held to the box's size: 40000 characters are cut to 32000.
    EXPECT_EQ(memoText().size(), 32000u);
    form->Transfers().SetTextToType("x\r\ny");
    form->Memo1->moveCursor(QTextCursor::End);
    // The box already holds "x\r\ny", 4 bytes. Adding 31995 b's makes 31999, one short of the
    // limit. The paste stops before the line break, so the break and "cc" are both left out.
    clipboard->setText(QString(31995, QLatin1Char('b')) + QStringLiteral("\n\ncc"));
    box().Memo1PasteClick();   // 4 bytes there, 31995 fit, a break does not
    EXPECT_EQ(memoText(), "x\r\ny" + std::string(31995, 'b'));
    // Text set from code is not held to the limit; all 40000 characters stay.
    form->Transfers().SetTextToType(large);
    EXPECT_EQ(memoText().size(), 40000u);
}

TEST_F(TextBoxTest, CutCopyDeleteAndUndoWorkOnTheBox) {
    start();
    form->Transfers().SetTextToType({});
    form->Memo1->insertPlainText("hello world");
    // Selects from 0, 6 characters long: "hello " with its space, which the cut moves to the
    // clipboard.
    MemoText(form->Memo1).setSelection(0, 6);
    box().Memo1CutClick();
    EXPECT_EQ(clipboard->text(), QStringLiteral("hello "));
    EXPECT_EQ(memoText(), "world");
    box().Memo1UndoClick();
    EXPECT_EQ(memoText(), "hello world");
    box().Memo1SelectAllClick();
    box().Memo1CopyClick();
    EXPECT_EQ(clipboard->text(), QStringLiteral("hello world"));
    box().Memo1DeleteClick();
    EXPECT_EQ(memoText(), "");
}

TEST_F(TextBoxTest, TheLabelOpensTheBoxsMenuBesideIt) {
    start();
    form->TrayOpenOptClick();
    activateForm();
    // The menu point is the label's global top-left, moved right by the label's width plus 8 and
    // down by 8.
    EXPECT_EQ(box().LabelMenuPoint(),
              form->TextToTypeLbl->mapToGlobal(QPoint(0, 0)) + QPoint(form->TextToTypeLbl->width() + 8, 8));
    // A click on the label focuses the memo and opens the box's popup at that point.
    box().TextToTypeLblClick();
    EXPECT_TRUE(form->Memo1->hasFocus());
    EXPECT_TRUE(box().TexToTypPopupMenu->isVisible());
    box().TexToTypPopupMenu->hide();

    // A right click: the box's own menu in the box, the panel's on the label.
    QContextMenuEvent inBox(QContextMenuEvent::Mouse, QPoint(5, 5));
    QApplication::sendEvent(form->Memo1->viewport(), &inBox);
    EXPECT_TRUE(box().TexToTypPopupMenu->isVisible());
    box().TexToTypPopupMenu->hide();
    QContextMenuEvent onLabel(QContextMenuEvent::Mouse, QPoint(2, 2));
    QApplication::sendEvent(form->TextToTypeLbl, &onLabel);
    EXPECT_TRUE(box().InputPnlPopupMenu->isVisible());
    // The panel menu's show item is checked because the box is shown.
    EXPECT_TRUE(box().ShowTexttoTypebox2->isChecked());
    box().InputPnlPopupMenu->hide();
}

// ---- The Tcl Script command

struct ConsoleSeen {
    bool windowVisible = false;
    bool suggestionsActive = false;
    int runs = 0;
};

TEST_F(TextBoxTest, TheConsoleRunsWithTheWindowAndTheSuggestionsOutOfTheWay) {
    // AutoReplaceAlwaysShow=1 with AutoHideSuggestionWindow=0 keeps the suggestion window active
    // once "beta" is typed, which the ASSERT on 213 requires.
    start("AutoReplaceAlwaysShow=1\r\nAutoHideSuggestionWindow=0\r\n",
          {{"alpha", "first"}, {"beta", "second"}, {"gamma", "third"}});
    form->TrayOpenOptClick();
    activateForm();
    form->KeywordEdit->setText("beta");
    ASSERT_EQ(form->Entries().SelectedIndex(), 1);
    ASSERT_TRUE(form->AutoReplace().SuggestionWindow()->Active());
    ConsoleSeen seen;
    // The fake console records the window and suggestion state at the moment it runs.
    form->scriptConsole = [&] {
        ++seen.runs;
        seen.windowVisible = form->isVisible();
        seen.suggestionsActive = form->AutoReplace().SuggestionWindow()->Active();
    };
    form->RunTclScript1Click(CommandSender::MenuItem);
    EXPECT_EQ(seen.runs, 1);
    // While the console runs, both the window and the suggestions are out of the way. After it
    // returns, both come back, and the entry and memo text are unchanged.
    EXPECT_FALSE(seen.windowVisible);
    EXPECT_FALSE(seen.suggestionsActive);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->AutoReplace().SuggestionWindow()->Active());
    EXPECT_EQ(form->Entries().SelectedIndex(), 1) << "the same entry stays selected";
    EXPECT_EQ(memoText(), "second");

    // A console that throws: the exception reaches the caller, but the window and suggestions are
    // still restored.
    form->scriptConsole = [&] { throw std::runtime_error("console failed"); };
    EXPECT_THROW(form->RunTclScript1Click(CommandSender::MenuItem), std::runtime_error);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->AutoReplace().SuggestionWindow()->Active()) << "switched on again after the throw";
}

TEST_F(TextBoxTest, WhileHiddenTheMenuDoesNothingAndCodeLeavesTheWindowHidden) {
    start();
    ASSERT_FALSE(form->isVisible());
    ConsoleSeen seen;
    form->scriptConsole = [&] { ++seen.runs; };
    // The form is hidden, so the menu command does nothing and the console count stays 0. The Code
    // sender runs the console and leaves the window hidden.
    form->RunTclScript1Click(CommandSender::MenuItem);
    EXPECT_EQ(seen.runs, 0);
    form->RunTclScript1Click(CommandSender::Code);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace tv::test
