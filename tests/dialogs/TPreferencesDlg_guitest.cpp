/*
 * Exercises the preferences dialog through its CopyIn and CopyOut pair and through
 * ShowPreferences. A RecordingTarget stands for the application, ScriptedPickers answers colour,
 * font and file choices from queues, and RecordingDialogPresenter answers message boxes in the
 * order they are queued. CopyIn loads the target's settings and selects a page, the controls then
 * edit a working copy, and the tests check that settings and setter calls change only when CopyOut
 * runs, which OK triggers. Modal dialogs that the dialog opens are driven by whenModalShows
 * callbacks, which must be registered before the action that opens them and are nested when one
 * dialog leads to the next.
 */
#include "dialogs/TPreferencesDlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "dialogs/TAltInsOptionsDlg.h"
#include "dialogs/TFileShortcutDlg.h"
#include "dialogs/TSuggestionOptionsDlg.h"
#include "store/core/IniFile.h"
#include "store/ui/TNextKeyDlg.h"
#include "store/ui/TShortcutDlg.h"
#include "tests/dialogs/PreferencesFakes.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/WindowLayout.h"

namespace tv {
namespace {

using test::RecordingDialogPresenter;
using test::RecordingTarget;
using test::ScriptedPickers;
using test::whenModalShows;

constexpr TShortCut kF4 = 0x73;
constexpr TShortCut kF5 = 0x74;
constexpr TShortCut kF6 = 0x75;
constexpr TShortCut kF10 = 0x79;
const QString kFileShortcutTitle = QStringLiteral("Specify a File Shortcut");

// The expected caption ends with the ini file name, so these titles match only while IniFileName()
// returns what the dialog used.
QString preferencesTitle() { return QStringLiteral("Tavelkorn Preferences - ") + QString::fromStdString(IniFileName()); }

// Fills the file shortcut dialog as a user would and confirms it.
void answerFileShortcut(QWidget* window, const QString& path, TShortCut shortcut, const QString& description = {}) {
    // The cast fails, and the assertion returns early, if the window that showed is not the file
    // shortcut dialog.
    auto* dialog = qobject_cast<TFileShortcutDlg*>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->FileEdit->setText(path);
    dialog->SetShortcut(shortcut);
    dialog->DescEdit->setText(description);
    // The OK button's enabled state is recomputed after the fields are set in code, before OK is
    // clicked.
    dialog->UpdateOkButton();
    dialog->OKBtn->click();
}

// Registered with whenModalShows so that the opened dialog ends as cancelled rather than
// confirmed.
void cancelWindow(QWidget* window) { test::closeWindow(window); }

class PreferencesTest : public ::testing::Test {
protected:
    // The fake holds the settings that CopyIn reads and CopyOut writes, and it logs each setter
    // call by name and argument.
    RecordingTarget target;
    // Each colour or font pick takes the next queued answer, and std::nullopt stands for a
    // cancelled picker; the start values and the owner's visibility are recorded.
    ScriptedPickers pickers;
    RecordingDialogPresenter boxes;

