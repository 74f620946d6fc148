// Scripts that drive the real main window through its script host.
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "input/TInputFieldForm.h"
#include "scripting/TTclInterface.h"
#include "scripting/TclEvaluator.h"
#include "store/ui/MemoText.h"
#include "tests/app/MainFormFixture.h"
#include "tests/app/TypingFixture.h"
#include "tests/support/ModalDriver.h"

namespace tv::test {
namespace {

using ::testing::HasSubstr;

// eval fails the test when Eval returns false, showing the script and the interpreter's result,
// and it returns that result either way. startShown pumps after showing so that queued events have
// run before the checks.
class ScriptHostTest : public MainFormTest {
protected:
    TTclInterface& tcl() { return *form->Tcl(); }
    std::string eval(const std::string& script) {
        EXPECT_TRUE(tcl().Eval(script)) << script << ": " << tcl().GetResult();
        return tcl().GetResult();
    }
    void startShown() {
        oneTab();
        withRealTcl();
        start();
        form->ShowAtStart();
        pump();
    }
};

TEST_F(ScriptHostTest, WithoutTheLibraryOneWarningSaysSoAndScriptsFail) {
    // The library is looked for under the default name in programDir. Startup shows exactly one
    // warning box.
    realTcl = true;   // no INIT.CFG: the default name in the program folder, which is not there
    oneTab();
    boxes.answer(mrOk);
    start();
    ASSERT_EQ(boxes.requests().size(), 1u);
    const DialogRequest& box = boxes.requests()[0];
    EXPECT_EQ(box.text, QString::fromStdString("Error opening " + programDir +
                                               "libtcl8.6.so\n\nYour Tcl scripts will not run correctly."));
    EXPECT_EQ(box.caption, QStringLiteral("Tavelkorn"));
    EXPECT_EQ(box.msgType, mtWarning);
    EXPECT_FALSE(form->Tcl()->Eval("set a 1"));
    EXPECT_FALSE(form->Scripts().Eval("set a 1"));
    EXPECT_EQ(form->Scripts().GetErrorInfo(), "*** ERROR: Could not load " + programDir + "libtcl8.6.so");
    // Without an interpreter, even an open brace counts as whole, so no input waits for more text.
    EXPECT_TRUE(form->Scripts().IsWholeScript("proc p {} {")) << "no text waits for more: each fails at once";
    EXPECT_FALSE(form->ScriptRunning());
}

TEST_F(ScriptHostTest, ShowAndHideFollowTheScriptAfterItReturns) {
    startShown();
    const struct {
        const char* script;
        const char* result;
        bool shownAfter;
    } steps[] = {
        {"tv_window show 1", "1", true},  {"tv_window show", "1", true},   {"tv_window show 0", "0", false},
        {"tv_window show", "0", false},   {"tv_window show 0", "0", false}, {"tv_window show 5", "1", true},
        {"tv_window show -1", "1", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.script);
        EXPECT_EQ(eval(step.script), step.result);
        // The state is checked only after pumping, since show and hide take effect once the script
        // has returned.
        pump();
        EXPECT_EQ(!form->Activation().ApplicationMinimized(), step.shownAfter);
    }
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
    // The handle is the window id as an unsigned decimal number.
    EXPECT_EQ(eval("tv_window handle"), std::to_string(static_cast<uint64_t>(form->winId())));
    EXPECT_EQ(eval("tv_window cfgdir"), configDir);
    EXPECT_EQ(eval("tv_window exedir"), programDir);
}

TEST_F(ScriptHostTest, OpeningAMissingNameCreatesItAndMakesItCurrent) {
    startShown();
    const std::string path = configFolder.file("fresh.tpf");
    // Opening a path that does not exist creates the file, makes it current and starts with an
    // empty list.
    EXPECT_EQ(eval("tv_file open {" + path + "}"), "");
    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ(form->Dictionaries().CurrentFile(), path);
    EXPECT_EQ(eval("tv_file"), path);
    EXPECT_EQ(eval("tv_list length"), "0");
    EXPECT_EQ(eval("tv_list add Hello {Hi there} {} F5"), "0");
    // The F5 shortcut given to the add shows up in the shortcut table at once.
    EXPECT_EQ(form->ShortcutKeys().HotKeys().Row(0x74), 1) << "the new shortcut is live before any refresh";
    EXPECT_TRUE(form->Dictionaries().Modified());
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(ScriptHostTest, TheCountSentByMessagesIsTheInterpretersAndCallersGetCp1252) {
    startShown();
    EXPECT_FALSE(form->ScriptRunning());
    form->SendMessage(WM_TCLBUSYINC);
    EXPECT_EQ(form->Tcl()->BusyCount(), 1);
    EXPECT_TRUE(form->ScriptRunning());
    form->SendMessage(WM_TCLBUSYDEC);
    // Two decrements after one increment leave 0, not -1.
    form->SendMessage(WM_TCLBUSYDEC);
    EXPECT_EQ(form->TclBusyCount(), 0);
    EXPECT_TRUE(form->Scripts().Eval("string toupper \"caf\xE9 \x80\""));
    // Scripts() passes text as CP1252: \xE9 comes back upper-cased as \xC9, and \x80 is kept. A
    // character with no CP1252 byte comes back as "?".
    EXPECT_EQ(form->Scripts().GetResult(), "CAF\xC9 \x80");
    EXPECT_TRUE(form->Scripts().Eval("format %c 0x436"));
    EXPECT_EQ(form->Scripts().GetResult(), "?");
}

TEST_F(ScriptHostTest, AScriptIsWholeWhenTheInterpreterWouldReadNoFurther) {
    startShown();
    struct Case {
        const char* script;
        bool whole;
    };
    // A text is whole when nothing is left open. An escaped brace opens nothing, a backslash
    // before the newline carries the line on, and a high CP1252 byte inside an open brace does not
    // close it.
    const Case cases[] = {
        {"", true},
        {"set a 1", true},
        {"set a 1\nset b 2\n", true},
        {"set a {x\ny}", true},
        {"set a \"caf\xE9 \x80\"", true},
        {"set a \\{", true},   // an escaped brace opens nothing
        {"proc p {} {", false},
        {"set a \"open", false},
        {"set a [list 1", false},
        {"set a 1 \\\n", false},   // the line goes on
        {"set a {\xE9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(form->Scripts().IsWholeScript(c.script), c.whole);
    }
}

TEST_F(ScriptHostTest, ADictionaryTheStartupScriptOpensGivesWayToTheLastRunsTabs) {
    const std::string scripted = configFolder.file("scripted.tpf");
    writeFile(configFolder.file("Tavelkrn.tcl"), "tv_file open {" + scripted + "}\n");
    startShown();
    EXPECT_TRUE(fileExists(scripted)) << "the script ran";
    // The startup script did open scripted.tpf, but the current file afterwards is main.tpf, from
    // the restored tabs.
    EXPECT_EQ(form->Dictionaries().CurrentFile(), configFolder.file("main.tpf"));
    EXPECT_TRUE(boxes.requests().empty());
}

// The start-up scripts run once the interpreter has all its commands reach: the program's input
// box (it comes alone: the window shows after the create step), and the busy count that lets a
// script's exit close without the exit confirmation.
TEST_F(ScriptHostTest, StartUpScriptsAskInTheProgramsBoxAndTheirExitClosesWithoutTheConfirmation) {
    const std::string answer = configFolder.file("answer.txt");
    // The startup script writes the tv_input answer to a file, so the answer can be checked once
    // the script is done.
    writeFile(configFolder.file("Tavelkrn.tcl"),
              "set f [open {" + answer + "} w]\nputs -nonewline $f [tv_input string Name]\nclose $f\n");
    const std::string exitScript = configFolder.file("exit.tcl");
    writeFile(exitScript, "exit\n");
    bool windowShownMeanwhile = true;
    // The handler fills in the box, presses Next, and records whether the main window was already
    // shown.
    whenModalShows(QStringLiteral("Tavelkorn Input Box"), [&](QWidget* window) {
        windowShownMeanwhile = form->isVisible();
        auto* box = static_cast<TInputFieldForm*>(window);
        box->OneLineEdit->setText(QStringLiteral("Bob"));
        box->NextBtn->click();
    });
    oneTab();
    withRealTcl();
    // The /SCRIPT= argument names a script that only calls exit. The close it causes is seen only
    // once the window is shown.
    start({"/SCRIPT=" + exitScript});
    EXPECT_EQ(readFile(answer), "Bob");
    EXPECT_FALSE(windowShownMeanwhile);
    const ClosedCounter closed(form.get());
    form->ShowAtStart();
    pump();
    EXPECT_EQ(closed.count(), 1) << "the script's exit closed the program";
    // The close asked no exit confirmation, and the busy count is back to 0 afterwards.
    EXPECT_TRUE(boxes.shownTexts().isEmpty()) << "no exit confirmation";
    EXPECT_EQ(form->TclBusyCount(), 0);
}

TEST_F(ScriptHostTest, TheOnTransferDoneScriptRunsWhenOneIsSet) {
    startShown();
    form->RunOnTransferDoneScript();   // none set: nothing runs
    EXPECT_EQ(eval("tv_set onTransferDone {incr done}"), "");
    form->RunOnTransferDoneScript();
    form->RunOnTransferDoneScript();
    EXPECT_EQ(eval("set done"), "2");
    EXPECT_FALSE(form->ScriptRunning());
}

class ScriptExitTest : public TypingTest {};

TEST_F(ScriptExitTest, AScriptsExitCountsAsRunningThroughTheWholeCloseAndLosesNothing) {
    // Both the tv_window exit command and a plain exit are checked.
    for (const char* script : {"tv_window exit", "exit"}) {
        SCOPED_TRACE(script);
        // Without HISTORY.CFG, start-up does not reopen the previous pass's Untitled.tpf.
        std::filesystem::remove(configFolder.file("HISTORY.CFG"));   // the last run's Untitled.tpf
        start();
        form->Dictionaries().SetCurrentFile(configFolder.file("Untitled.tpf"));
        form->Dictionaries().SetModified(true);
        // The close saves without asking; for an untitled dictionary that is Save As, and when
        // that is cancelled the save question comes. Both run nested loops.
        std::vector<int> countsInside;
        // The busy count is recorded before and after pumping inside each nested loop, so {1, 1,
        // 1, 1} means it stayed raised through the Save As dialog and through the save question.
        const auto nestedLoop = [&] {
            countsInside.push_back(form->TclBusyCount());
            pump();
            countsInside.push_back(form->TclBusyCount());
        };
        fileDialogs.whileOpen = nestedLoop;
        boxes.answerWith([&](const DialogRequest&) {
            nestedLoop();
            return DialogAnswer{mrCancel, {}};
        });
        const qsizetype boxesBefore = boxes.shownTexts().size();
        ASSERT_TRUE(form->Tcl()->Eval(script));
        // Eval returns before the close, with the count already raised.
        EXPECT_EQ(form->TclBusyCount(), 1) << "raised at once";
        pump();
        EXPECT_EQ(countsInside, (std::vector<int>{1, 1, 1, 1}));
        ASSERT_EQ(boxes.shownTexts().size(), boxesBefore + 1) << "the save question, and no exit confirmation";
        EXPECT_THAT(boxes.shownTexts().last().toStdString(), HasSubstr("Untitled.tpf"));
        // After Cancel, the program stays open, the dictionary stays modified, and the count goes
        // back to 0.
        EXPECT_FALSE(form->Closing()) << "Cancel keeps the program open";
        EXPECT_TRUE(form->Dictionaries().Modified());
        EXPECT_EQ(form->TclBusyCount(), 0);
        fileDialogs.whileOpen = nullptr;
        // The form is destroyed so that the next pass starts a new one.
        form.reset();
    }
}

TEST_F(TypingTest, AFailingOnTransferScriptTypesItsFailureText) {
    start("UseClipboard=0\r\n");
    ASSERT_TRUE(form->Tcl()->Eval("tv_set onTransfer {set ran 1}"));
    MemoText(form->Memo1).setText("hello");
    form->Transfers().StartTyping();
    finish();
    // A script that runs cleanly lets the memo's text be typed unchanged.
    EXPECT_EQ(targetText(), "hello");
    // The target is emptied so that the second run's typing can be checked on its own.
    world.setWindowText(kTarget, "");
    ASSERT_TRUE(form->Tcl()->Eval("tv_set onTransfer {error boom}"));
    MemoText(form->Memo1).setText("hello");
    form->Transfers().StartTyping();
    finish();
    // A failing script replaces the memo with its message and a stack trace, and that text is what
    // gets typed.
    EXPECT_EQ(MemoText(form->Memo1).text(), "boom\r\nSTACK TRACE:\r\nboom\r\n    while executing\r\n\"error boom\"");
    EXPECT_THAT(targetText(), HasSubstr("STACK TRACE:"));
    EXPECT_THAT(targetText(), ::testing::Not(HasSubstr("hello")));
}

} // namespace
} // namespace tv::test
