// Find, Search Again and Print to File in the main window, offscreen: the find dialog searches
// the Text to Type box, Hide stops a walk, and the listing is written with the window back and
// the clipboard as it was.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/FindInEntries.h"
#include "app/TEntryGrid.h"
#include "app/TMainMenu.h"
#include "dialogs/TXFindDialog.h"
#include "platform/QtClipboard.h"
#include "store/ui/MemoText.h"
#include "tests/app/MainFormFixture.h"

namespace tv::test {
namespace {

class FindPrintWindowTest : public MainFormTest {
protected:
    // Kept so that the print test can check the listing's File: header against it.
    std::string dictionaryPath;

    void startShown() {
        writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
        dictionaryPath = dictionary("main.tpf", {"alpha", "beta", "gamma"});
        writeList("PAGES.CFG", {dictionaryPath});
        start();
        form->ShowAtStart();
        pump();
        form->activateWindow();
        pump();
    }
};

TEST_F(FindPrintWindowTest, TheFindDialogSearchesTheTextToTypeBox) {
    startShown();
    form->Menu->Find1->trigger();
    pump();
    ASSERT_TRUE(form->XFindDialog1->isVisible());
    EXPECT_TRUE(form->XFindDialog1->NotFoundMsg.isEmpty());
    // The first match of "of" is found in alpha's text.
    form->XFindDialog1->SetFindText("of");
    form->XFindDialog1->FindNextBtn->click();
    pump();
    EXPECT_FALSE(form->XFindDialog1->isVisible());
    EXPECT_EQ(MemoText(form->Memo1).selectionStart(), 5u);   // "text of alpha"
    EXPECT_EQ(MemoText(form->Memo1).selectionLength(), 2u);
    // After the match the find row is 1, alpha's row.
    EXPECT_EQ(form->Find().FindRow(), 1);
}

TEST_F(FindPrintWindowTest, HideStopsAWalkAndEverythingComesBack) {
    startShown();
    // "nowhere" matches no entry, so without the Hide click the walk would cover every entry.
    form->XFindDialog1->SetFindText("nowhere");
    // The enabled state is recorded beforehand, so the test can check it is restored, not that it
    // has a fixed value.
    const bool typeIt = form->TypeItBtn->isEnabled();
    // The click waits in the queue for the walk's pending-events point.
    QMetaObject::invokeMethod(form->HideBtn, [this] { form->HideBtn->click(); }, Qt::QueuedConnection);
    // Runs synchronously; when the walk processes pending events, the queued Hide click runs and
    // stops it.
    form->Find().FindNext1Click(CommandSender::Code);
    EXPECT_TRUE(boxes.requests().empty()) << "stopped before the question";
    EXPECT_FALSE(form->Find().Searching());
    EXPECT_EQ(form->TypeItBtn->isEnabled(), typeIt);
    EXPECT_EQ(form->HideBtn->text(), "Hide");
    EXPECT_TRUE(form->isVisible());

    boxes.answer(mrNo);
    // Search Again reuses "nowhere", runs to the end this time, and asks the Not Found question,
    // which the queued No answers; the grid is left on row 3, the last entry.
    form->Menu->SearchAgain1->trigger();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, "Not Found");
    EXPECT_EQ(form->Grid->CurrentRow(), 3);
}

TEST_F(FindPrintWindowTest, PrintToFileWritesTheListingAndGivesTheWindowBack) {
    auto system = std::make_shared<QtClipboard>();
    // The real Qt clipboard is used, so the test can check that printing leaves the user's
    // clipboard text as it was.
    setCurrentClipboard(system);
    startShown();
    QGuiApplication::clipboard()->setText("the user's text");
    const std::string file = configFolder.file("list.txt");
    // The three scripted answers are used in order by the three triggers below: a file, then
    // Cancel, then a path inside a missing folder.
    fileDialogs.choose(QString::fromStdString(file)).cancel().choose(QString::fromStdString(configFolder.file("no/x.txt")));
    // Emitting aboutToShow makes the File menu update which of its items are enabled.
    form->Menu->File1->aboutToShow();
    ASSERT_TRUE(form->Menu->PrinttoFile1->isEnabled());

    form->Menu->PrinttoFile1->trigger();
    const std::string listing = readFile(file);
    EXPECT_EQ(listing.rfind("File: " + dictionaryPath + "\r\nPrinted: ", 0), 0u) << listing;
    // Entries are listed in dictionary order, each as a KEYWORD line, a DESCRIPTION line and its
    // text, with CRLF endings.
    EXPECT_NE(listing.find("\r\n\r\n\r\nKEYWORD: alpha\r\nDESCRIPTION: \r\ntext of alpha\r\n\r\nKEYWORD: beta"),
              std::string::npos) << listing;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's text");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Dictionaries().FileDialogOpen());

    form->Menu->PrinttoFile1->trigger();   // cancelled
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(readFile(file), listing);

    boxes.answer(mrOk);
    form->Menu->PrinttoFile1->trigger();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(boxes.requests()[0].text.toStdString(), "Cannot create file " + configFolder.file("no/x.txt"));
    EXPECT_FALSE(form->Dictionaries().FileDialogOpen());
    // Clears the clipboard setting so that later tests do not use this clipboard.
    setCurrentClipboard(nullptr);
}

} // namespace
} // namespace tv::test