    // Joins the shortcut, name and path cells with '|', reading a missing item as empty, so a
    // blank row reads "||".
    QString row(TPreferencesDlg& dialog, int r) const {
        QStringList cells;
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* item = dialog.FileGrid->item(r, c);
            cells << (item ? item->text() : QString());
        }
        return cells.join(QLatin1Char('|'));
    }
};

// The bits as the form binds them, by control: FOptions or FReplaceOptions.
const struct {
    const char* control;
    // True selects the replaceOptions word, false selects the options word.
    bool replaceWord;
    uint16_t bit;
} kBindings[] = {
    {"SafetyChk", false, 2048},
    {"BeepHotKeyChk", false, 1},
    {"BeepEmptyChk", false, 2},
    {"BeepAfterTransferChk", false, 128},
    {"ClipboardOpt", false, 8},
    {"AutoSaveChk", false, 64},
    {"RunMinimizedChk", false, 16},
    {"DoNotConfirmExitChk", false, 32},
    {"DoNotConfirmAbortChk", false, 4096},
    {"EnableDictLinksChk", false, 512},
    {"AutoReplaceChk", true, 1},
    {"AutoCompleteChk", true, 8},
    {"AutoReplaceBeepChk", true, 2},
    {"UseShiftEnterChk", true, 32},
    {"UseCtrlSpaceChk", true, 64},
    {"UseAltInsChk", true, 128},
    {"RememberLastExpandedWordChk", true, 512},
    {"SupportOnScreenKeyboardsChk", true, 2048},
    {"SupportUserContextChk", true, 4096},
    {"SupportWshShellChk", true, 8192},
    {"AutoHintChk", true, 4},
    {"HintTrackCaretChk", true, 256},
    {"AutoSuggestChk", true, 16},
};

TEST_F(PreferencesTest, EveryControlShowsItsBitAndWritesItBack) {
    for (const auto& b : kBindings) {
        for (const bool on : {true, false}) {
            // On sets only the control's bit; off sets every other bit except 1024. For SafetyChk
            // (2048), off is 0xFFFF & ~0x800 & ~0x400 = 0xF3FF, which checks that no neighbouring
            // bit turns the box on.
            const uint16_t word = on ? b.bit : static_cast<uint16_t>(0xFFFF & ~b.bit & ~1024);
            // The word the control does not use is zeroed, so a stray check cannot come from the
            // other word.
            target.settings.options = b.replaceWord ? 0 : word;
            target.settings.replaceOptions = b.replaceWord ? word : 0;
            TPreferencesDlg dialog(target);
            dialog.CopyIn(0);
            auto* control = dialog.findChild<QAbstractButton*>(QString::fromLatin1(b.control));
            ASSERT_NE(control, nullptr) << b.control;
            EXPECT_EQ(control->isChecked(), on) << b.control;
            dialog.CopyOut();
            const uint16_t after = b.replaceWord ? target.settings.replaceOptions : target.settings.options;
            EXPECT_EQ((after & b.bit) != 0, on) << b.control;
            if (on) {
                // With only this bit set going in, the word comes back as exactly that bit, so no
                // other control adds a bit of its own.
                EXPECT_EQ(after, b.bit) << b.control;
            }
        }
    }
}

TEST_F(PreferencesTest, OnlyBit1024OutlivesTheDialogWithoutAControl) {
    target.settings.options = 0xFFFF;
    target.settings.replaceOptions = 0xFFFF;
    TPreferencesDlg dialog(target);
    dialog.CopyIn(0);
    EXPECT_FALSE(dialog.SimulateOpt->isChecked());
    dialog.CopyOut();
    // Only the ten bound bits of options survive: 0x800+0x1000+0x200 = 0x1A00, 0x80+0x40+0x20+0x10
    // = 0xF0 and 0x8+0x2+0x1 = 0xB give 0x1AFB. Bit 1024 is dropped here.
    EXPECT_EQ(target.settings.options, 0x1AFB);
    // The thirteen bound replace bits total 0x3BFF, and the unbound bit 1024 (0x400) is kept,
    // giving 0x3FFF. Bits 0x4000 and 0x8000 are dropped.
    EXPECT_EQ(target.settings.replaceOptions, 0x3FFF);

    target.settings.options = 0;
    target.settings.replaceOptions = 0;
    dialog.CopyIn(0);
    // With bit 8 clear, SimulateOpt is checked; with every bit set it was not, so the two reflect
    // ClipboardOpt's bit in opposite ways.
    EXPECT_TRUE(dialog.SimulateOpt->isChecked());
    dialog.CopyOut();
    // A kept bit is only carried over, never added: from zero, the word stays zero.
    EXPECT_EQ(target.settings.replaceOptions, 0);
}

TEST_F(PreferencesTest, UntouchedOkMakesTheCallsInOrderAndCancelNone) {
    target.settings.linkedDictionaries = {"/d/a.tpf"};
    const Settings before = target.settings;
    // OK is clicked without touching a control, so every setter should be called with the values
    // already held.
    whenModalShows(preferencesTitle(), [](QWidget* w) { qobject_cast<TPreferencesDlg*>(w)->OKBtn->click(); });
    const PreferencesOutcome ok = ShowPreferences(0, target);
    EXPECT_TRUE(ok.ok);
    EXPECT_FALSE(ok.linksListChanged);
    // Eleven calls are made, always in this order, including those whose values did not change.
    EXPECT_EQ(target.callNames(),
              (std::vector<std::string>{"SetHotKey", "SetClipboardCommand", "SetPauseDelay", "SetKeystrokeInterval",
                                        "EnableSafeMode", "SetBackgroundColor", "SetEditorFont", "SetGridFont",
                                        "SetSuggestionFont", "SetFileShortcuts", "SetLinkedDictionaries"}));
    // With the fake's settings, EnableSafeMode receives 1.
    EXPECT_EQ(target.calls.at(4), "EnableSafeMode 1");
    EXPECT_EQ(target.settings, before);

    target.calls.clear();
    whenModalShows(preferencesTitle(), [](QWidget* w) { qobject_cast<TPreferencesDlg*>(w)->CancelBtn->click(); });
    EXPECT_FALSE(ShowPreferences(0, target).ok);
    // Cancel makes no setter call at all.
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(PreferencesTest, APageOutsideTheRangeOpensTheFirst) {
    // Indices below zero or past the last page open page 0; 2 and 4 open as asked.
    for (const auto& [asked, shown] : {std::pair{-1, 0}, {7, 0}, {4, 4}, {2, 2}}) {
        TPreferencesDlg dialog(target);
        dialog.CopyIn(asked);
        EXPECT_EQ(dialog.PageControl1->currentIndex(), shown) << asked;
    }
}

TEST_F(PreferencesTest, ABoxDisabledByItsMasterStillCounts) {
    // The dependent boxes are on while their masters, AutoReplaceChk and AutoHintChk, are off, so
    // CopyIn shows them disabled.
    target.settings.replaceOptions = ropt::UseAltIns | ropt::AutoReplaceHintTrackCaret;
    TPreferencesDlg dialog(target);
    dialog.CopyIn(3);
    EXPECT_FALSE(dialog.UseAltInsChk->isEnabled());
    EXPECT_FALSE(dialog.HintTrackCaretChk->isEnabled());
    dialog.AutoReplaceChk->setChecked(true);
    EXPECT_TRUE(dialog.UseAltInsChk->isEnabled());
    dialog.AutoHintChk->setChecked(true);
    // Turning the master off again disables the dependent box without clearing it.
    dialog.AutoHintChk->setChecked(false);
    EXPECT_FALSE(dialog.HintTrackCaretChk->isEnabled());
    dialog.AutoReplaceChk->setChecked(false);
    dialog.CopyOut();
    // Both bits are written although their boxes are disabled at CopyOut.
    EXPECT_EQ(target.settings.replaceOptions, ropt::UseAltIns | ropt::AutoReplaceHintTrackCaret);
}

TEST_F(PreferencesTest, SpinBoxesBringAValueToTheirRange) {
    target.settings.pause = 5000;
    target.settings.pauseKeystrokeInterval = 0;
    TPreferencesDlg dialog(target);
    dialog.CopyIn(0);
    dialog.CopyOut();
    // The 5000 is clamped to 2000 and the 0 to 1 by the spin boxes' ranges when CopyIn sets them,
    // and CopyOut reads back the clamped values.
    EXPECT_EQ(target.settings.pause, 2000);
    EXPECT_EQ(target.settings.pauseKeystrokeInterval, 1);
}

TEST_F(PreferencesTest, AColourPickStartsAtTheStoredColourAndStoresRedGreenBlue) {
    // The colour is stored with red in the low byte, so 0x00FF8040 is red 0x40, green 0x80 and
    // blue 0xFF.
    target.settings.backgroundColor = 0x00FF8040;
    target.settings.keywordColor = static_cast<int32_t>(0x80000005);   // a system colour
    target.settings.linkedKeywordColor = 0;
    // The first pick returns (1, 2, 3) and the second is cancelled.
    pickers.colours = {QColor(1, 2, 3), std::nullopt};
    TPreferencesDlg dialog(target);
    dialog.CopyIn(1);
    dialog.BackgroundColorBtnClick();
    dialog.KeywordColorBtnClick();   // cancelled
    ASSERT_EQ(pickers.colourStarts.size(), 2u);
    // The picker starts at the stored colour, byte-swapped into QColor's red, green, blue order.
    EXPECT_EQ(pickers.colourStarts[0], QColor(0x40, 0x80, 0xFF));
    dialog.CopyOut();
    // The picked (1, 2, 3) is stored as blue<<16 | green<<8 | red = 0x030201.
    EXPECT_EQ(target.settings.backgroundColor, 0x030201);
    // A cancelled pick leaves the value as stored, even one that is no plain RGB value.
    EXPECT_EQ(target.settings.keywordColor, static_cast<int32_t>(0x80000005));
    // Not picked: the linked colour goes on following the keyword colour.
    EXPECT_EQ(target.settings.linkedKeywordColor, 0);
}

TEST_F(PreferencesTest, TheLinkedColourStartsAtTheKeywordColourAndCountsOnceChosen) {
    target.settings.keywordColor = 0x0000FF;
    // Zero here leaves the linked colour unset, so its picker starts from the keyword colour.
    target.settings.linkedKeywordColor = 0;
    pickers.colours = {QColor(0, 0x80, 0)};
    TPreferencesDlg dialog(target);
    dialog.CopyIn(1);
    dialog.LinkedKeywordColorBtnClick();
    // 0x0000FF has red in its low byte, so the picker opens at (0xFF, 0, 0).
    EXPECT_EQ(pickers.colourStarts.at(0), QColor(0xFF, 0, 0));
    dialog.CopyOut();
    // Once picked, the linked colour is stored in its own right: (0, 0x80, 0) becomes 0x008000.
    EXPECT_EQ(target.settings.linkedKeywordColor, 0x008000);
}

TEST_F(PreferencesTest, AValueSurvivesTheHideDuringAColourPick) {
    pickers.colours = {QColor(10, 20, 30)};
    whenModalShows(preferencesTitle(), [this](QWidget* w) {
        auto* dialog = qobject_cast<TPreferencesDlg*>(w);
        // Set before the pick to show that hiding and reshowing the dialog does not reset a
        // control.
        dialog->DelaySpinEdit->setValue(500);
        dialog->BackgroundColorBtn->click();
        // The dialog is shown again after the picker returns.
        EXPECT_TRUE(dialog->isVisible());
        dialog->OKBtn->click();
    });
    ASSERT_TRUE(ShowPreferences(1, target).ok);
    // The owner was hidden while the single pick was open.
    EXPECT_EQ(pickers.ownerVisible, std::vector<bool>{false});
    EXPECT_EQ(target.settings.pause, 500);
    // The pick (10, 20, 30) is stored as 30<<16 | 20<<8 | 10.
    EXPECT_EQ(target.settings.backgroundColor, 30 << 16 | 20 << 8 | 10);
}

TEST_F(PreferencesTest, AnItalicFontWarnsAndKeepsSizeFamilyAndBold) {
    QFont italic(QStringLiteral("Serif"));
    italic.setPointSize(14);
    italic.setBold(true);
    italic.setItalic(true);
    pickers.fonts = {italic, std::nullopt};
    // Answers the warning box about the italic style.
    boxes.answer(mrOk);
    TPreferencesDlg dialog(target);
    dialog.CopyIn(1);
    dialog.EditorFontBtnClick();
    EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("The font style can only be Regular or Bold.")});
    // Italic is dropped, but the 14 points, the family and the bold flag of the pick are kept.
    EXPECT_EQ(dialog.EditorFont(), (FontSpec{14, "Serif", true}));
    dialog.GridFontBtnClick();   // cancelled
    EXPECT_EQ(dialog.GridFont(), target.settings.gridFont);
    // The second picker starts from the grid font held in the dialog, here 10 point bold from the
    // fake's settings.
    EXPECT_EQ(pickers.fontStarts.at(1).pointSize(), 10);
    EXPECT_TRUE(pickers.fontStarts.at(1).bold());
}

