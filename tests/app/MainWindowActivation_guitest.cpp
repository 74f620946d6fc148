// The main window's activation role on the simulated platform: the keyboard layer's state as it
// follows the program's windows. Whenever the focus is back in the program the user came from,
// that program's keywords expand again, however a session ended or the window went.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "app/TAssistantForm.h"
#include "engine/EngineHost.h"
#include "input/TInputFieldForm.h"
#include "scripting/ActiveInputBox.h"
#include "tests/app/SessionFixture.h"

namespace tv::test {
namespace {

// "dear" holds an input field, so typing it opens a session. "sig" is the plain keyword that
// sigExpands types. "btw" carries the entry shortcut used by the hot-key case.
const std::vector<EntrySpec> kEntries = {
    {"dear", "Dear {@INPUT Name},", kDearShortcut},
    {"sig", "Best regards"},
    {"btw", "by the way", kEntryShortcut},
};

class ActivationTest : public SessionTest {
protected:
    // The target's keyword typed once the transfers are over: is it expanded there?
    bool sigExpands() {
        // Finishing first lets earlier transfers end, so clearing the target and typing the
        // keyword are not mixed with them.
        finish();
        world.setWindowText(kTarget, "");
        hooks.typeText("sig ");
        pump();
        finish();
        // Expansion replaces "sig " with the entry text plus the typed space. Any other target
        // text means the keyword did not expand.
        return targetText() == "Best regards ";
    }
};

// (A close from the window manager, which the offscreen platform cannot send, is in
// ReviewWindow_x11test.)
TEST_F(ActivationTest, EveryEndOfASessionGivesTheTargetItsKeywordsBack) {
    const std::string loop = configFolder.file("loop.txt");
    // The file includes itself, so expanding it never ends on its own, and the walk stops at its
    // step limit.
    writeFile(loop, "x{@INPUTFILE " + loop + "}");
    const std::string damaged = configFolder.file("bad.tpi");
    // Chosen as the session file in the error case, this content makes the walk show a message
    // before the review window can be typed.
    writeFile(damaged, "04000000");
    const std::string saved = configFolder.file("saved.tpi");
    const auto typeIt = [this] { click(review()->OKBtn); };
    // Cancel asks a question first. It is answered Yes ahead of time so the session really ends.
    const auto cancel = [this] {
        boxes.answer(mrYes);
        click(review()->CancelBtn);
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> answers;
        std::string sessionFile;   // what the session's file dialog chooses
        bool message;              // the walk shows a message first (answered OK)
        std::function<void()> end;
        std::string typed;         // what the target shows then
    };
    const Case cases[] = {
        {"Type It", "Dear {@INPUT Name},", {"next Bob"}, "", false, typeIt, "Dear Bob, "},
        {"Enter", "Dear {@INPUT Name},", {"next Bob"}, "", false,
         [this] {
             sendKey(review()->Memo1, Qt::Key_Return);
             pump();
         },
         "Dear Bob, "},
        {"Cancel", "Dear {@INPUT Name},", {"next Bob"}, "", false, cancel, "dear"},
        {"Save & Exit", "Dear {@INPUT Name},", {"next Bob"}, saved, false,
         [this] { click(review()->Button1); }, "dear"},
        {"an error, then Type It", "Dear {@INPUT Name},", {"restore", "next Ann"}, damaged, true,
         [this, typeIt] {
             // Type It is pressed up to three times, and no more once the review window is gone.
             for (int i = 0; i < 3 && review(); ++i) typeIt();
         },
         "Dear Ann, "},
        {"the step limit, then Cancel", "{@INPUTFILE " + loop + "}", {}, "", true, cancel, "dear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers = c.answers;
        std::vector<EntrySpec> entries = kEntries;
        // Only the "dear" entry's text changes per case. "sig" stays as it is for the sigExpands
        // check after the session.
        entries[0].text = c.text;
        startSessions(entries);
        // Only cases with a file queue a choice for the session's file dialog.
        if (!c.sessionFile.empty()) sessionDialogs.choose(QString::fromStdString(c.sessionFile));
        if (c.message) boxes.answer(mrOk);
        world.setWindowText(kTarget, "");
        hooks.typeText("dear ");
        pump();
        ASSERT_NE(review(), nullptr);
        // The focus is taken from the target first, so the focus check below shows that the
        // session's end is what brings it back.
        world.setFocus(0);   // the session's windows had it
        c.end();
        ASSERT_EQ(review(), nullptr) << boxes.shownTexts().join(QStringLiteral(" | ")).toStdString();
        // Already before the text goes: a text's player gives back the state it finds, and types
        // where the focus is.
        if (form->startTypings > 0) {
            EXPECT_EQ(form->hookStateAtStartTyping, FSM_WATCHING) << "when the handed-over text starts";
            EXPECT_EQ(form->focusAtStartTyping, kTarget) << "when the handed-over text starts";
        } else {
            EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING) << "as soon as the session's windows are gone";
        }
        EXPECT_EQ(world.focus(), kTarget);
        finish();
        EXPECT_EQ(targetText(), c.typed);
        EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING);
        EXPECT_TRUE(sigExpands()) << targetText();
        // The window and the scripted file dialogs are reset, so each case starts from a fresh
        // form.
        form.reset();
        sessionDialogs = ScriptedFileDialogs();
    }
}

TEST_F(ActivationTest, EveryWayTheMainWindowGoesGivesTheTargetItsKeywordsBack) {
    struct Case {
        const char* what;
        std::function<void()> away;
    };
    const Case cases[] = {
        {"Hide", [this] { click(form->HideBtn); }},
        {"Esc", [this] { sendKey(form->KeywordEdit, Qt::Key_Escape); }},
        {"the hot key's entry typed with Enter",
         [this] {
             form->KeywordEdit->setText(QStringLiteral("btw"));
             sendKey(form->KeywordEdit, Qt::Key_Return);
         }},
        {"minimised by the window manager",
         [this] { form->setWindowState(form->windowState() | Qt::WindowMinimized); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startSessions(kEntries);
        // The hot key brings the window up and puts the hook in FSM_OWNWINDOW, which each way of
        // leaving must undo.
        hooks.typeKey(kF10);
        pump();
        activateForm();
        form->KeywordEdit->setFocus();
        ASSERT_TRUE(form->isVisible());
        ASSERT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
        c.away();
        pump();
        EXPECT_FALSE(form->isVisible());
        finish();
        EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING);
        EXPECT_TRUE(sigExpands()) << targetText();
        form.reset();
    }

    // After the loop, one more check: an expansion typed in the target itself must leave the
    // keywords working.
    SCOPED_TRACE("an expansion in the target");
    startSessions(kEntries);
    hooks.typeText("btw ");
    pump();
    EXPECT_TRUE(sigExpands()) << targetText();
}

TEST_F(ActivationTest, EachBoxOfASessionOrAScriptSetsTheStateFromWhereTheKeysGo) {
    startSessions(kEntries);
    // The state is set to the opposite of the expected result before each call, so a call that
    // changes nothing fails the check.
    hooks.SetFSMState(FSM_WATCHING);
    form->Activation().SessionWindowActive();
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW) << "no session memo takes the engine's keys";

    answers = {"next Bob"};
    hooks.SetFSMState(FSM_WATCHING);
    hooks.typeText("dear ");
    pump();
    ASSERT_NE(review(), nullptr);
    // Set to FSM_OWNWINDOW here, so only the review window's presence can turn it to watching.
    hooks.SetFSMState(FSM_OWNWINDOW);
    form->Activation().SessionWindowActive();
    EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING) << "keywords typed into the review text expand";
    {
        // While this scope lives, a script's input box counts as active. It ends at the closing
        // brace, after the check.
        ActiveInputBoxScope scriptBox;
        form->Activation().SessionWindowActive();
        EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW) << "a script's box keeps its keys";
    }
}

