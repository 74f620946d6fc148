// The @INPUTTCL dialog and the script console over the real interpreter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "input/TInputTclTagDlg.h"
#include "platform/InstalledService.h"
#include "platform/ScriptedFileDialogs.h"
#include "platform/SimHookBackend.h"
#include "tests/scripting/RecordingTclHosts.h"
#include "tests/support/RecordingDialogPresenter.h"

namespace tv::test {
namespace {

using ::testing::ElementsAre;

// Members are built in declaration order, so the world and clock exist before the hook backend,
// and each backend before the service that installs it; the services go first in teardown, before
// the backends they point at.
class TclTagDlgTest : public ::testing::Test {
protected:
    TempDir programFolder;
    TempDir configFolder;
    RecordingWindowHost window;
    RecordingEntryHost entries;
    SimWorld world;
    FakeClock clock;
    SimHookBackend hooks{world, clock};
    InstalledService<HookLibrary> installedHooks{hooks};
    ScriptedFileDialogs dialogs;
    InstalledService<FileDialogs> installedDialogs{dialogs};
    RecordingDialogPresenter boxes;
    // Set only by startTcl, so context() before it gives the dialog a null interpreter.
    std::unique_ptr<TTclInterface> tcl;

    void startTcl(bool withLibrary = true) {
        // Passing withLibrary false starts the interpreter without its library, for the load-error
        // test.
        tcl = tv::test::startTcl(programFolder, configFolder, window, entries, withLibrary);
    }

    TagDialogContext context() {
        TagDialogContext c;
        // The folder is given with a trailing slash.
        c.configDir = configFolder.path() + "/";
        c.tcl = tcl.get();
        return c;
    }

    static QStringList resultLines(const TInputTclTagDlg& dialog) {
        // Splitting on "\n" turns an empty memo into one empty line, which is why the no-library
        // test expects a leading "".
        return dialog.ResultMemo->toPlainText().split('\n');
    }
};

TEST_F(TclTagDlgTest, EvalShowsTheResultOrTheFailureAfterTheScriptsOwnLines) {
    startTcl();
    TInputTclTagDlg dialog(nullptr, context());
    // Building the dialog makes it the active Tcl tag dialog.
    EXPECT_EQ(ActiveTclTagDlg(), &dialog);
    dialog.ScriptMemo->setPlainText("expr {6 * 7}");
    dialog.EvalBtnClick();
    // A plain result shows alone, with no header.
    EXPECT_THAT(resultLines(dialog), ElementsAre("42"));

    // The hook state is forced so the test can show that Eval puts back whatever state it found.
    hooks.forceState(FSM_WATCHING);
    dialog.ScriptMemo->setPlainText("tv_debug msg a; tv_input open Pick; error boom");
    dialog.EvalBtnClick();
    const QStringList lines = resultLines(dialog);
    ASSERT_GE(lines.size(), 4);
    // The script's own debug output "a" comes first, then the error message, then the trace
    // header; the tv_input call adds no line.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"a", "boom", "STACK TRACE:"}));
    // After the header comes Tcl's own error trace for the failing command.
    EXPECT_EQ(lines.mid(3).join('\n').toStdString(), std::string("boom\n    while executing\n\"error boom\""));
    EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING);   // the dialog set 3; Eval put it back
    // No console evaluation is left in progress once Eval returns, even after an error.
    EXPECT_FALSE(TclConsoleEvaluating());
    // Every test marks the script unmodified before the dialog goes out of scope, leaving it no
    // unsaved text.
    dialog.ScriptMemo->document()->setModified(false);
}

TEST_F(TclTagDlgTest, WithoutALibraryTheLoadErrorIsShown) {
    startTcl(false);
    TInputTclTagDlg dialog(nullptr, context());
    dialog.ScriptMemo->setPlainText("set a 1");
    dialog.EvalBtnClick();
    // With no library the result is empty, so the lines are an empty one, the header, and the load
    // error naming the library file under the program folder.
    EXPECT_THAT(resultLines(dialog),
                ElementsAre("", "STACK TRACE:", QString::fromStdString("*** ERROR: Could not load " +
                                                                       programFolder.path() + "/libtcl8.6.so")));
    dialog.ScriptMemo->document()->setModified(false);
}

// The answers to the save question: whether the close or New goes on.
struct SaveQuestionCase {
    // Names the case in failure messages.
    const char* name;
    TModalResult answer;
    // Whether the file dialog picks a file or is cancelled; it only matters when the answer is
    // Yes.
    bool saveChosen;
    // Whether the close or New went ahead.
    bool goesOn;
};
// Yes goes on only when the save was carried out, No goes on without saving, Cancel stops; the
// same table drives both the close and the New tests.
constexpr SaveQuestionCase kSaveQuestionCases[] = {
    {"yes, saved", mrYes, true, true},
    {"yes, save cancelled", mrYes, false, false},
    {"no", mrNo, false, true},
    {"cancel", mrCancel, false, false},
};

// What closing with Cancel does to a modified script, answer by answer.
TEST_F(TclTagDlgTest, CloseQueryAsksAboutAModifiedScript) {
    startTcl();
    const std::string saved = configFolder.file("saved.tcl");
    for (const SaveQuestionCase& c : kSaveQuestionCases) {
        TInputTclTagDlg dialog(nullptr, context());
        dialog.show();
        dialog.ScriptMemo->insertPlainText("puts hi");
        boxes.answer(c.answer);
        // The file dialog is scripted only for Yes, since no other answer opens it.
        if (c.answer == mrYes) c.saveChosen ? dialogs.choose(QString::fromStdString(saved)) : dialogs.cancel();
        dialog.CancelBtn->click();
        EXPECT_EQ(!dialog.isVisible(), c.goesOn) << c.name;
        // No answer left over means the question was asked exactly once in this case.
        EXPECT_EQ(boxes.unusedAnswers(), 0) << c.name;
        // The saved script ends in a newline: "puts hi" is written as "puts hi\n".
        if (c.saveChosen) EXPECT_EQ(readFile(saved), "puts hi\n") << c.name;
        dialog.ScriptMemo->document()->setModified(false);
    }
    // One question per case, four in all; the first carries the save caption.
    ASSERT_EQ(boxes.requests().size(), 4u);
    EXPECT_EQ(boxes.requests()[0].caption, "Tavelkorn: Save Tcl Script?");

    // Unmodified, or closed with OK: no question.
    TInputTclTagDlg dialog(nullptr, context());
    dialog.show();
    // An unmodified script closes on Cancel with no question.
    dialog.CancelBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    dialog.ScriptMemo->insertPlainText("changed");
    // OK closes even with a changed script and asks nothing, so the count stays at four.
    dialog.OKBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.requests().size(), 4u);
    dialog.ScriptMemo->document()->setModified(false);
}