TEST_F(PreferencesTest, AnEmptyListShowsOneRowThatAddFillsAndEditAndRemoveLeaveAlone) {
    TPreferencesDlg dialog(target);
    dialog.CopyIn(2);
    // An empty list still shows one blank row, so the grid always has a row to select.
    ASSERT_EQ(dialog.FileGrid->rowCount(), 1);
    // Edit and Remove on the blank row neither open a dialog nor remove the row.
    dialog.EditBtnClick();
    dialog.RemoveFileBtnClick();
    EXPECT_EQ(dialog.FileGrid->rowCount(), 1);

    whenModalShows(kFileShortcutTitle, cancelWindow);
    dialog.AddFileBtnClick();
    EXPECT_EQ(dialog.FileGrid->rowCount(), 1);
    // A cancelled Add on the blank row leaves it blank.
    EXPECT_EQ(row(dialog, 0), "||");

    whenModalShows(kFileShortcutTitle, [](QWidget* w) { answerFileShortcut(w, "/usr/bin/gedit /tmp/a", kF5); });
    dialog.AddFileBtnClick();
    EXPECT_EQ(dialog.FileGrid->rowCount(), 1);
    // A confirmed Add fills the blank row in place. The name column shows the program's file name,
    // "gedit", since no description was given.
    EXPECT_EQ(row(dialog, 0), "F5|gedit|/usr/bin/gedit /tmp/a");

    // Now a row is appended, and removed again on Cancel.
    whenModalShows(kFileShortcutTitle, cancelWindow);
    dialog.AddFileBtnClick();
    // With the row filled, Add appends a row and removes it again on Cancel, leaving one row.
    EXPECT_EQ(dialog.FileGrid->rowCount(), 1);
}

