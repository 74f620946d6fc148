/*
 * Drives the file-shortcut dialog through EditFileShortcut, which blocks while the dialog is modal
 * and writes the path, key and description back only when OK closes it. Each test arms
 * whenModalShows callbacks by window title before the call that blocks. Pickers that open one
 * after another are handled by arming the next callback inside the previous one. Browsing goes
 * through ScriptedFileDialogs, so both its answers and the requests made of the Open dialog can be
 * checked.
 */
#include "dialogs/TFileShortcutDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "platform/InstalledService.h"
#include "store/core/TextUtils.h"
#include "platform/ScriptedFileDialogs.h"
#include "store/ui/TNextKeyDlg.h"
#include "store/ui/TShortcutDlg.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/WindowLayout.h"

namespace tv {
namespace {

using test::whenModalShows;

constexpr TShortCut kCtrlF5 = scCtrl | 0x74;
const QString kTitle = QStringLiteral("Specify a File Shortcut");

// Holds the three in-out arguments of EditFileShortcut; a shortcut of 0 means no key.
struct Values {
    std::string path;
    TShortCut shortcut = 0;
    std::string description;
};

// Runs the dialog on values; act does what the user does and closes it.
bool edit(Values& v, std::function<void(TFileShortcutDlg*)> act, const std::string& dictionary = "/d/main.tpf") {
    // Armed before EditFileShortcut blocks. qobject_cast gives null if the window with that title
    // is not a TFileShortcutDlg, and the empty braces pass no help request.
    whenModalShows(kTitle, [act = std::move(act)](QWidget* w) { act(qobject_cast<TFileShortcutDlg*>(w)); });
    return EditFileShortcut(v.path, v.shortcut, v.description, dictionary, {});
}

TEST(FileShortcutDialog, OkNeedsACommandAndAKey) {
    // A path of blanks alone counts as no command, so OK starts disabled even with a key set.
    Values v{"   ", kCtrlF5, ""};
    bool enabledWithBlanks = true;
    bool enabledWithCommand = false;
    EXPECT_FALSE(edit(v, [&](TFileShortcutDlg* d) {
        enabledWithBlanks = d->OKBtn->isEnabled();
        d->FileEdit->setText("/bin/ls");
        enabledWithCommand = d->OKBtn->isEnabled();
        d->SetShortcut(0);
        // After the key is cleared, UpdateOkButton disables OK again.
        d->UpdateOkButton();
        EXPECT_FALSE(d->OKBtn->isEnabled());
        d->CancelBtn->click();
    }));
    EXPECT_FALSE(enabledWithBlanks);
    EXPECT_TRUE(enabledWithCommand);
    EXPECT_EQ(v.path, "   ");   // Cancel leaves the values
    EXPECT_EQ(v.shortcut, kCtrlF5);
}

TEST(FileShortcutDialog, OkTrimsAndNamesAShortcutWithoutDescription) {
    const struct {
        const char* command;
        const char* description;
        const char* stored;
    } cases[] = {
        {"  notepad.exe readme.txt ", "", "notepad.exe"},
        {"\"/opt/My App/app\" -x", "  ", "My"},
        {"/bin/ls", "  List  ", "List"},
    };
    // A blank description is replaced by a name taken from the command, cut at its first blank
    // even inside quotes: notepad.exe in the first case and My in the second. A given description
    // is only trimmed.
    for (const auto& c : cases) {
        Values v{"", kCtrlF5, ""};
        ASSERT_TRUE(edit(v, [&](TFileShortcutDlg* d) {
            d->FileEdit->setText(c.command);
            d->DescEdit->setText(c.description);
            d->OKBtn->click();
        }));
        // The stored path is the command trimmed at both ends.
        EXPECT_EQ(v.path, std::string(TrimText(c.command))) << c.command;
        EXPECT_EQ(v.description, c.stored) << c.command;
        EXPECT_EQ(v.shortcut, kCtrlF5);
    }
}

TEST(FileShortcutDialog, APathWithoutKeyOpensTheKeyPickerAtOnce) {
    Values v{"/bin/ls", 0, ""};
    bool pickerCame = false;
    bool okAfterwards = true;
    // The picker comes before the dialog could be seen on its own.
    whenModalShows(QStringLiteral("Next Key Typed"), [&](QWidget* next) {
        pickerCame = true;
        qobject_cast<TNextKeyDlg*>(next)->CancelBtn->click();
        // Each picker's callback is armed only once the previous window has appeared, in this
        // order: next key, then the key list, then the dialog itself.
        whenModalShows(QStringLiteral("Select Shortcut Key"), [&](QWidget* keys) {
            test::closeWindow(keys);
            whenModalShows(kTitle, [&](QWidget* w) {
                auto* d = qobject_cast<TFileShortcutDlg*>(w);
                // Both pickers were cancelled, so no key was set and OK stays disabled.
                okAfterwards = d->OKBtn->isEnabled();
                d->CancelBtn->click();
            });
        });
    });
    EXPECT_FALSE(EditFileShortcut(v.path, v.shortcut, v.description, "", {}));
    EXPECT_TRUE(pickerCame);
    EXPECT_FALSE(okAfterwards);
}

TEST(FileShortcutDialog, BrowseQuotesTheChosenPathAndStartsBesideTheDictionary) {
    ScriptedFileDialogs dialogs;
    InstalledService<FileDialogs> installed(dialogs);
    // Two scripted answers for the two Browse clicks; the first has blanks at its ends and inside.
    dialogs.choose(" /opt/Tools/My App/app ").choose("/opt/x");
    Values v{" \"run.sh\" -x", kCtrlF5, ""};
    ASSERT_TRUE(edit(v, [](TFileShortcutDlg* d) {
        d->FileBtn->click();
        EXPECT_TRUE(d->isVisible());
        // The answer is trimmed and wrapped in quotes, and the dialog stays shown after browsing.
        EXPECT_EQ(d->FileEdit->text(), "\"/opt/Tools/My App/app\"");
        d->FileBtn->click();
        d->OKBtn->click();
    }));
    // The second answer has no blank but is quoted all the same, unlike a dropped file.
    EXPECT_EQ(v.path, "\"/opt/x\"");
    ASSERT_EQ(dialogs.requests().size(), 2u);
    const FileDialogRequest& first = dialogs.requests()[0];
    EXPECT_EQ(first.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(first.title, "Tavelkorn - Open Dictionary");
    EXPECT_EQ(first.filters, (QStringList{"All Files (*)", "Dictionaries (*.tpf *.TPF)", "Tcl scripts (*.tcl *.TCL)",
                                          "Programs (*)"}));
    // Quotes go only when they stand at both ends.
    EXPECT_EQ(first.fileName, "\"run.sh\" -x");
    // The name has no folder, so browsing starts in the folder of the dictionary passed to edit,
    // /d/main.tpf.
    EXPECT_EQ(first.initialFolder, "/d/");
    // A name with a folder starts there.
    EXPECT_EQ(dialogs.requests()[1].fileName, "/opt/Tools/My App/app");
    // Its quotes stood at both ends and are gone, and the initial folder is left empty.
    EXPECT_EQ(dialogs.requests()[1].initialFolder, "");
}

TEST(FileShortcutDialog, ADroppedFileIsTakenWholeAndQuotedWhenItHoldsABlank) {
    // A 150-character folder name checks that a long dropped path is kept whole.
    const std::string longFolder = "/tmp/" + std::string(150, 'd');
    Values v{"", kCtrlF5, ""};
    ASSERT_TRUE(edit(v, [&](TFileShortcutDlg* d) {
        d->DropFiles({QUrl::fromLocalFile("/tmp/x y/run.sh")});
        EXPECT_EQ(d->FileEdit->text(), "\"/tmp/x y/run.sh\"");
        d->DropFiles({QUrl::fromLocalFile(QString::fromStdString(longFolder + "/a"))});
        d->OKBtn->click();
    }));
    // The second drop has no blank, so it replaces the text unquoted.
    EXPECT_EQ(v.path, longFolder + "/a");
}

// The dialog's own context, and the shortcut dialog it opens asks the same help for its own.
TEST(FileShortcutDialog, HelpAndF1AskForItsContextAndTheShortcutDialogsToo) {
    test::RecordedHelp help;
    Values v{"/bin/ls", kCtrlF5, ""};
    whenModalShows(kTitle, [](QWidget* w) {
        auto* d = qobject_cast<TFileShortcutDlg*>(w);
        test::PressHelpAndF1(*d, d->HelpBtn);
        whenModalShows(QStringLiteral("Select Shortcut Key"), [](QWidget* keys) {
            test::PressHelpAndF1(*keys, qobject_cast<TShortcutDlg*>(keys)->HelpBtn);
            test::closeWindow(keys);
            whenModalShows(kTitle, [](QWidget* again) { qobject_cast<TFileShortcutDlg*>(again)->CancelBtn->click(); });
        });
        // The key dialog's callback is armed before this click, which blocks while that dialog is
        // modal. The third callback cancels this dialog when its title comes up again.
        d->ShortcutBtn->click();
    });
    EXPECT_FALSE(EditFileShortcut(v.path, v.shortcut, v.description, "", help.request()));
    // Help and then F1 on each dialog: 35 twice for this dialog, then 20 twice for the key dialog.
    EXPECT_EQ(help.contexts, (std::vector<int>{35, 35, 20, 20}));
}

TEST(FileShortcutDialog, IsCentredWithEveryCaptionWhole) {
    // Starts with one fault, so the test fails if the dialog never shows.
    std::vector<std::string> faults{"not shown"};
    Values v{"\"/opt/My Tools/run\" -x", kCtrlF5, "Run"};
    edit(v, [&](TFileShortcutDlg* d) {
        faults = test::LayoutFaults(*d, "file-shortcut", test::Placed::Centred);
        d->CancelBtn->click();
    });
    EXPECT_EQ(faults, std::vector<std::string>{});
}

} // namespace
} // namespace tv
