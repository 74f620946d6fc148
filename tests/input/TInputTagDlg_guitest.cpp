// The @INPUT tag dialog and its pick list's tag menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "input/TInputFileTagDlg.h"
#include "input/TInputTagDlg.h"
#include "input/TagTexts.h"
#include "store/ui/TInputDialog.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/WindowLayout.h"

namespace tv::test {
namespace {

using ::testing::ElementsAre;

// Rebuilds the menu first, so the captions follow the pick list as it stands now, then gathers
// them in menu order with separators skipped.
QStringList variableItems(TInputTagDlg& dialog) {
    dialog.RebuildInsertVariableMenu();
    QStringList captions;
    for (QAction* action : dialog.InsertVariable1->actions()) {
        if (!action->isSeparator()) captions << action->text();
    }
    return captions;
}

// Answers the next modal dialog when it comes up.
template <typename Dialog, typename Fill>
void answerNextDialog(Fill fill) {
    // A zero-delay timer fires only once an event loop runs, which here is the modal dialog's own
    // loop, so this must be armed before the call that opens the dialog. The ASSERT inside the
    // lambda leaves only the lambda, so fill is skipped when no modal widget of that type is
    // active.
    QTimer::singleShot(0, [fill] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        fill(*dialog);
    });
}

TEST(TInputTagDlg, CancelAsksAndOnlyYesCloses) {
    RecordingDialogPresenter boxes;
    TInputTagDlg dialog(nullptr, {});
    dialog.show();
    dialog.CommentEdit->setText("Colour");
    // The presenter hands out its answers in order: No for the first Cancel click, so the dialog
    // and its text stay, then Yes for the second, which closes it as rejected.
    boxes.answer(mrNo).answer(mrYes);
    dialog.CancelBtn->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.CommentEdit->text(), "Colour");
    dialog.CancelBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Each click asks, so the same question is recorded twice.
    EXPECT_EQ(boxes.shownTexts(), (QStringList{"Abandon changes.\nAre you sure?", "Abandon changes.\nAre you sure?"}));
}

TEST(TInputTagDlg, OkGivesTheFieldAndThePickListWithItsOptions) {
    TInputTagDlg dialog(nullptr, {});
    EXPECT_EQ(dialog.windowTitle(), "Define @INPUT Tag");
    EXPECT_EQ(dialog.minimumSize(), QSize(470, 290));
    EXPECT_EQ(dialog.LinesLbl->text(), "0 items");
    // The spaces around the prompt do not reach the tag, which shows "Colour" trimmed.
    dialog.CommentEdit->setText(" Colour ");
    dialog.VarEdit->setText("col");
    dialog.PickListMemo->setPlainText("red\nblue");
    // The label counts the memo's lines: "red\nblue" gives 2 items.
    EXPECT_EQ(dialog.LinesLbl->text(), "2 items");
    dialog.OKBtn->click();
    // With the dialog's own defaults the tag carries @SEP=", ", and the lines are written with
    // CRLF although the memo holds "\n".
    EXPECT_EQ(InputTagText(dialog.Answer()), "{@INPUT(col) Colour @SEP=\", \"\r\nred\r\nblue\r\n}");
    // Answer is read again after the widgets change, so it reflects their state at the time of the
    // call: no separator and multi-select off give @SINGLE instead of @SEP.
    dialog.SeparatorEdit->clear();
    dialog.MultiSelectChk->setChecked(false);
    EXPECT_EQ(InputTagText(dialog.Answer()), "{@INPUT(col) Colour @SINGLE\r\nred\r\nblue\r\n}");
}

TEST(TInputTagDlg, InsertVariableFollowsTheTagsTyped) {
    TInputTagDlg dialog(nullptr, {});
    EXPECT_THAT(variableItems(dialog), ElementsAre("Define New Variable"));
    // Only named @INPUT and @INPUTDATE tags give items, in the order they appear, each name in
    // braces.
    dialog.PickListMemo->setPlainText("{@INPUT(size) Size}\n{@INPUTDATE(when) Date}");
    EXPECT_THAT(variableItems(dialog), ElementsAre("Define New Variable", "{size}", "{when}"));
    // The tag keyword matches in any case, but names keep theirs, so "Size" is an item separate
    // from "size"; @INPUTMSG adds nothing.
    dialog.PickListMemo->appendPlainText("{@input(Size)} {@INPUTMSG hi}");
    EXPECT_THAT(variableItems(dialog), ElementsAre("Define New Variable", "{size}", "{when}", "{Size}"));
    // The menu is built afresh on each rebuild, so clearing the text leaves only the fixed first
    // item.
    dialog.PickListMemo->clear();
    EXPECT_THAT(variableItems(dialog), ElementsAre("Define New Variable"));
}