TEST_F(PreferencesTest, ARowFailingTheChecksReopensWithTheValuesAsEntered) {
    target.settings.fileShortcuts = {{"/bin/ls", kF4, ""}};
    TPreferencesDlg dialog(target);
    dialog.CopyIn(2);
    // One OK answer for each of the three refusals below.
    boxes.answer(mrOk).answer(mrOk).answer(mrOk);
    std::vector<QString> reopenedWith;
    auto noteAndAnswer = [&reopenedWith](QWidget* w, const QString& path, TShortCut key) {
        auto* d = qobject_cast<TFileShortcutDlg*>(w);
        reopenedWith.push_back(d->FileEdit->text() + "|" + d->ShortcutEdit->text());
        answerFileShortcut(w, path, key);
    };
    // Each nested registration is made inside the callback before, so it catches the next
    // reopening of the dialog.
    whenModalShows(kFileShortcutTitle, [&](QWidget* w) {
        noteAndAnswer(w, "/tmp/a=b", kF6);
        whenModalShows(kFileShortcutTitle, [&](QWidget* w2) {
            noteAndAnswer(w2, "/bin/cat", kF10);
            whenModalShows(kFileShortcutTitle, [&](QWidget* w3) {
                noteAndAnswer(w3, "/bin/cat", kF4);
                whenModalShows(kFileShortcutTitle, [&](QWidget* w4) { noteAndAnswer(w4, "/bin/cat", kF6); });
            });
        });
    });
    dialog.AddFileBtnClick();
    // The checks run in this order: '=' in the path, the key equal to the hot key (F10 in the
    // fake), then a key already in the grid.
    EXPECT_EQ(boxes.shownTexts(), (QStringList{"The filename cannot contain the '=' character.",
                                               "'F10' is defined as the hot key.\nPlease specify another shortcut",
                                               "'F4' is already in the list."}));
    // The first opening is blank; each reopening shows the path and key last entered and refused.
    EXPECT_EQ(reopenedWith, (std::vector<QString>{"|", "/tmp/a=b|F6", "/bin/cat|F10", "/bin/cat|F4"}));
    ASSERT_EQ(dialog.FileGrid->rowCount(), 2);
    // Only the fourth entry, F6 with /bin/cat, passes and is appended after the existing row.
    EXPECT_EQ(row(dialog, 1), "F6|cat|/bin/cat");
}

