// The Shortcuts menu, running a file shortcut and putting the window back afterwards, and the
// Preferences commands of the main window.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>

#include "app/TMainMenu.h"
#include "dialogs/TPreferencesDlg.h"
#include "store/core/IniFile.h"
#include "tests/app/MainFormFixture.h"
#include "tests/support/ModalDriver.h"

namespace tv::test {
namespace {

// Modifier flags ORed with the key's letter. std::to_string writes it to the ini in decimal.
constexpr TShortCut kCtrlShiftF = scCtrl | scShift | 'F';
// The F5 key value. The Preferences OK writes it back in decimal as 116.
constexpr TShortCut kF5 = 0x74;

class FileShortcutsTest : public MainFormTest {
protected:
    // A script that startWith writes and makes executable, so launching it can succeed.
    std::string program = programFolder.file("tool.sh");

    // Started and shown, with these [FileShortcuts] lines.
    void startWith(const std::string& shortcuts) {
        writeFile(program, "#!/bin/sh\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        // RunMinimized=0 lets ShowAtStart show the window. The given lines follow the
        // [FileShortcuts] header.
        writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n[FileShortcuts]\r\n" + shortcuts);
        oneTab();
        start();
        form->ShowAtStart();
        pump();
        // The window is made active because the menu items do nothing while it is not.
        QApplication::setActiveWindow(form.get());
        pump();
    }

    QStringList menuTexts() const {
        QStringList texts;
        // Separators are listed as "-", so the expected lists show where the menu breaks.
        for (const QAction* action : form->Menu->Tools1->actions()) texts << (action->isSeparator() ? "-" : action->text());
        return texts;
    }
};

TEST_F(FileShortcutsTest, TheMenuFollowsTheSettingsAfterTheLoad) {
    // Each line is path=key with an optional caption after a comma. Without a caption the item
    // shows the file name, so D:\x.tcl appears as "x.tcl".
    startWith(program + "=" + std::to_string(kCtrlShiftF) + ",Tool\r\nD:\\x.tcl=" + std::to_string(kF5) + "\r\n");
    EXPECT_EQ(menuTexts(), (QStringList{"&Edit...", "-", "Tool\tShift+Ctrl+F", "x.tcl\tF5"}));
    EXPECT_EQ(form->Menu->Tools1->actions().at(2)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // Preferences2 is expected to be enabled once the load is done.
    EXPECT_TRUE(form->Menu->Preferences2->isEnabled());
}

TEST_F(FileShortcutsTest, TheMenuRoadKeepsTheWindowShownAndTheKeyRoadHidesIt) {
    // The " -v" after the path is recorded as a separate argument of the launch.
    startWith(program + " -v=" + std::to_string(kCtrlShiftF) + ",Tool\r\n");
    form->Menu->Tools1->actions().at(2)->trigger();
    pump();
    ASSERT_EQ(launcher.requests().size(), 1u);
    EXPECT_EQ(launcher.requests()[0], (RecordingLauncher::Request{true, program, {"-v"}}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->FileShortcuts().Running());

    // The posted message is the key road. It launches again, hides the window, disables Type It
    // and clears the target focus.
    form->PostMessage(WM_RUNFILESHORTCUT, kCtrlShiftF, 0);
    pump();
    EXPECT_EQ(launcher.requests().size(), 2u);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->TypeItBtn->isEnabled());
    EXPECT_EQ(form->Transfers().TargetFocus(), 0u);
}

TEST_F(FileShortcutsTest, AMenuItemDoesNothingWhileTheWindowIsNotActive) {
    startWith(program + "=" + std::to_string(kCtrlShiftF) + ",Tool\r\n");
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    pump();
    form->ShortcutMenuItemClick(kCtrlShiftF);
    pump();
    EXPECT_TRUE(launcher.requests().empty());
}

TEST_F(FileShortcutsTest, WithTheWindowAwayTheFocusGoesBackToTheTargetStartedOrNot) {
    startWith(program + "=" + std::to_string(kCtrlShiftF) + ",Tool\r\n");
    form->hide();
    // No shortcut has F5 here, while Ctrl+Shift+F starts the program. Either way the hook must
    // return to watching with the window still hidden.
    for (const TShortCut key : {TShortCut(kF5), kCtrlShiftF}) {   // no command; a program
        form->Activation().SetHookState(FSM_OWNWINDOW);
        form->PostMessage(WM_RUNFILESHORTCUT, key, 0);
        pump();
        EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING) << key;
        EXPECT_FALSE(form->isVisible()) << key;
    }
    // Only the program counts as a launch, so one request in all.
    EXPECT_EQ(launcher.requests().size(), 1u);
    EXPECT_EQ(form->Transfers().TargetFocus(), 0u);
}

TEST_F(FileShortcutsTest, OfTwoShortcutsWithOneKeyTheFirstRuns) {
    const std::string other = programFolder.file("other.sh");
    writeFile(other, "#!/bin/sh\n");
    std::filesystem::permissions(other, std::filesystem::perms::owner_all);
    // Both lines use F5, with other.sh first in the file.
    startWith(other + "=" + std::to_string(kF5) + ",\r\n" + program + "=" + std::to_string(kF5) + ",\r\n");
    form->PostMessage(WM_RUNFILESHORTCUT, kF5, 1);
    pump();
    ASSERT_EQ(launcher.requests().size(), 1u);
    // Only the earlier line in the file is launched.
    EXPECT_EQ(launcher.requests()[0].path, other);
}

TEST_F(FileShortcutsTest, ADictionaryBecomesCurrentAndTheWindowStays) {
    const std::string other = dictionary("other.tpf", {"gamma"});
    // The shortcut's path is a dictionary file, so running it changes the current dictionary
    // instead of launching anything.
    startWith(other + "=" + std::to_string(kF5) + ",\r\n");
    form->PostMessage(WM_RUNFILESHORTCUT, kF5, 0);
    pump();
    EXPECT_EQ(form->Dictionaries().CurrentFile(), other);
    EXPECT_TRUE(launcher.requests().empty());
    EXPECT_TRUE(form->isVisible()) << "nothing was started";
}

TEST_F(FileShortcutsTest, AFailedScriptShowsItsErrorInformation) {
    // Running the script fails because Tcl is not available here. The box text carries the path
    // and the stack trace.
    startWith("/x/s.tcl=" + std::to_string(kF5) + ",\r\n");
    boxes.answer(mrOk);
    form->PostMessage(WM_RUNFILESHORTCUT, kF5, 1);
    pump();
    EXPECT_EQ(boxes.shownTexts(),
              QStringList{"Error occurred while executing \r\n/x/s.tcl\r\nSTACK TRACE:\r\nTcl is not available"});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FileShortcutsTest, AnUnquotedBlankNamesTheFirstPieceAndAdvisesQuotes) {
    startWith("/opt/Program Files/edit=" + std::to_string(kF5) + ",\r\n");
    // Two boxes are shown in turn, so two OK answers are queued.
    boxes.answer(mrOk).answer(mrOk);
    form->PostMessage(WM_RUNFILESHORTCUT, kF5, 1);
    pump();
    EXPECT_EQ(boxes.shownTexts(),
              (QStringList{"Tavelkorn could not launch\n\"/opt/Program\"",
                           "Please note that filenames containing spaces must be enclosed in double quotes \" \". \n"
                           "For example:\n\n\"/opt/Program Files/edit\"\n"}));
    ASSERT_EQ(launcher.requests().size(), 1u);
    // The launch is tried with only the part before the blank, and it fails, which brings up the
    // advice box.
    EXPECT_EQ(launcher.requests()[0], (RecordingLauncher::Request{false, "/opt/Program", {}}));
}

// The dialog's title includes the ini file name, so whenModalShows must be given the same text.
QString preferencesTitle() { return QStringLiteral("Tavelkorn Preferences - ") + QString::fromStdString(IniFileName()); }

TEST_F(FileShortcutsTest, ThePreferencesCommandsOpenTheirPagesAndOkRebuildsTheMenu) {
    startWith("");
    int shownPage = -1;
    whenModalShows(preferencesTitle(), [&](QWidget* w) {
        auto* dialog = qobject_cast<TPreferencesDlg*>(w);
        shownPage = dialog->PageControl1->currentIndex();
        EXPECT_FALSE(form->isVisible()) << "hidden while the dialog is open";
        dialog->CancelBtn->click();
    });
    form->Menu->Preferences1->trigger();
    // Preferences1 opens page 0. Cancel changes nothing, and the window is shown again.
    EXPECT_EQ(shownPage, 0);
    EXPECT_TRUE(form->isVisible());

    whenModalShows(preferencesTitle(), [&](QWidget* w) {
        auto* dialog = qobject_cast<TPreferencesDlg*>(w);
        shownPage = dialog->PageControl1->currentIndex();
        // Row 0 of the file grid becomes an F5 shortcut to the script. OK rebuilds the menu from
        // it and saves it to the ini.
        dialog->FileGrid->setItem(0, TPreferencesDlg::ShortcutColumn, new QTableWidgetItem("F5"));
        dialog->FileGrid->setItem(0, TPreferencesDlg::PathColumn, new QTableWidgetItem(QString::fromStdString(program)));
        dialog->DelaySpinEdit->setValue(250);
        dialog->OKBtn->click();
    });
    form->Menu->Preferences2->trigger();
    EXPECT_EQ(shownPage, 2);
    EXPECT_EQ(menuTexts(), (QStringList{"&Edit...", "-", "tool.sh\tF5"}));
    EXPECT_EQ(form->Settings().values().pause, 250);
    // Both the pause and the new shortcut must reach the ini file, not just the in-memory
    // settings.
    EXPECT_NE(readFile(ini()).find("Pause=250"), std::string::npos);
    EXPECT_NE(readFile(ini()).find(program + "=116,"), std::string::npos);

    // Hidden, the menu items do nothing; the button always works.
    form->hide();
    // While the window is hidden, triggering the menu item opens no dialog, so the handler is only
    // registered after it.
    form->Menu->Preferences1->trigger();
    whenModalShows(preferencesTitle(), [](QWidget* w) { closeWindow(w); });
    // The button opens the dialog even with the window hidden. Closing the dialog leaves the
    // window hidden.
    form->PreferencesBitBtn->click();
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace tv::test
