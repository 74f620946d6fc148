// Expansions with fill-in fields on the simulated platform: the real main window starts the
// review window, the walk's fields are answered by scripted answers, and the review window is
// driven through its buttons and keys.
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "input/TInputFieldForm.h"
#include "tests/app/SessionFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/WindowLayout.h"

namespace tv::test {
namespace {

TEST_F(SessionTest, AFreeFormAnswerIsReviewedThenTypedOnce) {
    typeDearAnsweredBob();
    ASSERT_NE(review(), nullptr);
    EXPECT_TRUE(review()->isVisible());
    EXPECT_EQ(reviewText(), "Dear Bob,");
    EXPECT_TRUE(form->Activation().InputFieldMode());
    // The engine side reports its input-field memo as a WindowId, so the review memo's pointer is
    // cast the same way to compare them. A match means the keys the engine sends go into the
    // review memo, not into the target.
    EXPECT_EQ(form->EngineSide().InputFieldMemo(), static_cast<WindowId>(reinterpret_cast<uintptr_t>(review()->Memo1)))
        << "the engine's keys go to the review memo";
    // Nothing is typed while the review window waits: startTypings counts typing runs and stays at
    // zero until the text is accepted.
    EXPECT_EQ(form->startTypings, 0);

    // OK closes the review window and starts exactly one typing run. finish() lets that run
    // complete, so the target and the main memo both hold the reviewed text and input-field mode
    // is off again.
    click(review()->OKBtn);
    EXPECT_EQ(review(), nullptr);
    EXPECT_EQ(form->startTypings, 1);
    finish();
    EXPECT_EQ(targetText(), "Dear Bob,");
    EXPECT_FALSE(form->Activation().InputFieldMode());
    EXPECT_EQ(memoText(), "Dear Bob,");
}

// Maximize is its only border icon, every caption is whole down to its smallest size, and Help
// and F1 ask the main window's help for its context.
TEST_F(SessionTest, TheReviewWindowHasMaximizeOnlyAndEveryCaptionWhole) {
    typeDearAnsweredBob();
    ASSERT_NE(review(), nullptr);
    const Qt::WindowFlags flags = review()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    // An empty list from LayoutFaults means no caption was cut. The label names the check in any
    // failure message, and the second check repeats it at the smallest size.
    EXPECT_EQ(LayoutFaults(*review(), "review-window"), std::vector<std::string>{});
    // Resizing to the declared minimum and reading the size back shows that the window accepts
    // that size. The memo still keeps at least 150 pixels of width.
    review()->resize(TInputMemoDlg::kMinimumWidth, TInputMemoDlg::kMinimumHeight);
    pump();
    EXPECT_EQ(review()->size(), QSize(TInputMemoDlg::kMinimumWidth, TInputMemoDlg::kMinimumHeight));
    EXPECT_EQ(LayoutFaults(*review(), "review-window-smallest"), std::vector<std::string>{}) << "at the smallest size";
    EXPECT_GE(review()->Memo1->width(), 150);

    // The help ini maps context 36 to topic "review" with prefix "t" and suffix ".html". So the
    // expected file is prefix + topic + suffix, which is "treview.html" under the program folder's
    // help directory.
    writeFile(programFolder.file("tv10.chm.ini"), "[PREF]\r\nPREFIX=t\r\nSUFFIX=.html\r\n[t]\r\n36=review\r\n");
    // Two OK answers are queued because the Help button and F1 each show their own "not installed"
    // box.
    boxes.answer(mrOk).answer(mrOk);
    PressHelpAndF1(*review(), review()->HelpBtn);
    EXPECT_EQ(boxes.shownTexts(), QStringList(2, QString::fromStdString("The help topic \"" + programFolder.path() +
                                                                        "/help/treview.html\" is not installed.")));
    // The window stays on top: a box below it would leave the user with no answer.
    for (const DialogRequest& box : boxes.requests()) EXPECT_TRUE(box.stayOnTop);
}

// The program's own input box: answered through its widgets while it waits.
TEST_F(SessionTest, DearBobThroughTheInputBoxAndTheReviewWindow) {
    // With realSessions set, the fields are asked in the program's own input box instead of by
    // scripted answers. That is why a timer answers the box while typeEntry waits in it.
    start("UseClipboard=0\r\n", {{"dear", "Dear {@INPUT Name},", kDearShortcut}});
    form->realSessions = true;
    QTimer answer;
    int answered = 0;
    int waited = 0;
    bool focused = false;
    // Each tick looks for a visible box that has no command yet (icNone). A box already answered,
    // or not yet shown, makes the tick return, so each box gets one answer.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        InputBoxView* view = InputMemoDlg ? InputMemoDlg->BoxView() : nullptr;
        auto* box = view ? qobject_cast<TInputFieldForm*>(view->BoxWindow()) : nullptr;
        if (!box || !box->isVisible() || box->Command() != icNone) return;
        // The box is answered once it has been given the keyboard focus (or has waited long).
        const std::vector<WindowId> activated = desktop.activations();
        focused = std::find(activated.begin(), activated.end(), static_cast<WindowId>(box->winId())) != activated.end();
        // waited counts the ticks spent without focus. After 500 ticks the box is answered anyway,
        // so the test cannot hang, and `focused` records whether focus had arrived in time.
        if (!focused && ++waited < 500) return;
        EXPECT_EQ(view->FreeFormMemo(), box->Memo1);
        EXPECT_EQ(form->EngineSide().InputFieldMemo(), static_cast<WindowId>(reinterpret_cast<uintptr_t>(box->Memo1)))
            << "the engine's keys go to the box's memo";
        // Setting the memo text and clicking Next is the user's answer "Bob". answered counts
        // these clicks, and exactly one is expected.
        MemoText(box->Memo1).setText("Bob");
        ++answered;
        box->NextBtn->click();
    });
    // The timer fires every millisecond. It only gets to run inside the event loops that typeEntry
    // enters while the walk waits in the box.
    answer.start(1);
    typeEntry();
    answer.stop();
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(focused) << "the box has the keyboard focus";
    ASSERT_NE(review(), nullptr);
    // After the walk the review window's box view no longer holds a box window.
    EXPECT_EQ(review()->BoxView()->BoxWindow(), nullptr) << "the box goes with its walk";
    EXPECT_EQ(reviewText(), "Dear Bob,");
    // The review window's own winId must appear among the desktop's activations, which shows it
    // took the keyboard focus after the box.
    const std::vector<WindowId> activated = desktop.activations();
    EXPECT_NE(std::find(activated.begin(), activated.end(), static_cast<WindowId>(review()->winId())), activated.end())
        << "the review window has the keyboard focus";
    click(review()->OKBtn);
    finish();
    EXPECT_EQ(targetText(), "Dear Bob,");
    EXPECT_EQ(form->startTypings, 1);
}

