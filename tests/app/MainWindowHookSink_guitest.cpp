// The main window's hook sink on the simulated platform: the act phase of the key events.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/EngineRequests.h"
#include "app/TAssistantForm.h"
#include "app/TEntryGrid.h"
#include "tests/app/SessionFixture.h"

namespace tv::test {
namespace {

TEST_F(TypingTest, TheHotKeyBringsTheWindowUpWithTheKeywordBoxSelected) {
    for (const bool beep : {false, true}) {
        SCOPED_TRACE(beep);
        desktop.clearRecords();
        start(beep ? "BeepOnHotKey=1\r\n" : "");
        form->KeywordEdit->setText(QStringLiteral("earlier"));
        hooks.typeKey(kF10);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->KeywordEdit->selectedText(), QStringLiteral("earlier"));
        EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);
        EXPECT_TRUE(form->TypeItBtn->isEnabled());
        EXPECT_EQ(form->Transfers().TargetFocus(), kTarget) << "where Type It returns";
        EXPECT_EQ(desktop.beeps(), beep ? std::vector<uint32_t>{0x30} : std::vector<uint32_t>{});
        pump();
        EXPECT_EQ(form->KeywordEdit->text(), QString()) << "the box starts empty once the engine's word arrived";
        form.reset();
    }
}

// The word typed before the hot key: its entry selected in the grid with its text ready, the
// keyword box empty, and Enter types it into the program the user came from. The simulated
// layer sends the act phase at once; the X11 layer's comes after the events that queued
// meanwhile (the engine's request among them).
TEST_F(TypingTest, AWordThenTheHotKeyShowsItsEntryAndEnterTypesItIntoTheTarget) {
    for (const bool eventsBetween : {false, true}) {
        SCOPED_TRACE(eventsBetween ? "events run between the decide and the act phase" : "the act phase at once");
        world.setWindowText(kTarget, "");
        start("UseClipboard=0\r\n", {{"brb", "be right back"}, {"btw", "by the way", kEntryShortcut}});
        hooks.typeText("brb");
        if (eventsBetween) {
            ASSERT_EQ(form->KeySink().HookHotKey(kF10, HOOK_PHASE_DECIDE), 1);
            pump();
            form->KeySink().HookHotKey(kF10, HOOK_PHASE_ACT);
        } else {
            hooks.typeKey(kF10);
        }
        pump();
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(form->Grid->CurrentRow(), 1);
        EXPECT_TRUE(form->Grid->RowHighlight()) << "the entry is selected";
        EXPECT_EQ(memoText(), "be right back");
        EXPECT_EQ(form->KeywordEdit->text(), QString());
        activateForm();
        sendKey(form->KeywordEdit, Qt::Key_Return);
        finish();
        EXPECT_EQ(targetText(), "brbbe right back");
        EXPECT_FALSE(form->isVisible());
        form.reset();
    }
}

TEST_F(TypingTest, AFileShortcutBringsTheWindowUpAndPostsItsRun) {
    start("[FileShortcuts]\r\n/x/tool.sh=" + std::to_string(kFileShortcut) + ",Tool\r\n");
    hooks.typeKey(kFileShortcut);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->fileShortcutsRun.empty()) << "posted";
    pump();
    EXPECT_EQ(form->fileShortcutsRun, (std::vector<std::pair<uint16_t, bool>>{{kFileShortcut, false}}));
    EXPECT_EQ(targetText(), "") << "the key never reached the target";
}

TEST_F(TypingTest, TheEnginesTextFillsTheTextToTypeBoxAndTypeItRuns) {
    start("UseClipboard=0\r\n");
    hooks.holdPlayback(true);
    hooks.typeText("btw ");
    EXPECT_EQ(memoText(), "y the way");
    EXPECT_EQ(form->TypingPhase(), TypingDriver::kInserting);
    EXPECT_FALSE(form->isVisible());
    waitHandedOver();
    hooks.finishPlayback();
    finish();
    EXPECT_EQ(targetText(), "by the way ");
}

} // namespace
} // namespace tv::test