TEST(TInputTagDlg, ANestedInputFieldReplacesTheSelectionAndCannotBeUndone) {
    TInputTagDlg dialog(nullptr, {});
    dialog.show();
    dialog.PickListMemo->setPlainText("small medium");
    dialog.PickListMemo->selectAll();
    // Typing over the selection leaves an undoable step, so the checks below show that inserting
    // the nested tag clears the undo history, not that it was empty from the start.
    dialog.PickListMemo->insertPlainText("pick one");   // an edit that could be undone
    QTextCursor cursor = dialog.PickListMemo->textCursor();
    cursor.setPosition(5);
    // Positions 5 to 8 of "pick one" select "one", which the nested tag replaces.
    cursor.setPosition(8, QTextCursor::KeepAnchor);   // "one"
    dialog.PickListMemo->setTextCursor(cursor);
    // The nested dialog must come up with its own pick list disabled; its answer of variable "n"
    // alone becomes the inserted tag.
    answerNextDialog<TInputTagDlg>([](TInputTagDlg& nested) {
        EXPECT_EQ(nested.windowTitle(), "Insert @INPUT Tag Into Pick List");
        EXPECT_FALSE(nested.PickListMemo->isEnabled());
        nested.VarEdit->setText("n");
        nested.OKBtn->click();
    });
    dialog.DefineNewVariable1Click();
    // "pick " stays and "one" becomes "{@INPUT(n)}".
    EXPECT_EQ(dialog.PickListMemo->toPlainText(), "pick {@INPUT(n)}");
    EXPECT_FALSE(dialog.PickListMemo->document()->isUndoAvailable());
    EXPECT_FALSE(dialog.UndoBtn->isEnabled());
    EXPECT_TRUE(dialog.Timer1.isActive());
}

TEST(TInputTagDlg, StaysOnTopAfterInputFile) {
    RecordingDialogPresenter boxes;
    TInputTagDlg dialog(nullptr, {});
    dialog.show();
    // The flag is absent before the file dialog runs and present after it, and the tag dialog is
    // still shown.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    answerNextDialog<TInputFileTagDlg>([](TInputFileTagDlg& file) {
        file.FileNameEdit->setText("list.txt");
        file.OKBtn->click();
    });
    dialog.InputFile1Click();
    // The chosen file name goes in as an @INPUTFILE tag with no variable.
    EXPECT_EQ(dialog.PickListMemo->toPlainText(), "{@INPUTFILE list.txt}");
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(TInputTagDlg, SimpleTagsGoInAtTheCaret) {
    RecordingDialogPresenter boxes;
    TInputTagDlg dialog(nullptr, {});
    // Three answers for three questions: the remark text, the pause length, and Cancel for the
    // second pause.
    boxes.answer(mrOk, "  a note ").answer(mrOk, "3").answer(mrCancel);
    dialog.Remark1Click();
    dialog.Pause1Click();
    dialog.Pause1Click();   // cancelled: nothing
    // InsertTag trims its argument and wraps it as a tag: " LEFTBRACE " gives "{@LEFTBRACE}".
    dialog.InsertTag(" LEFTBRACE ");
    // The remark keeps its leading spaces but loses the trailing one: "  a note " gives "{@REM   a
    // note}".
    EXPECT_EQ(dialog.PickListMemo->toPlainText(), "{@REM   a note}{@PAUSE 3}{@LEFTBRACE}");
    EXPECT_EQ(dialog.PauseInp->Text, "3");   // kept for the next use
}

// A click past the variable's text, anywhere in the box, puts the caret where typing goes on.
TEST(TInputTagDlg, AClickPastTheVariableNamePutsTheCaretAtItsEnd) {
    // Each case clicks at a share of the box's width, expects the caret at the end of the text
    // already there, and types on: "ab", a click at 90%, caret at 2, "cd" typed, name "abcd".
    const struct {
        QString before;
        int clickAt;   // per cent of the box's width
        QString typed;
        std::string name;
    } cases[] = {{"ab", 90, "cd", "abcd"}, {"", 60, "x1", "x1"}, {"abcdefghijklmno", 99, "p", "abcdefghijklmnop"}};
    for (const auto& c : cases) {
        TInputTagDlg dialog(nullptr, {});
        dialog.show();
        // The box needs real geometry before a click at a point worked out from its width and
        // height.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.VarEdit->setText(c.before);
        QTest::mouseClick(dialog.VarEdit, Qt::LeftButton, Qt::NoModifier,
                          QPoint(dialog.VarEdit->width() * c.clickAt / 100, dialog.VarEdit->height() / 2));
        EXPECT_EQ(dialog.VarEdit->cursorPosition(), c.before.size()) << c.name;
        QTest::keyClicks(dialog.VarEdit, c.typed);
        // The shown text holds the mask's blanks, so it goes through VarNameFromMaskText before it
        // is compared with the name.
        EXPECT_EQ(VarNameFromMaskText(dialog.VarEdit->displayText().toStdString()), c.name);
    }
}

TEST(TInputTagDlg, EveryCaptionIsWhole) {
    TInputTagDlg dialog(nullptr, {});
    dialog.show();
    // The window must be exposed before its layout is measured; an empty list means LayoutFaults
    // found nothing to report.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(LayoutFaults(dialog, "input-tag"), std::vector<std::string>{});
}

} // namespace
} // namespace tv::test