// Entries with no field for the user to answer never open the review window: their text goes
// straight to one typing run.
TEST_F(SessionTest, WithoutUserFieldsTheTextIsHandedOverWithoutTheWindow) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> answers;
        std::string typed;
    };
    const Case cases[] = {
        {"a message", "Hi{@INPUTMSG Look}!", {"next"}, "Hi!"},
        // The only tag is unclosed: nothing to walk, one hand-over.
        {"an unclosed tag", "Hi {@INPUT x", {}, "Hi {@INPUT x"},
    };
    // Each case clears the target, loads its own answers and builds a fresh form. form.reset() at
    // the end discards the form, so the next startSessions starts clean.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.setWindowText(kTarget, "");
        answers = c.answers;
        startSessions({{"dear", c.text, kDearShortcut}});
        typeEntry();
        EXPECT_EQ(review(), nullptr);
        EXPECT_EQ(form->startTypings, 1);
        finish();
        EXPECT_EQ(targetText(), c.typed);
        form.reset();
    }
}

// Cancelling, either in the box or from the review window, must leave no trace: no typing run, no
// DisplayText call, an empty main memo and an empty keyword edit.
TEST_F(SessionTest, CancellingTypesNothingNotEvenTheKeywordsBackSpaces) {
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        bool review;   // cancelled from the review window
    };
    const Case cases[] = {
        {"in the input box", {"cancel"}, false},
        {"Esc right after the walk", {"next Bob"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.setWindowText(kTarget, "");
        // The call log is cleared per case, so calls("DisplayText") sees only this case's calls.
        hooks.clearCallLog();
        answers = c.answers;
        startSessions({{"dear", "Dear {@INPUT Name},", kDearShortcut}});
        // The keyword and its trigger space are typed through the hook layer; pump() lets the
        // expansion and its walk run.
        hooks.typeText("dear ");
        pump();
        if (c.review) {
            ASSERT_NE(review(), nullptr);
            // In the review case the walk has finished with "Bob"; Esc on the unedited memo closes
            // the window.
            sendKey(review()->Memo1, Qt::Key_Escape);
            pump();
        }
        EXPECT_EQ(review(), nullptr);
        // No box is shown at all, so a cancel is never asked to be confirmed.
        EXPECT_TRUE(boxes.requests().empty()) << "no question";
        finish();
        EXPECT_EQ(form->startTypings, 0);
        EXPECT_TRUE(calls("DisplayText").empty());
        EXPECT_EQ(memoText(), "");
        EXPECT_TRUE(form->KeywordEdit->text().isEmpty());
        form.reset();
    }
}

// The first Esc undoes an edit and leaves the window open; only an Esc on the unchanged text
// closes it.
TEST_F(SessionTest, EscUndoesAnEditBeforeItCancels) {
    typeDearAnsweredBob();
    ASSERT_NE(review(), nullptr);
    QPlainTextEdit* memo = review()->Memo1;
    memo->moveCursor(QTextCursor::End);
    sendKey(memo, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // UpdateButtons is called by hand after each change, so the window's state reflects the memo
    // before Esc is pressed.
    review()->UpdateButtons();
    ASSERT_EQ(reviewText(), "Dear Bob,x");
    sendKey(memo, Qt::Key_Escape);
    pump();
    ASSERT_NE(review(), nullptr);
    EXPECT_EQ(reviewText(), "Dear Bob,");
    review()->UpdateButtons();
    sendKey(review()->Memo1, Qt::Key_Escape);
    pump();
    EXPECT_EQ(review(), nullptr);
}

TEST_F(SessionTest, EnterTypesCtrlEnterAndCtrlTabEdit) {
    typeDearAnsweredBob();
    ASSERT_NE(review(), nullptr);
    QPlainTextEdit* memo = review()->Memo1;
    memo->moveCursor(QTextCursor::End);
    // Ctrl+Enter puts "\r\n" into the memo and Ctrl+Tab puts a tab; neither accepts the text.
    sendKey(memo, Qt::Key_Return, Qt::ControlModifier);
    sendKey(memo, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(reviewText(), "Dear Bob,\r\n\t");
    // Plain Enter accepts like OK: the window goes, the main memo holds the edited text and one
    // typing run starts.
    sendKey(memo, Qt::Key_Return);
    pump();
    EXPECT_EQ(review(), nullptr);
    EXPECT_EQ(memoText(), "Dear Bob,\r\n\t");
    EXPECT_EQ(form->startTypings, 1);
}

TEST_F(SessionTest, RestartBringsTheStartingTextBackWithThePreviousAnswers) {
    // "next Bob" answers the first walk. The bare "next" answers the restarted walk, keeping
    // whatever the field offers.
    answers = {"next Bob", "next"};
    startSessions({{"dear", "Dear {@INPUT Name},", kDearShortcut}});
    typeEntry();
    ASSERT_NE(review(), nullptr);
    MemoText(review()->Memo1).setText("changed");
    // mrYes answers the question that Restart asks before it throws away the changed text.
    boxes.answer(mrYes);
    click(review()->RestartBtn);
    pump();
    ASSERT_NE(review(), nullptr);
    EXPECT_EQ(reviewText(), "Dear Bob,") << "the previous answer was offered again";
    // The first field of each log line names the kind of question asked. Two "freeform" lines mean
    // the field was asked once in each walk.
    const std::vector<std::string> asked = [&] {
        std::vector<std::string> lines;
        for (const auto& fields : log) lines.push_back(fields.at(0));
        return lines;
    }();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "freeform"), 2);
}

TEST_F(SessionTest, InsertingATaggedEntryHidesItsTagsAndTheNextTypeItAsksThem) {
    answers = {"next 1", "next 2"};
    startSessions({{"dear", "A {@INPUT One} B", kDearShortcut}});
    typeEntry();
    ASSERT_NE(review(), nullptr);
    ASSERT_EQ(reviewText(), "A 1 B");
    // setSelection(5, 0) puts the caret at the end of "A 1 B" with nothing selected.
    MemoText(review()->Memo1).setSelection(5, 0);
    typeIt("-{@INPUT Two}");
    // The inserted tag is shown as a numbered placeholder, and Placeholders keeps number 1 mapped
    // to the real tag text.
    EXPECT_EQ(reviewText(), "A 1 B-{@INPUT FIELD #1}");
    EXPECT_EQ(review()->Placeholders().tags(), (std::map<int, std::string>{{1, "{@INPUT Two}"}}));
    EXPECT_TRUE(form->Activation().InputFieldMode());

    // An untagged text replaces the selection.
    MemoText(review()->Memo1).setSelection(0, 1);
    typeIt("Z");
    EXPECT_EQ(reviewText(), "Z 1 B-{@INPUT FIELD #1}");

    // OK first asks the new field ("next 2") and shows the result again. Only the second OK ends
    // the review and types.
    click(review()->OKBtn);
    ASSERT_NE(review(), nullptr) << "the new field was asked: the text is shown again";
    EXPECT_EQ(reviewText(), "Z 1 B-2");
    click(review()->OKBtn);
    finish();
    EXPECT_EQ(targetText(), "Z 1 B-2");
}

TEST_F(SessionTest, AnInsertionInsideAPlaceholderIsRefusedAndChangesNothing) {
    answers = {"next 1", "next"};
    // With answers "next 1" and "next", the message tag leaves nothing behind, so the walk yields
    // "A 1 " and the caret at 4 is its end.
    startSessions({{"dear", "A {@INPUT One} {@INPUTMSG m}", kDearShortcut}});
    typeEntry();
    ASSERT_NE(review(), nullptr);
    MemoText(review()->Memo1).setSelection(4, 0);
    typeIt("{@INPUT Two}");
    const std::string before = reviewText();
    ASSERT_EQ(before, "A 1 {@INPUT FIELD #1}");
    // The placeholder "{@INPUT FIELD #1}" is 17 characters long and starts at 4, so it spans 4 to
    // 20. Carets 5, 10 and 20 all fall inside it.
    for (size_t caret : {size_t{5}, size_t{10}, size_t{20}}) {
        SCOPED_TRACE(caret);
        MemoText(review()->Memo1).setSelection(caret, 0);
        // Each refused insertion shows one warning box, answered OK, and leaves the text, the
        // caret and the single stored tag as they were.
        const size_t shown = boxes.requests().size();
        boxes.answer(mrOk);
        typeIt("{@INPUT Three}");
        ASSERT_EQ(boxes.requests().size(), shown + 1) << "the warning";
        EXPECT_TRUE(boxes.requests().back().text.startsWith("Do not  insert text inside"));
        EXPECT_EQ(reviewText(), before);
        EXPECT_EQ(MemoText(review()->Memo1).selectionStart(), caret);
        EXPECT_EQ(review()->Placeholders().tags().size(), 1u);
    }
}

TEST_F(SessionTest, TypeItGoesIntoTheShownInputBoxFromItsFieldNumberOn) {
    answers = {"next 1"};
    // withBox makes the review window's field asker a BoxFieldAsker, whose box window and memo the
    // test can show and read.
    withBox = true;
    startSessions({{"dear", "A {@INPUT One}", kDearShortcut}});
    typeEntry();
    ASSERT_NE(review(), nullptr);
    auto* box = dynamic_cast<BoxFieldAsker*>(&review()->FieldAsker());
    ASSERT_NE(box, nullptr);
    box->window->show();
    // A shown box with input-field mode on becomes the engine's target memo instead of the review
    // memo.
    form->Activation().SetInputFieldMode(true);
    EXPECT_EQ(form->EngineSide().InputFieldMemo(), static_cast<WindowId>(reinterpret_cast<uintptr_t>(box->memo)));
    typeIt("x {@INPUT Inner}");
    EXPECT_EQ(MemoText(box->memo).text(), "x {@INPUT FIELD #3}");
    EXPECT_EQ(reviewText(), "A 1") << "the review memo is left alone";

    // Once the box is hidden, the engine side reports no memo (0) and typed text goes nowhere.
    box->window->hide();
    typeIt("more");
    EXPECT_EQ(MemoText(box->memo).text(), "x {@INPUT FIELD #3}") << "a hidden box memo takes nothing";
    EXPECT_EQ(form->EngineSide().InputFieldMemo(), 0u);
}

TEST_F(SessionTest, PrintAsksNewTagsFirstThenPrintsWithoutKeyCodes) {
    answers = {"next a", "next b"};
    startSessions({{"dear", "{@INPUT One}{@LEFTBRACE}{@KEY Tab}\r\nline 2", kDearShortcut}});
    typeEntry();
    ASSERT_NE(review(), nullptr);
    // Appending a new tag to the reviewed text makes Print ask it first.
    MemoText(review()->Memo1).setText(reviewText() + "{@INPUT Two}");
    click(review()->PrintBtn);
    EXPECT_TRUE(printer.documents().empty()) << "the new tag was asked, nothing printed";
    const std::string shown = reviewText();
    EXPECT_EQ(shown, "a{@LEFTBRACE}{@KEY Tab}\r\nline 2b");

    click(review()->PrintBtn);
    ASSERT_EQ(printer.documents().size(), 1u);
    // The printed lines differ from the memo: {@LEFTBRACE} prints as "{" and {@KEY Tab} prints as
    // nothing. The memo is then given back its unprinted text.
    EXPECT_EQ(printer.documents()[0], (QStringList{"a{", "line 2b"}));
    EXPECT_EQ(reviewText(), shown) << "the memo gets its text back";

    // setChoice(false) makes the print dialog cancel, so no document is added and the review
    // window stays.
    printer.setChoice(false);
    click(review()->PrintBtn);
    EXPECT_EQ(printer.documents().size(), 1u) << "a cancelled print dialog prints nothing";
    EXPECT_NE(review(), nullptr);
}

TEST_F(SessionTest, SaveAndExitSavesTheReviewTextThatRestoresAtOnce) {
    typeDearAnsweredBob();
    ASSERT_NE(review(), nullptr);
    review()->Memo1->moveCursor(QTextCursor::End);
    typeIt(" {@INPUT PS}");
    ASSERT_EQ(reviewText(), "Dear Bob, {@INPUT FIELD #1}");
    const QString file = QString::fromStdString(configFolder.file("s.tpi"));
    // The scripted file dialog answers with s.tpi, and Button1 saves the session there and closes
    // the window without typing.
    sessionDialogs.choose(file);
    click(review()->Button1);
    EXPECT_EQ(review(), nullptr);
    EXPECT_EQ(form->startTypings, 0) << "nothing typed";

    // Restored from the input box of a new session: the review text with its tag put back.
    answers = {"restore", "next PS"};
    sessionDialogs.choose(file);
    typeEntry();
    ASSERT_NE(review(), nullptr);
    EXPECT_EQ(reviewText(), "Dear Bob, {@INPUT FIELD #1}");
    click(review()->OKBtn);
    ASSERT_NE(review(), nullptr);
    EXPECT_EQ(reviewText(), "Dear Bob, PS");
}

TEST_F(SessionTest, AWalkEndedByAnErrorOrTheStepLimitIsShownForReview) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> answers;
        QString box;   // the start of the message
    };
    // A file that includes itself: the walk never ends on its own.
    const std::string loop = configFolder.file("loop.txt");
    // The file includes itself, so every INPUTFILE step adds another one.
    writeFile(loop, "x{@INPUTFILE " + loop + "}");
    const Case cases[] = {
        {"a damaged session file", "Dear {@INPUT Name},", {"restore"}, "Error restoring Input Session"},
        {"past the step limit, no user field", "{@INPUTFILE " + loop + "}", {}, "Maximum number of input tags"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers = c.answers;
        startSessions({{"dear", c.text, kDearShortcut}});
        const std::string damaged = configFolder.file("bad.tpi");
        // The damaged file is written for both cases, but only the first case, which answers
        // "restore", reads it. The second ends at the step limit.
        writeFile(damaged, "04000000");
        sessionDialogs.choose(QString::fromStdString(damaged));
        const size_t before = boxes.requests().size();
        boxes.answer(mrOk);
        typeEntry();
        // Each case shows exactly one error box, answered OK, and then still opens the review
        // window instead of typing.
        ASSERT_EQ(boxes.requests().size(), before + 1);
        EXPECT_TRUE(boxes.requests().back().text.startsWith(c.box)) << boxes.requests().back().text.toStdString();
        ASSERT_NE(review(), nullptr);
        EXPECT_TRUE(review()->isVisible()) << "nothing is typed unseen";
        EXPECT_EQ(form->startTypings, 0);
        form.reset();
        // The file dialogs are replaced with fresh ones, so the next case's chosen file and
        // request count start empty.
        sessionDialogs = ScriptedFileDialogs();
    }
}

