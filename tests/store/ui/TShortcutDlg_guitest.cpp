/*
 * Exercises the shortcut dialog: how a shortcut code appears on the key cap with its modifier
 * boxes, how OK, Cancel and Clear decide what ExecuteShortcutDialog writes back, and how it hands
 * off to the next-key dialog. As the cases show, a code keeps the key in its low byte with Ctrl at
 * 0x4000, Alt at 0x8000 and Shift at 0x2000, so 0x4074 is Ctrl+F5. Modal dialogs are driven by
 * nested whenModalShows callbacks, and recorders capture help requests and message boxes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>

#include "store/ui/TNextKeyDlg.h"
#include "store/ui/TShortcutDlg.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/WindowLayout.h"

using namespace tv;
using tv::test::whenModalShows;

namespace {

// Reads the text colour from the label's palette, which tells the grey "None" apart from a real
// key name.
QColor textColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

} // namespace

TEST(TShortcutDlg, ShowsTheKeyOnItsCapWithTheModifiersChecked) {
    TShortcutDlg dlg({});
    struct Case {
        TShortCut shortcut;
        QString label;
        bool wideCap;
        QString hint;
        bool ctrl, alt, shift;
    };
    // Short names such as "A" or ";" use the small cap, while longer names and "None" use the wide
    // one. A code whose key has no name, such as 0x07, shows "None" but keeps its Ctrl box and hex
    // tooltip.
    const Case cases[] = {
        {0x4074, "F5", true, "Virtual Keycode = 0x74", true, false, false},
        {0xA041, "A", false, "Virtual Keycode = 0x41", false, true, true},
        {0x000D, "Enter", true, "Virtual Keycode = 0x0d", false, false, false},
        {0x00BA, ";", false, "Virtual Keycode = 0xba", false, false, false},
        {0x0000, "None", true, "Virtual Keycode = 0x00", false, false, false},
        {0x4007, "None", true, "Virtual Keycode = 0x07", true, false, false},   // a key without a name
    };
    for (const Case& c : cases) {
        dlg.ShowShortcut(c.shortcut);
        const std::string what = c.label.toStdString();
        EXPECT_EQ(dlg.KeyLbl->text(), c.label) << what;
        // Only "None" is grey (128,128,128); every named key is black.
        EXPECT_EQ(textColour(dlg.KeyLbl), c.label == "None" ? QColor(128, 128, 128) : QColor(Qt::black)) << what;
        EXPECT_EQ(dlg.BigKeyImg->isVisibleTo(&dlg), c.wideCap) << what;
        EXPECT_EQ(dlg.SmallKeyImg->isVisibleTo(&dlg), !c.wideCap) << what;
        const QLabel* cap = c.wideCap ? dlg.BigKeyImg : dlg.SmallKeyImg;
        // Cap and label are both centred in the group: a group 200 wide and a cap 60 wide give x =
        // 70, and integer division rounds an odd gap down.
        EXPECT_EQ(cap->x(), (dlg.KeyGrp->width() - cap->width()) / 2) << what;
        EXPECT_EQ(dlg.KeyLbl->x(), (dlg.KeyGrp->width() - dlg.KeyLbl->width()) / 2) << what;
        EXPECT_EQ(dlg.KeyLbl->toolTip(), c.hint) << what;
        EXPECT_EQ(dlg.CtrlChk->isChecked(), c.ctrl) << what;
        EXPECT_EQ(dlg.AltChk->isChecked(), c.alt) << what;
        EXPECT_EQ(dlg.ShiftChk->isChecked(), c.shift) << what;
        // None of these codes shows the numeric-pad label.
        EXPECT_FALSE(dlg.NumPadLbl->isVisibleTo(&dlg));
    }
    // The dialog and its Help button both carry help context 20.
    EXPECT_EQ(dlg.property("helpContext").toInt(), 20);
    EXPECT_EQ(dlg.HelpBtn->property("helpContext").toInt(), 20);
}

TEST(TShortcutDlg, OkTakesTheKeyWithTheModifiersAsChecked) {
    TShortCut shortcut = 0x4074;   // Ctrl+F5
    whenModalShows("Select Shortcut Key", [](QWidget* w) {
        auto* dlg = qobject_cast<TShortcutDlg*>(w);
        EXPECT_EQ(dlg->KeyLbl->text(), "F5");
        EXPECT_TRUE(dlg->BigKeyImg->isVisible());
        EXPECT_TRUE(dlg->CtrlChk->isChecked());
        // With a key already set, focus starts on the capture button.
        EXPECT_EQ(QApplication::focusWidget(), dlg->NextKeyTypedBtn);
        // Unticking Ctrl before OK drops 0x4000 from 0x4074, giving 0x0074.
        dlg->CtrlChk->click();
        dlg->OKBtn->click();
    });
    EXPECT_TRUE(ExecuteShortcutDialog(shortcut, {}));
    EXPECT_EQ(shortcut, 0x0074);

    whenModalShows("Select Shortcut Key", [](QWidget* w) {
        auto* dlg = qobject_cast<TShortcutDlg*>(w);
        dlg->ShiftChk->click();
        dlg->AltChk->click();
        dlg->CancelBtn->click();
    });
    // Cancel returns false and leaves the caller's value as it was, whatever boxes were ticked.
    EXPECT_FALSE(ExecuteShortcutDialog(shortcut, {}));
    EXPECT_EQ(shortcut, 0x0074);

    whenModalShows("Select Shortcut Key", [](QWidget* w) {
        auto* dlg = qobject_cast<TShortcutDlg*>(w);
        dlg->ShiftChk->click();   // ticked, but Clear leaves no key: OK gives none
        dlg->ClearBtn->click();
        // Clear shows "None" and moves focus to OK.
        EXPECT_EQ(dlg->KeyLbl->text(), "None");
        EXPECT_EQ(QApplication::focusWidget(), dlg->OKBtn);
        dlg->ShiftChk->click();
        dlg->OKBtn->click();
    });
    EXPECT_TRUE(ExecuteShortcutDialog(shortcut, {}));
    EXPECT_EQ(shortcut, 0);
}

TEST(TShortcutDlg, ANewShortcutStartsWithTheNextKeyDialog) {
    TShortCut shortcut = 0;
    // Starts true so that, if the callback never ran, the final check fails.
    bool shortcutDialogWasOpen = true;
    whenModalShows("Next Key Typed", [&](QWidget* w) {
        shortcutDialogWasOpen = false;
        // A visible shortcut dialog among the top-level windows would mean it opened before the
        // capture did.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<TShortcutDlg*>(top) && top->isVisible()) shortcutDialogWasOpen = true;
        }
        qobject_cast<TNextKeyDlg*>(w)->CancelBtn->click();
        // Cancelling the capture still opens the shortcut dialog, empty, grey and with focus on
        // OK.
        whenModalShows("Select Shortcut Key", [](QWidget* w2) {
            auto* dlg = qobject_cast<TShortcutDlg*>(w2);
            EXPECT_EQ(dlg->KeyLbl->text(), "None");
            EXPECT_EQ(textColour(dlg->KeyLbl), QColor(128, 128, 128));
            EXPECT_EQ(QApplication::focusWidget(), dlg->OKBtn);
            dlg->CancelBtn->click();
        });
    });
    EXPECT_FALSE(ExecuteShortcutDialog(shortcut, {}));
    EXPECT_FALSE(shortcutDialogWasOpen);
    EXPECT_EQ(shortcut, 0);
}

TEST(TShortcutDlg, ClickingTheKeyCapCapturesLikeTheButton) {
    TShortcutDlg dlg({});
    dlg.ShowShortcut(0x0041);
    // Both the name label and the small cap image open the capture on a left-button release.
    for (QLabel* clickable : {dlg.KeyLbl, dlg.SmallKeyImg}) {
        bool captured = false;
        whenModalShows("Next Key Typed", [&](QWidget* w) {
            captured = true;
            qobject_cast<TNextKeyDlg*>(w)->CancelBtn->click();
        });
        // Only a release is sent, at (2,2) inside the widget; that alone must be enough to start
        // the capture.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(clickable, &release);
        EXPECT_TRUE(captured);
        EXPECT_EQ(dlg.Shortcut(), 0x0041);   // a cancelled capture keeps the key shown
    }
}

TEST(TShortcutDlg, HelpAndF1AskForItsContext) {
    test::RecordedHelp help;
    TShortCut shortcut = 0x0041;
    whenModalShows("Select Shortcut Key", [](QWidget* w) {
        auto* dlg = qobject_cast<TShortcutDlg*>(w);
        // Help and then F1 should each ask once for context 20.
        test::PressHelpAndF1(*dlg, dlg->HelpBtn);
        dlg->CancelBtn->click();
    });
    EXPECT_FALSE(ExecuteShortcutDialog(shortcut, help.request()));
    EXPECT_EQ(help.contexts, (std::vector<int>{20, 20}));
}

// A modifier key alone (as an old file or settings line may hold it) is no shortcut: OK says so
// and the dialog stays open; Clear then gives none.
TEST(TShortcutDlg, OkRefusesAModifierKeyAlone) {
    // 0x8011 holds Alt with key 0x11, which the dialog names Ctrl, and 0x0010 is the Shift key
    // with no modifiers. OK on either shows one message and keeps the dialog open.
    const struct {
        TShortCut shortcut;
        QString shown;
    } cases[] = {{0x8011, "\"Alt+Ctrl\" is not a valid shortcut code"},
                 {0x0010, "\"Shift\" is not a valid shortcut code"}};
    for (const auto& c : cases) {
        test::RecordingDialogPresenter boxes;
        // One answer is queued for the single refusal message; Clear then OK returns 0 with no
        // second box.
        boxes.answer(mrOk);
        TShortCut shortcut = c.shortcut;
        bool stayedOpen = false;
        whenModalShows("Select Shortcut Key", [&](QWidget* w) {
            auto* dlg = qobject_cast<TShortcutDlg*>(w);
            dlg->OKBtn->click();
            stayedOpen = dlg->isVisible();
            dlg->ClearBtn->click();
            dlg->OKBtn->click();
        });
        EXPECT_TRUE(ExecuteShortcutDialog(shortcut, {}));
        EXPECT_TRUE(stayedOpen) << c.shown.toStdString();
        EXPECT_EQ(boxes.shownTexts(), QStringList{c.shown});
        EXPECT_EQ(shortcut, 0);
    }
}

// Both key dialogs open in the middle of the screen with every caption whole.
TEST(TShortcutDlg, BothKeyDialogsAreCentredWithEveryCaptionWhole) {
    TShortCut shortcut = 0;
    // Each slot starts as a fault, so a dialog that never showed fails the comparison with an
    // empty list.
    std::vector<std::string> faults[2] = {{"not shown"}, {"not shown"}};
    whenModalShows("Next Key Typed", [&](QWidget* next) {
        faults[0] = test::LayoutFaults(*next, "next-key-typed", test::Placed::Centred);
        qobject_cast<TNextKeyDlg*>(next)->CancelBtn->click();
        whenModalShows("Select Shortcut Key", [&](QWidget* w) {
            auto* dlg = qobject_cast<TShortcutDlg*>(w);
            // A key is shown first so that the wide cap and its caption are laid out when checked.
            dlg->ShowShortcut(0x4074);
            faults[1] = test::LayoutFaults(*dlg, "select-shortcut-key", test::Placed::Centred);
            dlg->CancelBtn->click();
        });
    });
    ExecuteShortcutDialog(shortcut, {});
    EXPECT_EQ(faults[0], std::vector<std::string>{});
    EXPECT_EQ(faults[1], std::vector<std::string>{});
}