TEST_F(PreferencesTest, EditingARowMayKeepItsOwnKey) {
    target.settings.fileShortcuts = {{"/bin/ls", kF4, "List"}, {"/bin/cat", kF5, ""}};
    TPreferencesDlg dialog(target);
    dialog.CopyIn(2);
    dialog.FileGrid->setCurrentCell(0, 0);
    whenModalShows(kFileShortcutTitle, [](QWidget* w) {
        auto* d = qobject_cast<TFileShortcutDlg*>(w);
        // The dialog opens with the row's stored description.
        EXPECT_EQ(d->DescEdit->text(), "List");
        d->FileEdit->setText("/bin/ls -l");
        d->OKBtn->click();
    });
    dialog.EditBtnClick();
    // Keeping F4 on the row that already holds F4 is not reported as a duplicate.
    EXPECT_EQ(row(dialog, 0), "F4|List|/bin/ls -l");
    EXPECT_EQ(row(dialog, 1), "F5|cat|/bin/cat");
}

TEST_F(PreferencesTest, AtOkIncompleteRowsGoAndANameEqualToTheCommandIsStoredEmpty) {
    target.settings.fileShortcuts = {{"/a", kF4, ""}, {"/b", kF5, "Bee"}, {"/c", kF6, ""}};
    TPreferencesDlg dialog(target);
    dialog.CopyIn(2);
    // With no description, the name column shows the path's file name, "a".
    EXPECT_EQ(row(dialog, 0), "F4|a|/a");
    // A name equal to the command is stored as an empty description.
    dialog.FileGrid->item(0, TPreferencesDlg::NameColumn)->setText("/a");
    dialog.FileGrid->item(1, TPreferencesDlg::ShortcutColumn)->setText("");
    dialog.FileGrid->item(2, TPreferencesDlg::PathColumn)->setText("");
    dialog.CopyOut();
    // Rows without a shortcut or without a path are dropped at CopyOut.
    EXPECT_EQ(target.settings.fileShortcuts, (std::vector<FileShortcut>{{"/a", kF4, ""}}));
}