TEST_F(SessionTest, TheSaveAndRestoreProceduresOfTclAreUsedWhenDefined) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> answers;
        bool sessionOpen;   // after the walk
        int dialogs;
    };
    // A tv_OnSaveSession returning TV_CANCEL ends the session, and any other result returns to the
    // field. An empty restore result also returns to the field. A misnamed procedure is not used,
    // so the file dialog opens instead, and the dialogs counted show this.
    const Case cases[] = {
        {"TV_CANCEL ends the session", "proc tv_OnSaveSession {hex} {return TV_CANCEL}", {"save"}, false, 0},
        {"saved: back to the field", "proc tv_OnSaveSession {hex} {return ok}", {"save", "next Bob"}, true, 0},
        {"empty restore: back to the field", "proc tv_OnRestoreSession {} {return {}}", {"restore", "next Bob"}, true, 0},
        {"another name is no procedure", "proc tv_OnSaveSessionX {hex} {return TV_CANCEL}", {"save", "next Bob"}, true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers = c.answers;
        startSessions({{"dear", "Dear {@INPUT Name},", kDearShortcut}});
        ASSERT_NE(form->Tcl(), nullptr);
        ASSERT_TRUE(form->Tcl()->Eval(c.script));
        const size_t before = sessionDialogs.requests().size();
        // Any file dialog in this case is cancelled, so a save through the dialog writes nothing
        // and the walk goes on.
        sessionDialogs.cancel();
        typeEntry();
        EXPECT_EQ(review() != nullptr, c.sessionOpen);
        if (c.sessionOpen) {
            EXPECT_EQ(reviewText(), "Dear Bob,");
        }
        EXPECT_EQ(static_cast<int>(sessionDialogs.requests().size() - before), c.dialogs);
        EXPECT_EQ(form->startTypings, 0);
        form.reset();
        sessionDialogs = ScriptedFileDialogs();
    }
}