TEST_F(TclTagDlgTest, NewAsksClearsAndKeepsTheScriptFile) {
    startTcl();
    const std::string file = configFolder.file("kept.tcl");
    writeFile(file, "set x 1\n");
    for (const SaveQuestionCase& c : kSaveQuestionCases) {
        TInputTclTagDlg dialog(nullptr, context());
        dialogs.choose(QString::fromStdString(file));
        // Opening the file first gives the dialog a script file name that New must keep.
        dialog.OpenBtnClick();
        ASSERT_EQ(dialog.ScriptMemo->toPlainText(), "set x 1\n") << c.name;
        // The appended line makes the script modified, so New asks.
        dialog.ScriptMemo->appendPlainText("set y 2");
        boxes.answer(c.answer);
        if (c.answer == mrYes) c.saveChosen ? dialogs.choose(QString::fromStdString(file)) : dialogs.cancel();
        dialog.New1Click();
        // The memo is emptied only when New goes on.
        EXPECT_EQ(dialog.ScriptMemo->toPlainText().isEmpty(), c.goesOn) << c.name;
        // The file name survives New whatever the answer.
        EXPECT_EQ(dialog.ScriptFileName(), file) << c.name;
        dialog.ScriptMemo->document()->setModified(false);
        // The file is written back because the saving case overwrote it with the appended line.
        writeFile(file, "set x 1\n");
    }
    // The next Save offers the same file.
    TInputTclTagDlg dialog(nullptr, context());
    dialogs.choose(QString::fromStdString(file));
    dialog.OpenBtnClick();
    // New on an unmodified script clears it without a question.
    dialog.New1Click();
    dialogs.cancel();
    dialog.SaveBtnClick();
    // Cancelling the save dialog still leaves its request recorded: the bare name of the kept
    // file, in the configuration folder.
    EXPECT_EQ(dialogs.requests().back().fileName, "kept.tcl");
    EXPECT_EQ(dialogs.requests().back().initialFolder.toStdString(), configFolder.path());
}

TEST_F(TclTagDlgTest, TheConsoleIsCaptionedAndClosedWithoutOk) {
    startTcl();
    QString caption, cancel;
    bool okVisible = true;
    // This runs inside the console's modal loop, which RunTclConsole starts after the timer is
    // armed.
    QTimer::singleShot(0, [&] {
        auto* console = qobject_cast<TInputTclTagDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(console, nullptr);
        caption = console->windowTitle();
        cancel = console->CancelBtn->text();
        okVisible = console->OKBtn->isVisible();
        // A script that closes its own console: the console lives until its run has returned.
        console->ScriptMemo->setPlainText("set a 1");
        console->ScriptMemo->document()->setModified(false);
        console->reject();
    });
    RunTclConsole(nullptr, context());
    EXPECT_EQ(caption, "Run Tcl Script");
    EXPECT_EQ(cancel, "Close");
    EXPECT_FALSE(okVisible);
    // Once RunTclConsole returns, no Tcl tag dialog is registered as active.
    EXPECT_EQ(ActiveTclTagDlg(), nullptr);
}

} // namespace
} // namespace tv::test