TEST_F(PreferencesTest, RemoveAsksWithThePathAndTheGridKeepsOneRow) {
    target.settings.fileShortcuts = {{"/a", kF4, ""}, {"/b", kF5, ""}};
    TPreferencesDlg dialog(target);
    dialog.CopyIn(2);
    dialog.FileGrid->setCurrentCell(0, 0);
    // The first confirmation is refused, the next two accepted.
    boxes.answer(mrNo).answer(mrYes).answer(mrYes);
    dialog.RemoveFileBtnClick();
    EXPECT_EQ(dialog.FileGrid->rowCount(), 2);
    dialog.RemoveFileBtnClick();
    EXPECT_EQ(row(dialog, 0), "F5|b|/b");
    dialog.RemoveFileBtnClick();
    // Removing the last row leaves one blank row rather than an empty grid.
    EXPECT_EQ(dialog.FileGrid->rowCount(), 1);
    EXPECT_EQ(row(dialog, 0), "||");
    EXPECT_EQ(boxes.shownTexts().at(0), "Remove the item\n\"/a\" ?");
    // No is the default button of the confirmation.
    EXPECT_EQ(boxes.requests().at(0).defaultButton, mbNo);
}

TEST_F(PreferencesTest, DraggingMovesTheCurrentRowToTheDropRow) {
    target.settings.fileShortcuts = {{"/a", kF4, ""}, {"/b", kF5, ""}, {"/c", kF6, ""}};
    TPreferencesDlg dialog(target);
    dialog.CopyIn(2);
    dialog.resize(600, 400);
    // The grid must be laid out and shown before visualItemRect returns the cell centres used for
    // the drag.
    dialog.show();
    QWidget* viewport = dialog.FileGrid->viewport();
    const QPoint first = dialog.FileGrid->visualItemRect(dialog.FileGrid->item(0, 0)).center();
    const QPoint last = dialog.FileGrid->visualItemRect(dialog.FileGrid->item(2, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, first, viewport->mapToGlobal(first), Qt::LeftButton, Qt::LeftButton, {});
    // Press on row 0 and release on row 2 without a move event in between.
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, last, viewport->mapToGlobal(last), Qt::LeftButton, {}, {});
    QApplication::sendEvent(viewport, &release);
    EXPECT_EQ(row(dialog, 0), "F5|b|/b");
    EXPECT_EQ(row(dialog, 2), "F4|a|/a");
    // The moved row stays current at its new place.
    EXPECT_EQ(dialog.FileGrid->currentRow(), 2);
}

TEST_F(PreferencesTest, AFileDroppedOnTheShortcutsPageOpensTheDialogQuotedWithItsKeyPicker) {
    TPreferencesDlg dialog(target);
    dialog.CopyIn(0);
    // The drop is ignored while the first page is shown; CopyIn(2) then opens the shortcuts page.
    dialog.DropFiles({QUrl::fromLocalFile("/tmp/x y/run.sh")});   // page 1 takes no files
    dialog.CopyIn(2);
    QString shownPath;
    bool pickerCame = false;
    // The dialogs come in this order: the key-typed picker, then the shortcut key list, then the
    // file shortcut dialog.
    whenModalShows(QStringLiteral("Next Key Typed"), [&](QWidget* next) {
        pickerCame = true;
        qobject_cast<TNextKeyDlg*>(next)->CancelBtn->click();
        whenModalShows(QStringLiteral("Select Shortcut Key"), [&](QWidget* keys) {
            test::closeWindow(keys);
            whenModalShows(kFileShortcutTitle, [&](QWidget* w) {
                auto* d = qobject_cast<TFileShortcutDlg*>(w);
                shownPath = d->FileEdit->text();
                // No key was chosen, so OK starts disabled.
                EXPECT_FALSE(d->OKBtn->isEnabled());
                test::closeWindow(w);
            });
        });
    });
    // The web URL is not a local file and is passed over; the dialog is shown run.sh's path.
    dialog.DropFiles({QUrl(QStringLiteral("https://example.org/x")), QUrl::fromLocalFile("/tmp/x y/run.sh"),
                      QUrl::fromLocalFile("/tmp/other")});
    // The path is quoted because it contains a space.
    EXPECT_EQ(shownPath, "\"/tmp/x y/run.sh\"");
    EXPECT_TRUE(pickerCame);
    // Closing the file shortcut dialog leaves the blank row as it was.
    EXPECT_EQ(row(dialog, 0), "||");
}