TEST_F(SessionTest, TheSessionWindowsHideAndShowWithTheMainWindowOnly) {
    typeDearAnsweredBob();
    ASSERT_NE(review(), nullptr);
    ASSERT_TRUE(review()->isVisible());
    // While input-field mode holds, the main window stays hidden even when asked to come up.
    EXPECT_FALSE(form->isVisible()) << "input-field mode keeps the main window down";

    form->ActivateMainWindow();
    pump();
    EXPECT_FALSE(form->isVisible()) << "left hidden while the review window exists";
    EXPECT_TRUE(review()->isVisible());

    form->show();
    pump();
    // Hiding and showing the main window hides and shows the review window with it. HideBtnClick
    // and MinimizeApplication leave the review window shown.
    form->hide();   // as around a file dialog
    pump();
    EXPECT_FALSE(review()->isVisible());
    form->show();
    pump();
    EXPECT_TRUE(review()->isVisible());

    form->HideBtnClick();
    pump();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(review()->isVisible()) << "minimising leaves the review window";
    form->Activation().MinimizeApplication();
    EXPECT_TRUE(review()->isVisible());
}

TEST_F(SessionTest, ABlockedTypeItShowsDisabledAndDoesNothing) {
    startSessions({{"dear", "Dear {@INPUT Name},", kDearShortcut}});
    MemoText(form->Memo1).setText("plain");
    form->Transfers().SetTypeItEnabled(true);
    // A session block disables the TypeIt button even while transfers enable it, and a click in
    // that state starts nothing.
    form->Session().BlockTypeIt(true);
    EXPECT_FALSE(form->TypeItBtn->isEnabled());
    form->TypeItBtnClick();
    form->Session().BlockTypeIt(false);
    EXPECT_TRUE(form->TypeItBtn->isEnabled()) << "back as it was";
    EXPECT_FALSE(form->Typing().Timer1Enabled()) << "nothing was typed while blocked";
    form->TypeItBtnClick();
    finish();
    EXPECT_EQ(targetText(), "plain");
}

