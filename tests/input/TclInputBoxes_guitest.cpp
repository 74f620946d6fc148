/*
 * Drives the script input boxes for strings, memos, messages, dates and lists through the
 * TclInput* calls and the TclScriptInputBoxes object. Each box is answered by a callback that
 * ScriptBoxKit registers before the blocking call; the callback clicks buttons or types keys into
 * the TInputFieldForm. The test then checks the returned flag and whether the caller's value
 * changed. OK writes the value back, Cancel, Back or Esc leave it as it was, and while a box is
 * active any new request is refused. Each test uses a fresh ini file in a temporary folder and a
 * FakeSessionHost that records host calls.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sys/stat.h>

#include "input/TDateEdit.h"
#include "input/TInputFieldForm.h"
#include "input/TPickList.h"
#include "input/TclInputBoxes.h"
#include "platform/FakeSpellChecker.h"
#include "platform/InstalledService.h"
#include "scripting/ActiveInputBox.h"
#include "store/core/IniFile.h"
#include "store/ui/SpellCheckConfig.h"
#include "store/ui/TSpellCheckForm.h"
#include "tests/support/FakeSessionHost.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowLayout.h"

using namespace tv;
using tv::test::FakeSessionHost;

namespace {

// whenModalShows finds the box by this title, so a box with any other title would never get its
// action.
const QString kTitle = QStringLiteral("Tavelkorn Input Box");

// Per-test setup: a temporary folder that holds the ini file, and a fake host that records what
// the boxes ask of the session.
struct ScriptBoxKit {
    ScriptBoxKit() {
        // Fixes the default locale so that text and date checks do not depend on the machine; the
        // date test overrides it on purpose.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Points the ini file into the temporary folder, so box sizes are read and written only
        // there.
        SetIniFileName(dir.file("Tavelkrn.ini"));
    }
    // The action runs on the box once it is up.
    void whenUp(std::function<void(TInputFieldForm&)> action) {
        // Must be called before the blocking TclInput* call, which returns only after the box
        // closes, so every action has to close the box itself.
        test::whenModalShows(kTitle, [action](QWidget* window) { action(*static_cast<TInputFieldForm*>(window)); });
    }
    // Declared before host and living as long as the kit, so the ini path set in the constructor
    // stays valid for the whole test.
    test::TempDir dir;
    FakeSessionHost host;
};

// Collects the texts of the visible buttons in this list's fixed order, so a comparison pins both
// which buttons show and their order.
QStringList shownButtons(TInputFieldForm& box) {
    QStringList texts;
    for (QPushButton* b : {box.NextBtn, box.BackBtn, box.RestartBtn, box.PreviewBtn, box.CancelBtn, box.HelpBtn,
                           box.SpellCheckBtn, box.SaveSessionBtn, box.RestoreSessionBtn})
        if (b->isVisible()) texts << b->text();
    return texts;
}

} // namespace

TEST(ScriptInputBox, IsAnOkCancelBoxHeldAsTheActiveBox) {
    ScriptBoxKit kit;
    std::string value = "old";
    kit.whenUp([](TInputFieldForm& box) {
        EXPECT_EQ(box.windowTitle(), kTitle);
        EXPECT_EQ(shownButtons(box), (QStringList{QStringLiteral("&OK"), QStringLiteral("Cancel")}));
        EXPECT_EQ(box.TitleLbl->text(), QStringLiteral("  Name: "));
        // While the box is up it is the registered active box; once it closes, ActiveInputBoxSet
        // turns false again.
        EXPECT_EQ(ActiveInputBoxWindow(), &box);
        EXPECT_EQ(box.OneLineEdit->text(), QStringLiteral("old"));
        // A second request meanwhile is refused at once.
        std::string other = "x";
        // The nested request fails while this box shows, and its argument stays untouched.
        EXPECT_FALSE(TclInputString(box.host(), other, "again"));
        EXPECT_EQ(other, "x");
        box.OneLineEdit->setText(QStringLiteral("new \xe9"));
        // Return in the one-line edit acts as OK, so the typed text is written back.
        QTest::keyClick(box.OneLineEdit, Qt::Key_Return);
    });
    EXPECT_TRUE(TclInputString(kit.host, value, "  Name: "));
    EXPECT_EQ(value, "new \xe9");
    EXPECT_FALSE(ActiveInputBoxSet());
    // The first thing the host is asked to do is activate the main window.
    EXPECT_EQ(kit.host.calls.front(), "activate main");
    EXPECT_GE(kit.host.windowActiveReports, 1);

    kit.whenUp([](TInputFieldForm& box) {
        box.OneLineEdit->setText(QStringLiteral("dropped"));
        // Back cancels the string box, so the call returns false and the value keeps the text from
        // the first round.
        box.BackBtn->click();
    });
    EXPECT_FALSE(TclInputString(kit.host, value, "Name"));
    EXPECT_EQ(value, "new \xe9");

    // Holding an ActiveInputBoxScope marks a box as active without showing one, so the call fails
    // at once and needs no whenUp action.
    ActiveInputBoxScope held;
    EXPECT_FALSE(TclInputString(kit.host, value, "Name"));
}

// The string box is as small as one line and its two buttons let it be, whatever size the
// session's box keeps, and it leaves that size alone.
TEST(ScriptInputBox, TheStringBoxIsAsSmallAsItsLineAndKeepsTheSessionBoxsSize) {
    ScriptBoxKit kit;
    {
        // Writes a large session size of 600 by 500 inside its own block, so the ini object is
        // gone before the box reads the file.
        IniFile ini(kit.dir.file("Tavelkrn.ini"));
        ini.writeInteger(TInputFieldForm::kIniSection, "Width", 600);
        ini.writeInteger(TInputFieldForm::kIniSection, "Height", 500);
    }
    int emptyBelow = -1, width = 0;
    std::vector<std::string> cut;
    kit.whenUp([&](TInputFieldForm& box) {
        // lowest is the bottom edge of the line edit or of the Back button, whichever is lower, in
        // box coordinates; the space left below it must be at most 16 pixels.
        const int lowest = std::max(box.OneLineEdit->mapTo(&box, QPoint(0, box.OneLineEdit->height())).y(),
                                    box.BackBtn->mapTo(&box, QPoint(0, box.BackBtn->height())).y());
        emptyBelow = box.height() - lowest;
        width = box.width();
        // The layout check must report no faults for this box.
        cut = test::LayoutFaults(box, "tv-input-string");
        box.NextBtn->click();
    });
    std::string value = "Al";
    EXPECT_TRUE(TclInputString(kit.host, value, "Name?"));
    EXPECT_LE(emptyBelow, 16);
    EXPECT_LE(width, 400);
    EXPECT_EQ(cut, std::vector<std::string>{});
    // After the box has closed, the stored 600 by 500 must still be there.
    IniFile ini(kit.dir.file("Tavelkrn.ini"));
    EXPECT_EQ(ini.readInteger(TInputFieldForm::kIniSection, "Height", 0), 500);
    EXPECT_EQ(ini.readInteger(TInputFieldForm::kIniSection, "Width", 0), 600);
}

TEST(ScriptInputBox, TheMemoTakesEnterAndTabAndEscCancels) {
    ScriptBoxKit kit;
    std::string value = "a";
    kit.whenUp([](TInputFieldForm& box) {
        EXPECT_FALSE(box.Label2->isVisible());
        EXPECT_TRUE(box.SpellCheckBtn->isVisible());
        EXPECT_TRUE(box.SpellCheckBtn->isEnabled());
        // With the cursor at the end, Return and Tab go into the text instead of closing the box
        // or moving focus; the result "a\r\n\tb" shows that the line break comes back as CR LF.
        box.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(box.Memo1, Qt::Key_Return);
        QTest::keyClick(box.Memo1, Qt::Key_Tab);
        QTest::keyClicks(box.Memo1, "b");
        // The box is still up after Return, so Return did not act as OK.
        EXPECT_TRUE(box.isVisible());
        box.NextBtn->click();
    });
    EXPECT_TRUE(TclInputMemo(kit.host, value, "Text", false));
    EXPECT_EQ(value, "a\r\n\tb");

    kit.whenUp([](TInputFieldForm& box) {
        QTest::keyClicks(box.Memo1, "zzz");
        // Escape cancels the memo, so the typed "zzz" is dropped and the value stays as it was.
        QTest::keyClick(box.Memo1, Qt::Key_Escape);
    });
    EXPECT_FALSE(TclInputMemo(kit.host, value, "Text", false));
    EXPECT_EQ(value, "a\r\n\tb");
}

TEST(ScriptInputBox, TheSpellCheckFlagStartsACheckAtOnce) {
    ScriptBoxKit kit;
    ::mkdir(kit.dir.file("config").c_str(), 0755);
    SetSpellCheckConfigFileName(kit.dir.file("tv7spell.cfg"));
    // The fake checker knows only "fine" and is installed as the SpellChecker service for this
    // scope, so "wrods" is the word it must be asked about.
    FakeSpellChecker checker{{"fine"}};
    InstalledService<SpellChecker> installed(checker);
    std::string value = "fine wrods";
    bool checking = false;
    kit.whenUp([&](TInputFieldForm& box) {
        // Gives the check that the flag starts a moment to begin before its state is read.
        QTest::qWait(50);
        checking = box.FSpellForm && box.FSpellForm->IsChecking();
        // Ends the running check before OK is clicked.
        if (box.FSpellForm) box.FSpellForm->CheckMemo(nullptr);
        box.NextBtn->click();
    });
    EXPECT_TRUE(TclInputMemo(kit.host, value, "Text", true));
    EXPECT_TRUE(checking);
    EXPECT_TRUE(checker.checkedWords().contains(QStringLiteral("wrods")));
}

TEST(ScriptInputBox, AMessageMinimisesTheMainWindowAndEmptiesTheValue) {
    ScriptBoxKit kit;
    std::string message = "Look out";
    kit.whenUp([](TInputFieldForm& box) {
        EXPECT_EQ(box.MsgMemo->toPlainText(), QStringLiteral("Look out"));
        // Focus starts on the OK button, so Return on it closes the box as OK.
        EXPECT_EQ(box.focusWidget(), box.NextBtn);
        QTest::keyClick(box.NextBtn, Qt::Key_Return);
    });
    EXPECT_TRUE(TclInputMsg(kit.host, message, "Note"));
    // After a message the value is emptied, and the host records a request to minimise the main
    // window.
    EXPECT_EQ(message, "");
    EXPECT_NE(std::find(kit.host.calls.begin(), kit.host.calls.end(), "minimize main"), kit.host.calls.end());
}

TEST(ScriptInputBox, ADateReadsAndAnswersMonthDayYearWhateverTheLocale) {
    ScriptBoxKit kit;
    // A German default locale; the value is still read and returned as month/day/year.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDate today(2024, 6, 15);
    std::string value = "12/31/2024";
    kit.whenUp([](TInputFieldForm& box) {
        EXPECT_EQ(box.DateEdit->Date(), QDate(2024, 12, 31));
        // For this box the long and short date options and Label1 stay hidden.
        EXPECT_FALSE(box.LongDateOpt->isVisible());
        EXPECT_FALSE(box.ShortDateOpt->isVisible());
        EXPECT_FALSE(box.Label1->isVisible());
        box.NextBtn->click();
    });
    EXPECT_TRUE(TclInputDate(kit.host, value, "When", today));
    EXPECT_EQ(value, "12/31/2024");

    // This day.month.year text does not give a month/day/year date, and the box comes up on today,
    // 2024-06-15. The '+' key then moves it to the next day, which is returned as "06/16/2024".
    value = "31.12.2024";
    kit.whenUp([](TInputFieldForm& box) {
        QTest::keyClick(box.DateEdit, '+');
        box.NextBtn->click();
    });
    EXPECT_TRUE(TclInputDate(kit.host, value, "When", today));
    EXPECT_EQ(value, "06/16/2024");
}

TEST(ScriptInputBox, AListSelectsByNumberAndChangesOnlyOnOk) {
    ScriptBoxKit kit;
    const std::vector<std::string> items = {"one", "two", "three", "four"};
    // Selections are 0-based row numbers as text: "2" selects row 2 ("three"), and the non-number
    // "x" is ignored.
    std::vector<std::string> selections = {"2", "x"};
    kit.whenUp([](TInputFieldForm& box) {
        EXPECT_EQ(box.PickList1->currentRow(), 2);
        EXPECT_TRUE(box.PickList1->item(2)->isSelected());
        EXPECT_TRUE(box.NextBtn->isEnabled());
        box.BackBtn->click();
    });
    // Back returns false and leaves the selections exactly as given, the ignored "x" included.
    EXPECT_FALSE(TclInputList(kit.host, selections, items, "Pick", false));
    EXPECT_EQ(selections, (std::vector<std::string>{"2", "x"}));

    // "x" is not a number and "9" is past the four rows, which leaves rows 3 and 1, hence "2 items
    // selected".
    selections = {"x", "3", "9", "1"};
    kit.whenUp([](TInputFieldForm& box) {
        EXPECT_EQ(box.PickListStatusPnl->text(), QStringLiteral("2 items selected  "));
        box.PickListClearBtn->click();
        // With nothing selected, OK is disabled.
        EXPECT_FALSE(box.NextBtn->isEnabled());
        // Each search followed by Space selects the row found: "t" reaches "two" and "f" reaches
        // "four", so rows 1 and 3 come back in ascending order.
        QTest::keyClicks(box.SearchEdit, "t");
        QTest::keyClick(box.SearchEdit, Qt::Key_Space);
        QTest::keyClicks(box.SearchEdit, "f");
        QTest::keyClick(box.SearchEdit, Qt::Key_Space);
        EXPECT_TRUE(box.NextBtn->isEnabled());
        box.NextBtn->click();
    });
    EXPECT_TRUE(TclInputList(kit.host, selections, items, "Pick", true));
    EXPECT_EQ(selections, (std::vector<std::string>{"1", "3"}));
}

TEST(ScriptInputBoxes, AnswerTheScriptCommandsAndReachTheSessionBox) {
    ScriptBoxKit kit;
    QWidget sessionBox;
    QWidget* current = nullptr;
    // The today provider is fixed at 2024-02-29, and the session box provider returns whatever
    // current points to, which is null at first.
    TclScriptInputBoxes boxes(kit.host, [] { return QDate(2024, 2, 29); }, [&] { return current; });
    EXPECT_FALSE(boxes.sessionBoxExists());
    EXPECT_FALSE(boxes.sessionBoxVisible());
    boxes.setSessionBoxVisible(true);
    current = &sessionBox;
    // The session box counts as existing once the provider returns a widget.
    EXPECT_TRUE(boxes.sessionBoxExists());
    boxes.setSessionBoxVisible(true);
    EXPECT_TRUE(boxes.sessionBoxVisible());
    boxes.setSessionBoxVisible(false);
    EXPECT_FALSE(sessionBox.isVisible());

    kit.whenUp([](TInputFieldForm& box) { box.NextBtn->click(); });
    // The unparsable initial date falls back to the provided today, which comes back as
    // "02/29/2024".
    EXPECT_EQ(boxes.askDate("When", "not a date"), std::optional<std::string>("02/29/2024"));
    kit.whenUp([](TInputFieldForm& box) {
        box.PickList1->item(0)->setSelected(true);
        box.NextBtn->click();
    });
    // Preselected row 2 plus the clicked row 0 come back in ascending order as {0, 2}.
    EXPECT_EQ(boxes.askList("Pick", {"a", "b", "c"}, {2}, true), (std::optional<std::vector<int>>{{0, 2}}));
    kit.whenUp([](TInputFieldForm& box) { box.BackBtn->click(); });
    // A cancelled box gives nullopt instead of a value.
    EXPECT_EQ(boxes.askMemo("Text", "x", false), std::nullopt);
    kit.whenUp([](TInputFieldForm& box) { box.NextBtn->click(); });
    EXPECT_TRUE(boxes.showMessage("Note", "Hi"));
    kit.whenUp([](TInputFieldForm& box) { box.NextBtn->click(); });
    // OK without edits returns the initial text.
    EXPECT_EQ(boxes.askString("Name", "Ann"), std::optional<std::string>("Ann"));
}