// The toolkit's own request can come before the window is mapped, or with a time the server
// ignores: the desktop is asked to activate the box once it is on the screen, each time it shows.
TEST_F(ActivationTest, ABoxOfASessionIsGivenTheKeyboardFocusOnceItIsOnTheScreen) {
    start();
    QWidget box;
    desktop.clearRecords();
    // ActivateInputForm shows the box. The activation is recorded only after the pump puts it on
    // the screen.
    form->ActivateInputForm(&box);
    pump();
    ASSERT_TRUE(box.isVisible());
    const WindowId id = static_cast<WindowId>(box.winId());
    EXPECT_EQ(desktop.activations(), std::vector<WindowId>{id});
    // A second call on a box already shown asks at once, with no pump needed.
    form->ActivateInputForm(&box);
    EXPECT_EQ(desktop.activations(), (std::vector<WindowId>{id, id})) << "at once when it is shown already";

    box.hide();
    pump();
    desktop.clearRecords();
    // On a hidden box the request waits. It is made when the box is shown, not when it is asked
    // for.
    form->Activation().FocusWhenShown(&box);
    pump();
    EXPECT_TRUE(desktop.activations().empty()) << "not while it is hidden";
    box.show();
    pump();
    EXPECT_EQ(desktop.activations(), std::vector<WindowId>{id});
}