// Closes the main window from inside a field, as the program's end would.
class ClosingAsker : public ScriptedSessionUi {
public:
    // ClosingAsker takes no scripted answers; its only question closes the main window and replies
    // icNone.
    ClosingAsker(TMainForm& form, SessionLog& log, TclEvaluator& tcl) : ScriptedSessionUi({}, log, tcl), form_(form) {}
    FreeFormReply askFreeForm(const FreeFormRequest&) override {
        form_.close();
        return {icNone, {}};
    }

private:
    TMainForm& form_;
};

TEST_F(SessionTest, QuittingDuringAWalkTypesNothing) {
    // NoConfirmExit=1 lets the close happen without a confirmation box.
    startSessions({{"dear", "Dear {@INPUT Name},", kDearShortcut}}, "NoConfirmExit=1\r\n");
    form->Session().SetFieldAskerFactory([this](PlaceholderKeeper&) -> std::unique_ptr<SessionUi> {
        return std::make_unique<ClosingAsker>(*form, log, noTcl);
    });
    typeEntry();
    pump();
    EXPECT_TRUE(form->Closing());
    EXPECT_EQ(review(), nullptr);
    EXPECT_EQ(form->startTypings, 0);
    EXPECT_TRUE(calls("DisplayText").empty());
}

// Closes the review window from inside a field, as its title bar would in a nested wait.
class ReviewClosingAsker : public ScriptedSessionUi {
public:
    using ScriptedSessionUi::ScriptedSessionUi;
    // The review window is closed while its own walk waits. processEvents gives the close its
    // chance to run, and stillThere records whether the window outlived it.
    FreeFormReply askFreeForm(const FreeFormRequest& request) override {
        InputMemoDlg->close();
        QApplication::processEvents();
        stillThere = !InputMemoDlg.isNull();
        return ScriptedSessionUi::askFreeForm(request);
    }
    // The flag is static so that the test can read it after the session has dropped the asker.
    static inline bool stillThere = false;
};