TEST_F(PreferencesTest, LinksAreAddedTrimmedMovedRemovedAndOnlyOkWritesThem) {
    target.settings.linkedDictionaries = {"/d/B.tpf", "/d/c.tpf"};
    // The picker answers with a padded path, a path containing '=', and then a cancel.
    target.linkFiles = {"  /d/B.tpf ", "/d/x=y.tpf", std::nullopt};
    boxes.answer(mrOk);
    TPreferencesDlg dialog(target);
    dialog.CopyIn(4);
    dialog.AddLinkBtnClick();
    // The padded answer is trimmed to an entry already in the list, which is moved to the end
    // rather than added twice.
    EXPECT_EQ(dialog.Links(), (std::vector<std::string>{"/d/c.tpf", "/d/B.tpf"}));
    // The list counts as changed after any edit, before CopyOut.
    EXPECT_TRUE(dialog.LinksListChanged());
    dialog.AddLinkBtnClick();   // refused
    EXPECT_EQ(boxes.shownTexts(), QStringList{"The filename cannot contain the '=' character."});
    dialog.AddLinkBtnClick();   // cancelled
    dialog.MoveLink(1, 0);
    // Page 4 accepts dropped files and adds them unquoted at the end.
    dialog.DropFiles({QUrl::fromLocalFile("/d/e f.tpf")});
    EXPECT_EQ(dialog.Links(), (std::vector<std::string>{"/d/B.tpf", "/d/c.tpf", "/d/e f.tpf"}));
    dialog.LinksListbox->setCurrentRow(1);
    dialog.RemoveLinkBtnClick();
    EXPECT_EQ(dialog.LinksListbox->count(), 2);
    // Settings still hold the original list until CopyOut.
    EXPECT_EQ(target.settings.linkedDictionaries, (std::vector<std::string>{"/d/B.tpf", "/d/c.tpf"}));
    dialog.CopyOut();
    // After B, c and e f, removing row 1 leaves B and e f, written in list order.
    EXPECT_EQ(target.settings.linkedDictionaries, (std::vector<std::string>{"/d/B.tpf", "/d/e f.tpf"}));
}

TEST_F(PreferencesTest, CancelAfterChangesChangesNothingButReportsTheLinkEdit) {
    target.settings.fileShortcuts = {{"/a", kF4, ""}};
    pickers.colours = {QColor(1, 1, 1)};
    pickers.fonts = {QFont(QStringLiteral("Mono"), 20)};
    const Settings before = target.settings;
    whenModalShows(preferencesTitle(), [](QWidget* w) {
        auto* dialog = qobject_cast<TPreferencesDlg*>(w);
        dialog->BackgroundColorBtnClick();
        dialog->EditorFontBtnClick();
        dialog->AddLink("/d/new.tpf");
        dialog->FileGrid->item(0, TPreferencesDlg::PathColumn)->setText("/b");
        dialog->CancelBtn->click();
    });
    const PreferencesOutcome outcome = ShowPreferences(1, target);
    EXPECT_FALSE(outcome.ok);
    // Adding a link is reported even on Cancel, while no setter runs and the settings stay as they
    // were.
    EXPECT_TRUE(outcome.linksListChanged);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(target.settings, before);
}

TEST_F(PreferencesTest, AClickInAKeyBoxOpensTheShortcutDialogAndTheKeyMayBeCleared) {
    TPreferencesDlg dialog(target);
    dialog.CopyIn(0);
    dialog.show();
    // The hot key shown comes from the fake's settings.
    EXPECT_EQ(dialog.HotKeyEdit->text(), "F10");
    whenModalShows(QStringLiteral("Select Shortcut Key"), [](QWidget* w) {
        auto* keys = qobject_cast<TShortcutDlg*>(w);
        keys->ClearBtn->click();
        keys->OKBtn->click();
    });
    // A press and release on the key box opens the shortcut dialog, as the button does.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(dialog.HotKeyEdit, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, {}, {});
    QApplication::sendEvent(dialog.HotKeyEdit, &release);
    // Clear followed by OK sets the hot key to 0 and empties the box.
    EXPECT_EQ(dialog.HotKey(), 0);
    EXPECT_EQ(dialog.HotKeyEdit->text(), "");
    dialog.CopyOut();
    // The cleared key reaches SetHotKey as 0, the first call of CopyOut.
    EXPECT_EQ(target.calls.at(0), "SetHotKey 0");
}

