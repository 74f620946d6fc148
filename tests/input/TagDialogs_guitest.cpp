// The date, file and message tag dialogs, and the help that every tag dialog asks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "input/TInputDateTagDlg.h"
#include "input/TInputFileTagDlg.h"
#include "input/TInputMsgTagDlg.h"
#include "input/TInputTagDlg.h"
#include "input/TInputTclTagDlg.h"
#include "input/TagTexts.h"
#include "platform/InstalledService.h"
#include "platform/RecordingLauncher.h"
#include "platform/ScriptedFileDialogs.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

TEST(TInputDateTagDlg, OkNeedsAPromptAndTheAnswerMakesTheTag) {
    TInputDateTagDlg dialog(nullptr, {});
    EXPECT_EQ(dialog.windowTitle(), "Define @INPUTDATE Tag");
    // OK stays disabled until the prompt has text other than blanks; spaces alone keep it off.
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    dialog.CommentEdit->setText("   ");
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    dialog.CommentEdit->setText("  Birth date ");
    EXPECT_TRUE(dialog.OKBtn->isEnabled());
    dialog.VarEdit->setFocus();
    dialog.VarEdit->setText("bd");
    dialog.LongOpt->setChecked(true);
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The prompt is trimmed in the tag, and the long option adds @LONG.
    EXPECT_EQ(InputDateTagText(dialog.Answer()), "{@INPUTDATE(bd) Birth date @LONG}");
}

TEST(TInputMsgTagDlg, IsCaptionedWithItsFormNameAndGivesCrLf) {
    TInputMsgTagDlg dialog(nullptr, {});
    // The caption is the form's name as it stands.
    EXPECT_EQ(dialog.windowTitle(), "InputMsgTagDlg");
    dialog.Memo1->setPlainText("Line one\nline two");
    // The memo's "\n" line breaks come back as "\r\n".
    EXPECT_EQ(dialog.MessageText(), "Line one\r\nline two");
    // The dialog has no close button in its frame.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

class FileTagDlgTest : public ::testing::Test {
protected:
    TempDir folder;
    ScriptedFileDialogs dialogs;
    InstalledService<FileDialogs> installed{dialogs};
    RecordingDialogPresenter boxes;
    RecordingLauncher launcher;

    // The dictionary file sits in the temporary folder, and that folder decides whether a browsed
    // file is given by bare name.
    TagDialogContext context() {
        TagDialogContext c;
        c.currentFile = folder.file("main.tpf");
        return c;
    }
};

TEST_F(FileTagDlgTest, BrowseGivesABareNameInTheDictionarysFolderElseTheFullPath) {
    TInputFileTagDlg dialog(nullptr, context());
    // Stays on top from construction, and OK is off until a file name is given.
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    dialog.show();
    // A file in the dictionary's folder comes back as its bare name, which enables OK and leaves
    // the dialog open.
    dialogs.choose(QString::fromStdString(folder.file("notes.txt")));
    dialog.BrowseBtnClick();
    EXPECT_EQ(dialog.FileNameEdit->text(), "notes.txt");
    EXPECT_TRUE(dialog.OKBtn->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    // The file dialog starts in the dictionary's folder.
    EXPECT_EQ(dialogs.requests().back().initialFolder.toStdString(), folder.path());
    EXPECT_EQ(dialogs.requests().back().title, "Tavelkorn - Browse Text Files");

    // A file anywhere else keeps its full path.
    dialogs.choose("/elsewhere/other.txt");
    dialog.BrowseBtnClick();
    EXPECT_EQ(dialog.FileNameEdit->text(), "/elsewhere/other.txt");
    // A cancelled browse keeps the name already in the box.
    dialogs.cancel();
    dialog.BrowseBtnClick();
    EXPECT_EQ(dialog.FileNameEdit->text(), "/elsewhere/other.txt");   // kept
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FileTagDlgTest, EnterInTheVariableBoxClicksOkOnItsRelease) {
    TInputFileTagDlg dialog(nullptr, context());
    dialog.show();
    dialog.FileNameEdit->setText(" list.txt ");
    dialog.VarEdit->setText("lst");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.VarEdit, &press);
    // Only the release of Return presses OK; the press alone leaves the dialog open.
    EXPECT_TRUE(dialog.isVisible());   // the press alone does nothing
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.VarEdit, &release);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The file name is trimmed in the tag.
    EXPECT_EQ(InputFileTagText(dialog.Answer()), "{@INPUTFILE(lst) list.txt}");
}