TEST_F(SessionTest, AReviewWindowClosedDuringItsWalkGoesOnlyOnceTheWalkReturned) {
    startSessions({{"dear", "Dear {@INPUT Name},", kDearShortcut}});
    form->Session().SetFieldAskerFactory([this](PlaceholderKeeper&) -> std::unique_ptr<SessionUi> {
        return std::make_unique<ReviewClosingAsker>(std::vector<std::string>{"next Bob"}, log, noTcl);
    });
    typeEntry();
    // The window survives the close inside the walk and is gone once the walk returns, with
    // nothing typed and input-field mode off.
    EXPECT_TRUE(ReviewClosingAsker::stillThere);
    EXPECT_EQ(review(), nullptr);
    EXPECT_EQ(form->startTypings, 0);
    EXPECT_FALSE(form->Activation().InputFieldMode());
}

// tv_input's boxes are the program's input box, and tv_input show sees the session's box.
TEST_F(SessionTest, AScriptAsksInTheProgramsInputBox) {
    answers = {"next Bob"};
    startSessions({{"dear", "Dear {@INPUT Name},", kDearShortcut}});
    ASSERT_NE(form->Tcl(), nullptr);
    // whenModalShows runs the handler when a modal window with that title appears. The handler
    // checks the default "Al", answers "Bob" and presses Return.
    whenModalShows(QStringLiteral("Tavelkorn Input Box"), [](QWidget* window) {
        auto& box = *static_cast<TInputFieldForm*>(window);
        EXPECT_EQ(box.OneLineEdit->text(), QStringLiteral("Al"));
        box.OneLineEdit->setText(QStringLiteral("Bob"));
        QTest::keyClick(box.OneLineEdit, Qt::Key_Return);
    });
    ASSERT_TRUE(form->Tcl()->Eval("tv_input string Name Al"));
    EXPECT_EQ(form->Tcl()->RawResult(), "Bob");
    whenModalShows(QStringLiteral("Tavelkorn Input Box"), [](QWidget* window) {
        // BackBtn is the script box's Cancel, which gives the script "TV_CANCEL".
        static_cast<TInputFieldForm*>(window)->BackBtn->click();   // the script box's Cancel
    });
    ASSERT_TRUE(form->Tcl()->Eval("tv_input string Name Al"));
    EXPECT_EQ(form->Tcl()->RawResult(), "TV_CANCEL");
    ASSERT_TRUE(form->Tcl()->Eval("tv_input show"));
    // "tv_input show" yields "0" here because no session box exists.
    EXPECT_EQ(form->Tcl()->RawResult(), "0") << "no session, no box";
}

} // namespace
} // namespace tv::test
