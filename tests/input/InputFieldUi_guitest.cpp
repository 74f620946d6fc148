/*
 * Drives the real input field box through its ask calls, each of which waits inside the box until
 * a command is given. BoxKit queues actions keyed by field number, and a 5 ms timer runs the front
 * action once the box is visible, idle and on that field. So each test queues its actions first
 * and then makes the blocking ask. The kit also points settings at a temporary ini file, installs
 * an in-memory clipboard and fixes the date formats to a known today. The last test routes a whole
 * session walk through the box for three kinds of field.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "input/FieldAnswers.h"
#include "input/InputFieldUi.h"
#include "input/InputTags.h"
#include "input/PlaceholderKeeper.h"
#include "input/ScriptedSessionUi.h"
#include "input/SessionContext.h"
#include "input/SessionMemo.h"
#include "input/TDateEdit.h"
#include "input/TInputFieldForm.h"
#include "input/TPickList.h"
#include "platform/MemoryClipboard.h"
#include "store/core/IniFile.h"
#include "store/ui/MemoText.h"
#include "tests/support/FakeSessionHost.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::FakeSessionHost;
using tv::test::PressHelpAndF1;
using tv::test::RecordingDialogPresenter;

namespace {

// The review window's placeholder table over the box's memo.
class TablePlaceholderKeeper : public PlaceholderKeeper {
public:
    // Replaces the tags in the memo with numbered placeholders starting at firstNumber, using the
    // same table the review window uses; Restore swaps the tags back.
    void Hide(QPlainTextEdit& memo, int firstNumber) override {
        MemoText(&memo).setText(table.hide(MemoText(&memo).text(), firstNumber));
    }
    void Restore(QPlainTextEdit& memo) override { MemoText(&memo).setText(table.restore(MemoText(&memo).text())); }
    // Counts clears, so a test can check that one free-form ask clears the table exactly once.
    void Clear() override {
        table.clear();
        ++clears;
    }
    PlaceholderTable table;
    int clears = 0;
};

using BoxAction = std::function<void(TInputFieldForm&)>;

// The fixture every box test builds. Members are constructed in declaration order, so log must
// precede tcl, and host, tcl and dates must precede ui, which take them in the initializer list.
struct BoxKit {
    explicit BoxKit(std::vector<ScriptedTclEvaluator::Rule> rules = {})
        : tcl(std::move(rules), log), ui(host, tcl, dates) {
        // The US locale keeps the box's date texts predictable, and the box's placement settings
        // go to an ini file in the test's own folder.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetIniFileName(dir.file("Tavelkrn.ini"));
        setCurrentClipboard(clipboard);
        // The timer polls because the ask calls block inside the box's wait, so the test's queued
        // actions can only run from timer ticks during that wait.
        driver.setInterval(5);
        QObject::connect(&driver, &QTimer::timeout, [this] { drive(); });
        driver.start();
    }
    // The form is freed while the clipboard is still installed. Among the members, the timer,
    // declared last, is destroyed first.
    ~BoxKit() {
        ui.FreeInputFieldForm();
        setCurrentClipboard(nullptr);
    }
    // The action runs once the box waits on field fieldNo.
    BoxKit& when(int fieldNo, BoxAction action) {
        // Actions run strictly in queue order, so an action waiting for a later field holds back
        // every action behind it.
        actions.push_back({fieldNo, std::move(action)});
        return *this;
    }
    void drive() {
        TInputFieldForm* form = ui.form();
        // Nothing runs while no box is shown or a command is already set, so an action never lands
        // on a box that has already been answered.
        if (actions.empty() || !form || !form->isVisible() || form->Command() != icNone) return;
        if (form->FieldNumber() != actions.front().first) return;
        // The action is taken off the queue before it runs, so a tick during the action finds the
        // next one instead.
        BoxAction action = std::move(actions.front().second);
        actions.pop_front();
        action(*form);
    }
    // A free-form request for the given field, with a fixed caption and prompt; previous is the
    // earlier answer the box opens with.
    FreeFormRequest freeForm(int fieldNo, std::optional<std::string> previous = std::nullopt) {
        FreeFormRequest request;
        request.caption = "Tavelkorn Input Field #" + std::to_string(fieldNo);
        request.prompt = "Your name?";
        request.fieldNo = fieldNo;
        request.previous = std::move(previous);
        return request;
    }
    // Builds a pick-list request the way a session does. It parses the head's prompt, strips the
    // options from it, reads the items with those options and takes the opening selection from an
    // empty stored answer.
    PickListRequest pickList(const std::string& tag, int fieldNo = 1) {
        PickListRequest request;
        request.fieldNo = fieldNo;
        request.caption = "Pick";
        InputTagHead head = ParseInputTagHead(tag, InputTagKind::PickList);
        request.prompt = head.prompt;
        request.options = TakeInputTagOptions(request.prompt, InputTagKind::PickList);
        request.items = ReadPickItems(tag, request.options);
        request.selection = FirstPickSelection("", request.items, request.options.single);
        return request;
    }

    test::TempDir dir;
    FakeSessionHost host;
    SessionLog log;
    ScriptedTclEvaluator tcl;
    EnglishDateFormats dates{QDate(2024, 3, 5)};
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    RecordingDialogPresenter boxes;
    InputFieldUi ui;
    std::deque<std::pair<int, BoxAction>> actions;
    QTimer driver;
};

// Five rows: Warm (header), Red, Orange, Cold (header) and Blue. That gives rows 0 to 4, with
// headers at 0 and 3.
const char* kGroupColors = "{@INPUT Color @GROUP\r\n*Warm\r\nRed\r\nOrange\r\n*Cold\r\nBlue\r\n}";

} // namespace

// Each page asks for its own context, the Help button and F1 alike.
TEST(InputBoxHelp, HelpAndF1AskForTheShownPagesContext) {
    BoxKit kit;   // the box's placement goes to a settings file of the test's own
    FakeSessionHost& host = kit.host;
    TInputFieldForm form(host);
    const std::pair<TInputFieldForm::Page, int> pages[] = {
        {TInputFieldForm::pgFreeForm, TInputFieldForm::kFreeFormHelp},
        {TInputFieldForm::pgPickList, TInputFieldForm::kPickListHelp},
        {TInputFieldForm::pgDate, TInputFieldForm::kDateHelp},
        {TInputFieldForm::pgError, TInputFieldForm::kMessageHelp},
    };
    // Each page is shown with its context, then the Help button and F1 are both pressed, so the
    // recorded list must hold that context twice.
    for (const auto& [page, context] : pages) {
        host.helpContexts.clear();
        form.SetPage(page, context);
        PressHelpAndF1(form, form.HelpBtn);
        EXPECT_EQ(host.helpContexts, (std::vector<int>{context, context})) << page;
    }
}

TEST(InputBoxFreeForm, BackAndRestartFromFieldTwoAndNextWithText) {
    BoxKit kit;
    // Field 1 has no earlier field, so Back and Restart are off, and Next stays off until the memo
    // holds text.
    kit.when(1, [](TInputFieldForm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Tavelkorn Input Field #1"));
        EXPECT_EQ(form.TitleLbl->text(), QStringLiteral("Your name?"));
        EXPECT_FALSE(form.BackBtn->isEnabled());
        EXPECT_FALSE(form.RestartBtn->isEnabled());
        EXPECT_FALSE(form.NextBtn->isEnabled());
        QTest::keyClicks(form.Memo1, "Ann");
        EXPECT_TRUE(form.NextBtn->isEnabled());
        form.HelpBtn->click();
        form.NextBtn->click();
    });
    FreeFormReply reply = kit.ui.askFreeForm(kit.freeForm(1));
    EXPECT_EQ(reply.command, icNext);
    EXPECT_EQ(reply.text, "Ann");
    // The one Help click records a single context, and Next then ends the ask.
    EXPECT_EQ(kit.host.helpContexts, std::vector<int>{44});
    // The host sees the main window activated, input mode switched on and the form activated, in
    // that order.
    EXPECT_EQ(kit.host.calls, (std::vector<std::string>{"activate main", "input mode on", "activate form"}));
    // Each key typed into the memo has the main window set the keyboard layer's state (so
    // that keywords expand there); Type It stays usable.
    EXPECT_GE(kit.host.windowActiveReports, 3);
    EXPECT_TRUE(kit.host.typeItBlocks.empty());

    kit.when(2, [](TInputFieldForm& form) {
        // On field 2, Back and Restart are on, and the memo opens with the previous answer.
        EXPECT_TRUE(form.BackBtn->isEnabled());
        EXPECT_TRUE(form.RestartBtn->isEnabled());
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Ann"));
        form.BackBtn->click();
    });
    reply = kit.ui.askFreeForm(kit.freeForm(2, "Ann"));
    EXPECT_EQ(reply.command, icBack);
    for (auto [button, command] : {std::pair{&TInputFieldForm::RestartBtn, icRestart},
                                   {&TInputFieldForm::PreviewBtn, icPreview},
                                   {&TInputFieldForm::SaveSessionBtn, icSave},
                                   {&TInputFieldForm::RestoreSessionBtn, icRestore}}) {
        // Each remaining button ends the ask with its own command. The lambda copies the member
        // pointer because the loop's structured binding is not captured directly.
        kit.when(2, [button = button](TInputFieldForm& form) { (form.*button)->click(); });
        EXPECT_EQ(kit.ui.askFreeForm(kit.freeForm(2, "Ann")).command, command);
    }
}

TEST(InputBoxFreeForm, TagsInThePreviousAnswerAreHiddenWhileEditing) {
    BoxKit kit;
    TablePlaceholderKeeper keeper;
    // With a keeper set, the box hides tags in the previous answer while it is being edited and
    // restores them in the reply.
    kit.ui.setPlaceholderKeeper(&keeper);
    kit.when(2, [](TInputFieldForm& form) {
        // Field 2's box shows the tag as placeholder #3, and the typed '?' is added at the end.
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Hi {@INPUT FIELD #3}!"));
        form.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(form.Memo1, "?");
        form.NextBtn->click();
    });
    const FreeFormReply reply = kit.ui.askFreeForm(kit.freeForm(2, "Hi {@INPUT Name}!"));
    // The reply carries the original tag back with the typed text after it, and the table was
    // cleared once.
    EXPECT_EQ(reply.text, "Hi {@INPUT Name}!?");
    EXPECT_EQ(keeper.clears, 1);

    // Without a review window the tags stay as they are.
    kit.ui.setPlaceholderKeeper(nullptr);
    kit.when(2, [](TInputFieldForm& form) {
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Hi {@INPUT Name}!"));
        form.NextBtn->click();
    });
    EXPECT_EQ(kit.ui.askFreeForm(kit.freeForm(2, "Hi {@INPUT Name}!")).text, "Hi {@INPUT Name}!");
}

TEST(InputBoxFreeForm, EnterIsANewLineOnlyWithWantReturns) {
    BoxKit kit;
    // Without wantReturns, Ctrl+Return and Ctrl+Tab insert a break and a tab, and a plain Return
    // ends the field as Next without the button being clicked.
    kit.when(1, [](TInputFieldForm& form) {
        QTest::keyClicks(form.Memo1, "a");
        QTest::keyClick(form.Memo1, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(form.Memo1, "b");
        QTest::keyClick(form.Memo1, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClicks(form.Memo1, "c");
        QTest::keyClick(form.Memo1, Qt::Key_Return);
    });
    FreeFormReply reply = kit.ui.askFreeForm(kit.freeForm(1));
    EXPECT_EQ(reply.command, icNext);
    // Breaks in the reply come out as CRLF.
    EXPECT_EQ(reply.text, "a\r\nb\tc");

    FreeFormRequest request = kit.freeForm(1);
    // With wantReturns, a plain Return only adds a break, so Next has to be clicked.
    request.options.wantReturns = true;
    kit.when(1, [](TInputFieldForm& form) {
        QTest::keyClicks(form.Memo1, "x");
        QTest::keyClick(form.Memo1, Qt::Key_Return);
        QTest::keyClicks(form.Memo1, "y");
        form.NextBtn->click();
    });
    reply = kit.ui.askFreeForm(request);
    EXPECT_EQ(reply.text, "x\r\ny");
}

TEST(InputBoxCancel, AsksUnlessNoConfirmAbort) {
    BoxKit kit;
    // The two confirmations are answered No, then Yes.
    kit.boxes.answer(mrNo).answer(mrYes);
    kit.when(1, [](TInputFieldForm& form) {
        form.CancelBtn->click();
        // After a No, the box keeps waiting with no command.
        EXPECT_EQ(form.Command(), icNone);
        form.CancelBtn->click();
    });
    EXPECT_EQ(kit.ui.askFreeForm(kit.freeForm(1)).command, icCancel);
    ASSERT_EQ(kit.boxes.requests().size(), 2u);
    EXPECT_EQ(kit.boxes.requests()[0].text, QStringLiteral("Abort input and return to your word processor.\nAre you sure?"));
    EXPECT_EQ(kit.boxes.requests()[0].caption, QStringLiteral("Tavelkorn"));
    // The confirmation's default button is No.
    EXPECT_EQ(kit.boxes.requests()[0].defaultButton, mbNo);

    // With noConfirmAbort set, Escape cancels at once and no new confirmation is recorded.
    kit.host.noConfirmAbort = true;
    kit.when(1, [](TInputFieldForm& form) { QTest::keyClick(form.Memo1, Qt::Key_Escape); });
    EXPECT_EQ(kit.ui.askFreeForm(kit.freeForm(1)).command, icCancel);
    EXPECT_EQ(kit.boxes.requests().size(), 2u);
}

TEST(InputBoxPickList, ASingleChoiceOpensOnItsFirstItemAndBlocksTypeIt) {
    BoxKit kit;
    // Inserts ' @SINGLE' right after 'Color' in the tag's first line.
    PickListRequest request = kit.pickList(std::string(kGroupColors).replace(13, 0, " @SINGLE"));
    ASSERT_TRUE(request.options.single);
    kit.when(1, [&kit](TInputFieldForm& form) {
        // Type It is blocked while the box is up. The single choice opens on row 1, the first item
        // below the Warm header, with no count in the status panel and Select All off.
        EXPECT_TRUE(kit.host.typeItBlocked);
        EXPECT_EQ(form.Notebook1->currentIndex(), TInputFieldForm::pgPickList);
        EXPECT_EQ(form.PickList1->currentRow(), 1);
        EXPECT_TRUE(form.NextBtn->isEnabled());
        EXPECT_EQ(form.PickListStatusPnl->text(), QString());
        EXPECT_FALSE(form.PickListSelectAllBtn->isEnabled());
        // A header cannot be the answer.
        form.PickList1->setCurrentRow(3);
        // The row was moved directly, so the status is updated by hand. With row 3 being the Cold
        // header, Next turns off.
        form.UpdatePickListStatus();
        EXPECT_FALSE(form.NextBtn->isEnabled());
        // Down in the search box moves from the Cold header to Blue at row 4, which turns Next
        // back on.
        QTest::keyClick(form.SearchEdit, Qt::Key_Down);
        EXPECT_EQ(form.PickList1->currentRow(), 4);
        EXPECT_TRUE(form.NextBtn->isEnabled());
        form.NextBtn->click();
    });
    const PickListReply reply = kit.ui.askPickList(request);
    EXPECT_EQ(reply.command, icNext);
    EXPECT_EQ(reply.chosen, std::vector<int>{4});
    // Type It was blocked for the box and unblocked afterwards.
    EXPECT_EQ(kit.host.typeItBlocks, (std::vector<bool>{true, false}));
    EXPECT_GE(kit.host.windowActiveReports, 1) << "the shown list has the main window set the keyboard layer's state";
}

TEST(InputBoxPickList, AMultipleChoiceCountsItsSelection) {
    BoxKit kit;
    kit.when(1, [](TInputFieldForm& form) {
        // A multiple choice with nothing selected keeps Next off.
        EXPECT_FALSE(form.NextBtn->isEnabled());
        EXPECT_EQ(form.PickListStatusPnl->text(), QStringLiteral("0 items selected  "));
        // Typing moves the caret to the first match without selecting it; Space selects it.
        QTest::keyClicks(form.SearchEdit, "or");
        // 'or' first matches Orange, at row 2.
        EXPECT_EQ(form.PickList1->currentRow(), 2);
        EXPECT_FALSE(form.PickList1->item(2)->isSelected());
        QTest::keyClick(form.SearchEdit, Qt::Key_Space);
        EXPECT_TRUE(form.PickList1->item(2)->isSelected());
        EXPECT_EQ(form.SearchEdit->text(), QString());
        EXPECT_EQ(form.PickListStatusPnl->text(), QStringLiteral("1 item selected  "));
        EXPECT_TRUE(form.NextBtn->isEnabled());
        // Select All selects the three items and leaves both headers unselected.
        form.PickListSelectAllBtn->click();
        EXPECT_EQ(form.PickListStatusPnl->text(), QStringLiteral("3 items selected  "));
        EXPECT_FALSE(form.PickList1->item(0)->isSelected());
        // Space on Blue toggles it off, leaving Red and Orange, so the reply holds rows 1 and 2 in
        // row order.
        QTest::keyClicks(form.SearchEdit, "bl");
        QTest::keyClick(form.SearchEdit, Qt::Key_Space);
        EXPECT_EQ(form.PickListStatusPnl->text(), QStringLiteral("2 items selected  "));
        form.NextBtn->click();
    });
    const PickListReply reply = kit.ui.askPickList(kit.pickList(kGroupColors));
    EXPECT_EQ(reply.chosen, (std::vector<int>{1, 2}));

    kit.when(2, [](TInputFieldForm& form) {
        // The earlier selection {2} is shown; Clear empties it and turns Next off, and Back then
        // returns no rows.
        EXPECT_TRUE(form.PickList1->item(2)->isSelected());
        form.PickListClearBtn->click();
        EXPECT_FALSE(form.NextBtn->isEnabled());
        form.BackBtn->click();
    });
    PickListRequest again = kit.pickList(kGroupColors, 2);
    again.selection = {2};
    const PickListReply back = kit.ui.askPickList(again);
    EXPECT_EQ(back.command, icBack);
    EXPECT_TRUE(back.chosen.empty());
}

TEST(InputBoxDate, ShowsTheStyleAndDateItWasGivenAndReadsTheKeys) {
    BoxKit kit;
    DateRequest request;
    request.fieldNo = 1;
    request.day = DayNumberOf(QDate(2024, 3, 5));
    request.longStyle = false;
    request.options.longDate = true;
    kit.when(1, [&kit](TInputFieldForm& form) {
        // The request's short style is checked even though the options say @LONG. The choices are
        // numbered &1 and &2 for keyboard access, and the edit shows a zero-padded date.
        EXPECT_TRUE(kit.host.typeItBlocked);
        EXPECT_TRUE(form.ShortDateOpt->isChecked());
        EXPECT_EQ(form.LongDateOpt->text(), QStringLiteral("&1. Tuesday, March 5, 2024"));
        EXPECT_EQ(form.ShortDateOpt->text(), QStringLiteral("&2. 3/5/2024"));
        EXPECT_EQ(form.DateEdit->text(), QStringLiteral("03/05/2024"));
        EXPECT_TRUE(form.NextBtn->isEnabled());
        // 'H' takes the date from March 5 to March 31, and Return in the date edit ends the field
        // as Next with the long style now checked.
        QTest::keyClick(form.DateEdit, 'H');
        form.LongDateOpt->setChecked(true);
        QTest::keyClick(form.DateEdit, Qt::Key_Return);
    });
    const DateReply reply = kit.ui.askDate(request);
    EXPECT_EQ(reply.command, icNext);
    EXPECT_EQ(reply.day, DayNumberOf(QDate(2024, 3, 31)));
    EXPECT_TRUE(reply.longStyle);
    EXPECT_EQ(kit.host.typeItBlocks, (std::vector<bool>{true, false}));

    // A day outside the calendar opens on today.
    request.day = DayNumberOf(QDate(1, 1, 1)) - 5;
    kit.when(1, [](TInputFieldForm& form) {
        // The box opens on the kit's fixed today, 5 March 2024, not on the clock's date.
        EXPECT_EQ(form.DateEdit->Date(), QDate(2024, 3, 5));
        form.NextBtn->click();
    });
    EXPECT_EQ(kit.ui.askDate(request).day, DayNumberOf(QDate(2024, 3, 5)));
}

TEST(InputBoxMessage, AnErrorFocusesCancelAndSounds) {
    BoxKit kit;
    kit.host.noConfirmAbort = true;
    kit.when(3, [&kit](TInputFieldForm& form) {
        // An ERROR! title puts the focus on Cancel, and the CRLF in the text shows as a single
        // line break.
        EXPECT_TRUE(kit.host.typeItBlocked);
        EXPECT_EQ(form.MsgMemo->toPlainText(), QStringLiteral("Unable to open\nthe file"));
        EXPECT_EQ(form.TitleLbl->text(), QStringLiteral("ERROR!"));
        EXPECT_EQ(form.focusWidget(), form.CancelBtn);
        form.CancelBtn->click();
    });
    EXPECT_EQ(kit.ui.showMessage("Field", "ERROR!", 3, "Unable to open\r\nthe file"), icCancel);
    // The error beeps once, and the plain message later adds no second beep.
    EXPECT_EQ(kit.host.beeps, std::vector<uint32_t>{0x30});
    EXPECT_EQ(kit.host.typeItBlocks, (std::vector<bool>{true, false}));

    kit.when(1, [](TInputFieldForm& form) {
        // A User Message title focuses Next instead.
        EXPECT_EQ(form.focusWidget(), form.NextBtn);
        form.NextBtn->click();
    });
    EXPECT_EQ(kit.ui.showMessage("Field", "User Message", 1, "Hello"), icNext);
    EXPECT_EQ(kit.host.beeps.size(), 1u);
}

TEST(InputBoxOnShow, AFailingScriptIsReportedAndTheFieldStillAsked) {
    // Rules are matched against the script: 'bad*' fails with a result and error info, and 'good'
    // succeeds.
    BoxKit kit({{"bad*", false, "oops", "at line 1"}, {"good", true, "", ""}});
    FreeFormRequest request = kit.freeForm(1);
    // The @ONSHOW script is trimmed before it runs, as the log shows.
    request.onShow = "  bad script ";
    kit.boxes.answer(mrOk);
    kit.when(1, [](TInputFieldForm& form) {
        QTest::keyClicks(form.Memo1, "z");
        form.NextBtn->click();
    });
    const FreeFormReply reply = kit.ui.askFreeForm(request);
    EXPECT_EQ(reply.command, icNext);
    EXPECT_EQ(reply.text, "z");
    ASSERT_EQ(kit.boxes.requests().size(), 1u);
    // The error box joins the result, a STACK TRACE line and the error info with CRLF under a Tcl
    // Error caption, and the field is still asked afterwards.
    EXPECT_EQ(kit.boxes.requests()[0].text, QStringLiteral("oops\r\nSTACK TRACE:\r\nat line 1"));
    EXPECT_EQ(kit.boxes.requests()[0].caption, QStringLiteral("Tcl Error"));
    EXPECT_EQ(kit.log.front(), (std::vector<std::string>{"tcl", "bad script"}));
}

TEST(InputBoxWait, EndsWithNoCommandWhenTheBoxGoesOrTheProgramCloses) {
    BoxKit kit;
    // Deleting the box while it waits ends the ask with no command, keeps the previous answer as
    // the text and leaves the ui without a form.
    kit.when(1, [](TInputFieldForm& form) { form.deleteLater(); });
    const FreeFormReply gone = kit.ui.askFreeForm(kit.freeForm(1, "kept"));
    EXPECT_EQ(gone.command, icNone);
    EXPECT_EQ(gone.text, "kept");
    EXPECT_EQ(kit.ui.form(), nullptr);

    // When the host reports that the program is ending, the ask ends with no command and Type It
    // is unblocked again.
    kit.when(1, [&kit](TInputFieldForm&) { kit.host.terminating = true; });
    DateRequest date;
    date.fieldNo = 1;
    EXPECT_EQ(kit.ui.askDate(date).command, icNone);
    EXPECT_FALSE(kit.host.typeItBlocked);
}

TEST(InputBoxSettings, ColumnsOutsideOneToTenAreIgnoredAndWrittenBack) {
    // Pairs of stored and expected column counts: 3 is kept, while 11 and 0 fall back to 1.
    for (auto [stored, expected] : {std::pair{3, 3}, {11, 1}, {0, 1}}) {
        BoxKit kit;
        {
            // The inner block ends the IniFile object before the box is shown.
            IniFile ini = OpenIniFile();
            ini.writeInteger("InputFieldFrm", "Columns", stored);
        }
        kit.when(1, [expected = expected](TInputFieldForm& form) {
            EXPECT_EQ(form.ColumnsEdit->value(), expected);
            EXPECT_EQ(form.PickList1->Columns(), expected);
            form.ColumnsEdit->setValue(4);
            form.PickListSelectAllBtn->click();
            form.NextBtn->click();
        });
        kit.ui.askPickList(kit.pickList(kGroupColors));
        // Freeing the form writes its settings back, so the new column count and a width can be
        // read afterwards.
        kit.ui.FreeInputFieldForm();
        EXPECT_EQ(OpenIniFile().readInteger("InputFieldFrm", "Columns", 0), 4);
        EXPECT_NE(OpenIniFile().readInteger("InputFieldFrm", "Width", 0), 0);
    }
}

namespace {

// The scripted windows with the real box for the fields.
class BoxSessionUi : public ScriptedSessionUi {
public:
    // Sends the four field asks to the real box, while the rest of the session ui keeps its
    // scripted behaviour.
    BoxSessionUi(SessionLog& log, TclEvaluator& tcl, InputFieldUi& fields)
        : ScriptedSessionUi({}, log, tcl), fields_(fields) {}
    FreeFormReply askFreeForm(const FreeFormRequest& r) override { return fields_.askFreeForm(r); }
    PickListReply askPickList(const PickListRequest& r) override { return fields_.askPickList(r); }
    DateReply askDate(const DateRequest& r) override { return fields_.askDate(r); }
    TInputSessionCommand showMessage(const std::string& caption, const std::string& title, int fieldNo,
                                     const std::string& text) override {
        return fields_.showMessage(caption, title, fieldNo, text);
    }

private:
    InputFieldUi& fields_;
};

} // namespace

TEST(InputBoxWalk, AnswersAFreeFormAPickListAndADate) {
    BoxKit kit;
    kit.when(1, [](TInputFieldForm& form) {
        QTest::keyClicks(form.Memo1, "Bob");
        form.NextBtn->click();
    });
    // The single list opens on Red, and Down moves it to Blue.
    kit.when(2, [](TInputFieldForm& form) {
        QTest::keyClick(form.SearchEdit, Qt::Key_Down);
        form.NextBtn->click();
    });
    kit.when(3, [](TInputFieldForm& form) {
        // '+' moves the date one day forward, from 5 to 6 March.
        QTest::keyClick(form.DateEdit, '+');
        form.NextBtn->click();
    });
    BoxSessionUi ui(kit.log, kit.tcl, kit.ui);
    // Three tags in one text, a free form, a single pick list bound to c and a date, asked as
    // fields 1 to 3.
    PlainSessionMemo memo("{@INPUT Name} likes {@INPUT(c) Color @SINGLE\r\nRed\r\nBlue\r\n} from {@INPUTDATE When}.");
    SessionContext context{ui, kit.tcl, kit.dates, "", nullptr};
    TTVInputList list;
    EXPECT_EQ(list.Run(memo, context), icDone);
    EXPECT_EQ(memo.text(), "Bob likes Blue from 3/6/2024.");
    // The queue is empty, so every action ran on the field it was meant for.
    EXPECT_TRUE(kit.actions.empty());
}
