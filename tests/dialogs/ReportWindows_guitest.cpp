// The Dictionary Info dialog and the report window, with the clipboard in memory and the boxes
// answered by a script.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "dialogs/TDictionaryInfoDlg.h"
#include "dialogs/TErrorReportDlg.h"
#include "platform/MemoryClipboard.h"
#include "store/core/Exceptions.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowLayout.h"

namespace tv {
namespace {

using test::TempDir;
using test::whenModalShows;
using test::writeFile;

// Each test runs with an in-memory clipboard and with a presenter that records message boxes
// instead of showing them, so copies and confirmation boxes can be checked afterwards.
class ReportWindowsTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    test::RecordingDialogPresenter boxes;

    // Installed before each test and reset in TearDown, so the fixture's clipboard is not left
    // current once the fixture is destroyed.
    void SetUp() override { setCurrentClipboard(clipboard); }
    void TearDown() override { setCurrentClipboard(nullptr); }
};

TEST_F(ReportWindowsTest, DictionaryInfoShowsTheTrimmedLinesAndCopiesThem) {
    // Queues the answer for the confirmation box that the Copy button raises.
    boxes.answer(mrOk);
    // Registered before ShowDictionaryInfo, which blocks while the dialog is modal; the callback
    // does the checking and then closes the dialog.
    whenModalShows("Dictionary Info", [](QWidget* w) {
        auto* dialog = static_cast<TDictionaryInfoDlg*>(w);
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(dialog->DictionaryLbl->text(), "/home/u/Private.tpf");
        EXPECT_EQ(dialog->DictionaryLbl->toolTip(), "/home/u/Private.tpf");
        EXPECT_EQ(dialog->CustomEntriesLbl->text(), "Dictionary Entries = 3");
        EXPECT_EQ(dialog->Line1Lbl->text(), "Private Dictionary");
        EXPECT_EQ(dialog->Line2Lbl->text(), "originally converted from");
        EXPECT_EQ(dialog->Line3Lbl->text(), QString::fromUtf8("/old/caf\xC3\xA9.txt"));
        dialog->CopyBtn->click();
        dialog->OKBtn->click();
    });
    ShowDictionaryInfo(QStringLiteral("/home/u/Private.tpf"), 3,
                       {"  Private Dictionary ", "originally converted from", "\t/old/caf\xE9.txt\r\n"});
    // Unlike DictionaryInfoText, the clipboard text has LF line ends, and the tab and CR LF around
    // the third line are gone.
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("DICTIONARY INFO FOR: /home/u/Private.tpf\nDictionary Entries = 3\n"
                                                   "Private Dictionary\noriginally converted from\n/old/caf\xC3\xA9.txt\n"));
    // Exactly one box is shown: the copy confirmation, as information.
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, "Dictionary Info");
    EXPECT_EQ(boxes.requests()[0].text, "The Dictionary Info has been copied to the clipboard.\n"
                                        "You can paste it to any window by pressing Shift+Ins.");
    EXPECT_EQ(boxes.requests()[0].msgType, mtInformation);
}

TEST_F(ReportWindowsTest, CopyTakesTheWholeReportWhateverIsSelected) {
    boxes.answer(mrOk);
    whenModalShows("Unable to attach", [](QWidget* w) {
        auto* dialog = static_cast<TErrorReportDlg*>(w);
        EXPECT_EQ(dialog->promptLbl->text(),
                  "Copy the message below and email to tech support along with your NAME and ADDRESS.");
        EXPECT_TRUE(dialog->Memo1->isReadOnly());
        // The Help button stays hidden but still carries context 22.
        EXPECT_FALSE(dialog->HelpBtn->isVisible());
        EXPECT_EQ(dialog->HelpBtn->property("helpContext").toInt(), 22);
        EXPECT_EQ(dialog->Memo1->toPlainText(), "first\nsecond\nthird");
        // "first\n" fills positions 0 to 5, so 6 to 9 selects "sec" inside second; Copy must still
        // take the whole text.
        QTextCursor cursor = dialog->Memo1->textCursor();
        cursor.setPosition(6);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        dialog->Memo1->setTextCursor(cursor);
        dialog->Button1->click();
        dialog->CloseBtn->click();
    });
    // The CR LF and the lone CR in the text both become plain line breaks in the memo, and the
    // empty prompt gives the default prompt checked above.
    ShowReportWindow(QStringLiteral("Unable to attach"), QStringLiteral("first\r\nsecond\rthird"), QString());
    EXPECT_EQ(clipboard->text(), "first\nsecond\nthird");
    ASSERT_EQ(boxes.requests().size(), 1u);
    // The confirmation's caption is the program's name, not the report window's caption.
    EXPECT_EQ(boxes.requests()[0].caption, "Tavelkorn");
    EXPECT_EQ(boxes.requests()[0].text, "The contents of this window has been copied to clipboard\n"
                                        "You may now switch to your email program and press\n"
                                        "Shift+Ins to paste it there.");

    whenModalShows("With a prompt", [](QWidget* w) {
        EXPECT_EQ(static_cast<TErrorReportDlg*>(w)->promptLbl->text(), "Look at this.");
        static_cast<TErrorReportDlg*>(w)->CloseBtn->click();
    });
    // A non-empty prompt replaces the default one.
    ShowReportWindow(QStringLiteral("With a prompt"), QStringLiteral("x"), QStringLiteral("Look at this."));
}

TEST_F(ReportWindowsTest, SystemConfigurationWithPagesMissing) {
    TempDir folder;
    const std::string ini = folder.file("Tavelkrn.ini");
    const std::string pages = folder.file("PAGES.CFG");
    const std::string history = folder.file("HISTORY.CFG");
    writeFile(ini, "[MainForm]\r\nTop=100\r\n");
    writeFile(history, "/d/a.tpf\r\n/d/b.tpf\r\n");
    QString shown;
    whenModalShows("System Configuration", [&](QWidget* w) {
        shown = static_cast<TErrorReportDlg*>(w)->Memo1->toPlainText();
        static_cast<TErrorReportDlg*>(w)->CloseBtn->click();
    });
    // PAGES is never written, so the memo shows its heading followed by an empty line.
    ShowConfiguration(ini, pages, history);
    EXPECT_EQ(shown, QString::fromStdString("=== " + ini + "\n[MainForm]\nTop=100\n\n=== " + pages + "\n\n=== " +
                                            history + "\n/d/a.tpf\n/d/b.tpf"));

    // With the missing PAGES as the first argument the call throws before any window opens, which
    // the next check confirms.
    EXPECT_THROW(ShowConfiguration(pages, ini, history), EFOpenError);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no window for a missing first file";
}

// Centred once its layout has given it its size, with every line and button whole.
TEST_F(ReportWindowsTest, DictionaryInfoIsCentredAtTheSizeItShowsWith) {
    // Starts with one fault, so the check fails if the dialog never appears and the callback never
    // runs.
    std::vector<std::string> faults{"not shown"};
    whenModalShows("Dictionary Info", [&](QWidget* w) {
        faults = test::LayoutFaults(*w, "dictionary-info", test::Placed::Centred);
        static_cast<TDictionaryInfoDlg*>(w)->OKBtn->click();
    });
    ShowDictionaryInfo(QStringLiteral("/home/u/Private.tpf"), 3,
                       {"Private Dictionary", "originally converted from", "/old/list.txt"});
    EXPECT_EQ(faults, std::vector<std::string>{});
}

} // namespace
} // namespace tv