TEST_F(PreferencesTest, TheOptionsLabelsEditWorkingCopiesThatOnlyOkWrites) {
    target.settings.suggestionShortcutShiftState = 0;
    TPreferencesDlg dialog(target);
    dialog.CopyIn(3);
    dialog.show();
    whenModalShows(QStringLiteral("Alt+Ins Options"), [](QWidget* w) {
        auto* d = qobject_cast<TAltInsOptionsDlg*>(w);
        d->PrefixEdit->setText("x-");
        d->OKBtn->click();
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
    // A press on the label alone opens the Alt+Ins options; the same press event is then sent to
    // the suggestion option.
    QApplication::sendEvent(dialog.AtlInsOptionsLbl, &press);
    whenModalShows(QStringLiteral("Suggestion Window Options"), [](QWidget* w) {
        auto* d = qobject_cast<TSuggestionOptionsDlg*>(w);
        d->CtrlChk->setChecked(true);
        d->OKBtn->click();
    });
    QApplication::sendEvent(dialog.SuggestionsOpt, &press);
    EXPECT_TRUE(dialog.isVisible());
    // Neither options dialog writes settings before CopyOut.
    EXPECT_EQ(target.settings.altInsKeywordPrefix, "");
    dialog.CopyOut();
    EXPECT_EQ(target.settings.altInsKeywordPrefix, "x-");
    // The suffix the dialog did not touch comes back as the fake held it.
    EXPECT_EQ(target.settings.altInsKeywordSuffix, " .");
    // From 0, checking Ctrl alone gives 4.
    EXPECT_EQ(target.settings.suggestionShortcutShiftState, 4);
}

// Its own context, and each dialog it opens asks the same help for its own.
TEST_F(PreferencesTest, HelpAndF1AskForItsContextAndThoseOfTheDialogsItOpens) {
    struct Opened {
        QString title;
        std::function<void(TPreferencesDlg&)> open;
        std::function<QAbstractButton*(QWidget*)> helpButton;
    };
    const Opened opened[] = {
        {"Select Shortcut Key", [](TPreferencesDlg& d) { d.HotKeyBtnClick(); },
         [](QWidget* w) { return qobject_cast<TShortcutDlg*>(w)->HelpBtn; }},
        {"Alt+Ins Options", [](TPreferencesDlg& d) { d.AltInsOptionsClick(); },
         [](QWidget* w) { return qobject_cast<TAltInsOptionsDlg*>(w)->HelpBtn; }},
        {"Suggestion Window Options", [](TPreferencesDlg& d) { d.SuggestionsOptClick(); },
         [](QWidget* w) { return qobject_cast<TSuggestionOptionsDlg*>(w)->HelpBtn; }},
        {kFileShortcutTitle, [](TPreferencesDlg& d) { d.AddFileBtnClick(); },
         [](QWidget* w) { return qobject_cast<TFileShortcutDlg*>(w)->HelpBtn; }},
    };
    // The fake's hot key is set explicitly before the dialog opens.
    target.settings.hotKey = kF10;
    whenModalShows(preferencesTitle(), [&](QWidget* w) {
        auto* dialog = qobject_cast<TPreferencesDlg*>(w);
        // The Help button and F1 each report one context, so every dialog adds two entries.
        test::PressHelpAndF1(*dialog, dialog->HelpBtn);
        for (const Opened& o : opened) {
            // Registered before o.open so that the callback catches the dialog that the call
            // shows.
            whenModalShows(o.title, [&](QWidget* d) {
                test::PressHelpAndF1(*d, o.helpButton(d));
                test::closeWindow(d);
            });
            o.open(*dialog);
        }
        dialog->CancelBtn->click();
    });
    EXPECT_FALSE(ShowPreferences(0, target).ok);
    // The preferences dialog reports 21, then its dialogs report 20, 109, 110 and 35 in the order
    // they are opened, each twice.
    EXPECT_EQ(target.helpContexts, (std::vector<int>{21, 21, 20, 20, 109, 109, 110, 110, 35, 35}));
}

// All five pages side by side in the tab bar, and each page whole.
TEST_F(PreferencesTest, EveryTabAndPageIsWhole) {
    std::vector<std::string> cut;
    whenModalShows(preferencesTitle(), [&](QWidget* w) {
        auto* dialog = qobject_cast<TPreferencesDlg*>(w);
        for (int page = 0; page < TPreferencesDlg::kPageCount; ++page) {
            dialog->PageControl1->setCurrentIndex(page);
            // Lets the page switch lay out before the layout is checked.
            QApplication::processEvents();
            // Each fault is tagged with the page number, counting from 1.
            for (const std::string& c : test::LayoutFaults(*dialog, QStringLiteral("preferences-%1").arg(page + 1))) {
                cut.push_back(std::to_string(page + 1) + ": " + c);
            }
        }
        dialog->CancelBtn->click();
    });
    ShowPreferences(0, target);
    EXPECT_EQ(cut, std::vector<std::string>{});
}

} // namespace
} // namespace tv
