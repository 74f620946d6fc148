// The find dialog: modeless and on top, its find button searching the memo from the selection,
// the not-found box only while NotFoundMsg is set, and the box for a missing memo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/TXFindDialog.h"
#include "store/core/TextSearch.h"
#include "store/ui/MemoText.h"
#include "tests/support/RecordingDialogPresenter.h"

namespace tv::test {
namespace {

class TXFindDialogTest : public ::testing::Test {
protected:
    RecordingDialogPresenter boxes;
    QPlainTextEdit memo;
    TXFindDialog dialog;
    std::vector<std::string> events;

    TXFindDialogTest() {
        dialog.setObjectName("XFindDialog1");
        dialog.MemoControl = &memo;
        // The close is queued so that it happens on the next processEvents call, after the click
        // handler has returned.
        dialog.OnFind = [this] {
            events.push_back("find");
            QMetaObject::invokeMethod(&dialog, [this] { dialog.close(); }, Qt::QueuedConnection);
        };
        dialog.OnWordFound = [this] { events.push_back("found"); };
        dialog.OnWordNotFound = [this] { events.push_back("not found"); };
        // "one" sits at offsets 0 and 8 of this text.
        memo.setPlainText("one two one");
    }
};

TEST_F(TXFindDialogTest, ItIsModelessOnTopAndShowsWhereItStands) {
    EXPECT_EQ(dialog.windowTitle(), "Find");
    EXPECT_EQ(dialog.GetDialogTitle(), "Find");
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.FindNextBtn->isDefault());
    EXPECT_EQ(dialog.NotFoundMsg, "Search string \"%s\" not found");
    dialog.move(140, 90);
    dialog.Execute();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.pos(), QPoint(140, 90));
    // By default only FindDown is set; each checked box adds its flag.
    EXPECT_EQ(dialog.Options(), FindDown);
    dialog.MatchCaseCheck->setChecked(true);
    dialog.WholeWordCheck->setChecked(true);
    EXPECT_EQ(dialog.Options(), FindDown | FindMatchCase | FindWholeWord);
}

TEST_F(TXFindDialogTest, FindNextSearchesTheMemoFromItsSelectionAndClosesTheDialog) {
    dialog.Execute();
    dialog.SetFindText("one");
    dialog.FindNextBtn->click();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    // The first search starts from the memo's selection and selects 0..3. Find then starts after
    // that selection and lands on the second "one" at 8, with no message box.
    EXPECT_EQ(MemoText(&memo).selectionStart(), 0u);
    EXPECT_EQ(MemoText(&memo).selectionLength(), 3u);
    dialog.Find();
    EXPECT_EQ(MemoText(&memo).selectionStart(), 8u);
    EXPECT_EQ(events, (std::vector<std::string>{"find", "found", "find", "found"}));
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(TXFindDialogTest, AMissShowsNotFoundMsgOnlyWhileItIsSet) {
    dialog.SetFindText("three");
    // The answer is queued before the box is requested. %s in NotFoundMsg is replaced by the
    // search text.
    boxes.answer(mrOk);
    dialog.Find();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "Search string \"three\" not found");
    EXPECT_EQ(boxes.requests()[0].caption, "Find");
    EXPECT_EQ(boxes.requests()[0].msgType, mtInformation);

    // With the message cleared no box appears, but the not-found event still fires.
    dialog.NotFoundMsg.clear();
    dialog.Find();
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"find", "not found", "find", "not found"}));
}

TEST_F(TXFindDialogTest, WithoutAMemoItSaysSoAndSearchesNothing) {
    dialog.MemoControl = nullptr;
    dialog.SetFindText("one");
    boxes.answer(mrOk);
    dialog.Find();
    ASSERT_EQ(boxes.requests().size(), 1u);
    // The error text starts with the object name set in the fixture; only "find" is recorded, with
    // neither a found nor a not-found event.
    EXPECT_EQ(boxes.requests()[0].text, "XFindDialog1: MemoControl property has no value");
    EXPECT_EQ(boxes.requests()[0].caption, "Find");
    EXPECT_EQ(boxes.requests()[0].msgType, mtError);
    EXPECT_EQ(events, (std::vector<std::string>{"find"}));
}

} // namespace
} // namespace tv::test
