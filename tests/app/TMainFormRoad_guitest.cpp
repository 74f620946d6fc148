// The main road on the simulated platform: a keyword typed in another program, an entry's
// shortcut and the hot key, each ending with the expansion in that program.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "engine/EngineRequests.h"
#include "tests/app/TypingFixture.h"

namespace tv::test {
namespace {

// Sends no text with the key, so only its key code reaches the widget.
void sendKey(QWidget* to, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

TEST_F(TypingTest, AKeywordAndSpaceInAnotherProgramBecomeTheExpansion) {
    start("UseClipboard=0\r\n");
    ASSERT_EQ(hooks.GetFSMState(), FSM_WATCHING);
    ASSERT_FALSE(form->isVisible());
    // Typed in the target; the keyword and its trailing space become the expansion followed by the
    // space again.
    hooks.typeText("btw ");
    finish();
    EXPECT_EQ(targetText(), "by the way ");
    EXPECT_EQ(form->TypingPhase(), TypingDriver::kIdle);
    EXPECT_EQ(form->transfersDone, 1);
    EXPECT_FALSE(form->isVisible()) << "the program stays out of sight";
    EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING);
    EXPECT_EQ(world.focus(), kTarget);
}

TEST_F(TypingTest, WithTheClipboardTheTextIsPastedBetweenThePrefixAndTheSuffix) {
    start("UseClipboard=1\r\n");
    hooks.typeText("btw ");
    finish();
    // The clipboard holds the text without its first letter, since the b already typed in the
    // target stays.
    EXPECT_EQ(clipboard->text(), QStringLiteral("y the way"));
    // Two BackSpaces (the b stays), Shift+Ins, then Space again.
    EXPECT_EQ(calls("DisplayText"),
              std::vector<std::string>{"DisplayText(\"\\x01\\x01\\x09\\x01\\x01\\x09\\x01!.\\x01\\x01!\\x00\", 0, 1, 0)"});
    EXPECT_EQ(form->Typing().ClipboardBytes(), 9) << "the characters, not the zero byte";
}

TEST_F(TypingTest, AnEntrysShortcutTypesItsEntryWhileTheProgramStaysHidden) {
    start("UseClipboard=0\r\n");
    // The entry's shortcut types the entry without the window ever being shown.
    hooks.typeKey(kEntryShortcut);
    EXPECT_FALSE(form->isVisible());
    finish();
    EXPECT_EQ(targetText(), "by the way");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TypingTest, TheHotKeyBringsTheWindowUpAndEnterTypesTheEntryIntoTheTarget) {
    start("UseClipboard=0\r\n");
    // The hot key shows the window and switches the hooks to own-window mode.
    hooks.typeKey(kF10);
    pump();
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
    activateForm();
    form->KeywordEdit->setFocus();
    // Setting the text runs the keyword search, which fills the memo with the expansion.
    form->KeywordEdit->setText(QStringLiteral("btw"));
    EXPECT_EQ(memoText(), "by the way");
    // Return types the entry into the target; the window then hides, the focus returns to the
    // target and watching resumes.
    sendKey(form->KeywordEdit, Qt::Key_Return);
    finish();
    EXPECT_EQ(targetText(), "by the way");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(world.focus(), kTarget);
    EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING);
}

TEST_F(TypingTest, TagsOfTheExpansionShapeWhatIsTyped) {
    struct Case {
        const char* what;
        std::string expansion;
        bool useClipboard;
        std::string typed;                       // in the target
        std::string displayed;                   // the start of what the keyboard layer got
        // An empty optional expects the clipboard to hold no text.
        std::optional<QString> clipboardText;
    };
    const Case cases[] = {
        // The trigger is not typed again after {@NOSPACE}.
        {"no space", "by the way{@NOSPACE}", false, "by the way", "\\x01\\x01\\x09\\x01\\x01\\x09y the way\\x00", {}},
        {"no space, pasted", "by the way{@NOSPACE}", true, "b", "\\x01\\x01\\x09\\x01\\x01\\x09\\x01!.\\x00",
         QStringLiteral("y the way")},
        // The pause comes before the BackSpaces; the b is not kept, the text starts with the tag.
        {"leading pause", "{@PAUSE 2}by the way", false, "by the way ",
         "\\x01\\x02\\x03\\x01\\x01\\x09\\x01\\x01\\x09\\x01\\x01\\x09by", {}},
        // Key tags keep the text off the clipboard even when it is on.
        {"key tag", "by{@KEY Tab}", true, "by\t ", "\\x01\\x01\\x09\\x01\\x01\\x09y\\x01\\x01\\x0A", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty target, call log and clipboard, with a fresh form holding
        // only the btw entry.
        world.setWindowText(kTarget, "");
        hooks.clearCallLog();
        clipboard->clear();
        start(std::string("UseClipboard=") + (c.useClipboard ? "1" : "0") + "\r\n", {{"btw", c.expansion}});
        hooks.typeText("btw ");
        finish();
        EXPECT_EQ(targetText(), c.typed);
        const std::vector<std::string> displayed = calls("DisplayText");
        ASSERT_EQ(displayed.size(), 1u);
        // Only the start of the one DisplayText call is compared.
        EXPECT_EQ(displayed[0].rfind("DisplayText(\"" + c.displayed, 0), 0u) << displayed[0];
        EXPECT_EQ(clipboard->text(), c.clipboardText);
        // Destroys the form, so the next case's start builds a new one with that case's settings.
        form.reset();
    }
}

TEST_F(TypingTest, TypeItStartsAnInputSessionOnlyForATextWithInputTags) {
    struct Case {
        std::string text;
        bool session;
    };
    // The unterminated "{@INPUTx" also starts a session, while plain text does not.
    for (const Case& c : {Case{"{@INPUT name}", true}, Case{"abcde", false}, Case{"{@INPUTx", true}}) {
        SCOPED_TRACE(c.text);
        world.setWindowText(kTarget, "");
        start("UseClipboard=0\r\n");
        MemoText(form->Memo1).setText(c.text);
        // Type It is enabled directly, so the click reaches the transfer.
        form->Transfers().SetTypeItEnabled(true);
        form->TypeItBtnClick();
        finish();
        EXPECT_EQ(form->inputSessions, c.session ? 1 : 0);
        // A session types nothing into the target; without one, the text arrives as written.
        EXPECT_EQ(targetText(), c.session ? "" : c.text);
        form.reset();
    }
}

} // namespace
} // namespace tv::test