TEST_F(FileTagDlgTest, RunNotepadOpensAnExistingFileOrStartsTheEditor) {
    writeFile(folder.file("notes.txt"), "x");
    TInputFileTagDlg dialog(nullptr, context());
    dialog.FileNameEdit->setText("notes.txt");
    // An existing name is resolved against the dictionary's folder and opened as a document, with
    // no program flag and no arguments.
    dialog.NotepadBtnClick();
    ASSERT_EQ(launcher.requests().size(), 1u);
    EXPECT_EQ(launcher.requests()[0], (RecordingLauncher::Request{false, folder.file("notes.txt"), {}, {}}));

    // A name that does not exist: the editor without a file, in the dictionary's folder.
    qputenv("VISUAL", "true --flag");
    dialog.FileNameEdit->setText("missing.txt");
    dialog.NotepadBtnClick();
    ASSERT_EQ(launcher.requests().size(), 2u);
    EXPECT_TRUE(launcher.requests()[1].program);
    EXPECT_THAT(launcher.requests()[1].arguments, ::testing::ElementsAre("--flag"));
    EXPECT_EQ(launcher.requests()[1].workingFolder, folder.path());

    // No editor at all: the error box.
    qunsetenv("VISUAL");
    // An EDITOR that names nothing on the path launches nothing, so the request count stays at two
    // and a single error box is shown.
    qputenv("EDITOR", "no-such-editor-anywhere");
    boxes.answer(mrOk);
    dialog.NotepadBtnClick();
    EXPECT_EQ(launcher.requests().size(), 2u);
    EXPECT_THAT(boxes.shownTexts(), ::testing::ElementsAre("Tavelkorn could not launch Notepad"));
    // The variables are cleared so later tests see no editor setting.
    qunsetenv("EDITOR");
}

TEST(TagDialogs, HelpAndF1AskTheProgramsHelpForTheirContexts) {
    RecordedHelp help;
    TagDialogContext context;
    context.help = help.request();
    // Four dialogs share the help button of TagDialogFrame; the Tcl dialog needs its own accessor.
    auto frameHelp = [](QDialog& d) -> QAbstractButton* { return static_cast<TagDialogFrame&>(d).HelpBtn; };
    const struct {
        int context;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<QAbstractButton*(QDialog&)> helpButton;
    } cases[] = {
        {53, [&] { return std::make_unique<TInputTagDlg>(nullptr, context); }, frameHelp},
        {58, [&] { return std::make_unique<TInputDateTagDlg>(nullptr, context); }, frameHelp},
        {59, [&] { return std::make_unique<TInputFileTagDlg>(nullptr, context); }, frameHelp},
        {87, [&] { return std::make_unique<TInputMsgTagDlg>(nullptr, context); }, frameHelp},
        {51, [&] { return std::make_unique<TInputTclTagDlg>(nullptr, context); },
         [](QDialog& d) -> QAbstractButton* { return static_cast<TInputTclTagDlg&>(d).HelpBtn; }},
    };
    for (const auto& c : cases) {
        // Contexts are cleared per case, and each dialog must ask for its own context twice, once
        // for the button and once for F1.
        help.contexts.clear();
        const std::unique_ptr<QDialog> dialog = c.make();
        PressHelpAndF1(*dialog, c.helpButton(*dialog));
        EXPECT_EQ(help.contexts, (std::vector<int>{c.context, c.context})) << dialog->windowTitle().toStdString();
    }
}

} // namespace
} // namespace tv::test