// The review window's own activation goes through the same decision.
TEST_F(ActivationTest, TheReviewWindowWatchesTypingWhenActivated) {
    answers = {"next Bob"};
    startSessions(kEntries);
    typeEntry();
    ASSERT_NE(review(), nullptr);
    QWidget elsewhere;
    elsewhere.show();
    // Another window is made active first, so activating the review window afterwards is a real
    // change that triggers the decision.
    QApplication::setActiveWindow(&elsewhere);
    pump();
    hooks.SetFSMState(FSM_OWNWINDOW);
    QApplication::setActiveWindow(review());
    pump();
    EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING) << "keywords typed into the review text expand";
}

TEST_F(ActivationTest, ActivationTakesTheHookStateToOwnWindowOnlyWhileTheWindowIsUp) {
    start();
    // The window is down on the first pass and opened by TrayOpenOptClick on the second. It stays
    // open, so the order matters.
    for (const bool up : {false, true}) {
        SCOPED_TRACE(up);
        if (up) form->TrayOpenOptClick();
        hooks.SetFSMState(FSM_WATCHING);
        form->Activation().ApplicationActivate();
        EXPECT_EQ(hooks.GetFSMState(), up ? FSM_OWNWINDOW : FSM_WATCHING);
    }
}

TEST_F(ActivationTest, LeavingTheActiveMainWindowWatchesAgainAndReshowsTheSuggestions) {
    start("AutoReplaceAlwaysShow=1\r\nAutoHideSuggestionWindow=0\r\n");
    form->TrayOpenOptClick();
    activateForm();
    ASSERT_TRUE(form->AutoReplace().SuggestionWindow()->Active());
    form->AutoReplace().SuggestionWindow()->hide();
    hooks.SetFSMState(FSM_OWNWINDOW);
    // The suggestion window was hidden just before this, so being visible afterwards shows that
    // the deactivation showed it again.
    form->ApplicationDeactivate();
    EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING);
    EXPECT_TRUE(form->AutoReplace().SuggestionWindow()->isVisible());
}

TEST_F(ActivationTest, WhileAFileDialogIsOpenDeactivationKeepsTheHookState) {
    start();
    uint8_t during = 0;
    // whileOpen runs while the file dialog is open, so this deactivation is one that happens
    // during the dialog.
    fileDialogs.whileOpen = [&] {
        hooks.SetFSMState(FSM_OWNWINDOW);
        form->ApplicationDeactivate();
        during = hooks.GetFSMState();
    };
    form->Dictionaries().AddFile1Click(CommandSender::Code);
    EXPECT_EQ(during, FSM_OWNWINDOW);
}

TEST_F(TypingTest, ADelayedHookStateWaitsOnTheClockThenIsSet) {
    start();
    const uint64_t slept = clock.sleptMs();
    // The third argument is the delay waited on the test clock, at least 1200 ms. Only the second
    // argument's low byte is the state set afterwards.
    form->SendMessage(WM_SETHOOKSTATEDELAYED, 0x109, 1200);
    EXPECT_GE(clock.sleptMs() - slept, 1200u);
    EXPECT_EQ(hooks.GetFSMState(), FSM_NEXTKEY) << "the low byte";
}

} // namespace
} // namespace tv::test
