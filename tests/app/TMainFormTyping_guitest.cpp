// The transfer phases on Timer1, stepped by hand over a fake clock.
#include <QPushButton>

#include "engine/EngineRequests.h"
#include "platform/VirtualKeys.h"
#include "tests/app/TypingFixture.h"

namespace tv::test {
namespace {

TEST_F(TypingTest, AHeldTextIsRestartedOnEveryTickAfterASecondAndTheTransferEndsOnce) {
    start("UseClipboard=0\r\n");
    // Held playback keeps the transfer in the inserting phase until finishPlayback.
    hooks.holdPlayback(true);
    hooks.typeText("btw ");
    waitHandedOver();
    ASSERT_EQ(form->TypingPhase(), TypingDriver::kInserting);
    hooks.clearCallLog();
    // Four ticks 250 ms apart bring the clock to exactly 1000 ms at the next tick, which does not
    // restart anything yet.
    for (int step = 0; step < 4; ++step) {
        form->Timer1Timer();
        clock.advance(250);
    }
    form->Timer1Timer();   // exactly 1000 ms since the text was handed over
    EXPECT_EQ(hooks.callCount("StartPlayback"), 0u);
    clock.advance(1);
    // One millisecond later every tick restarts the held text: 3 ticks give 3 StartPlayback calls.
    // The phase stays inserting and no transfer is counted as done.
    for (int step = 0; step < 3; ++step) form->Timer1Timer();
    EXPECT_EQ(hooks.callCount("StartPlayback"), 3u);
    EXPECT_EQ(form->TypingPhase(), TypingDriver::kInserting);
    EXPECT_EQ(form->transfersDone, 0);

    hooks.finishPlayback();
    finish();
    // Once the playback finishes, "btw " becomes "by the way ". The transfer is counted once, the
    // driver returns to idle, and Timer1 stops.
    EXPECT_EQ(targetText(), "by the way ");
    EXPECT_EQ(form->transfersDone, 1);
    EXPECT_EQ(form->TypingPhase(), TypingDriver::kIdle);
    EXPECT_FALSE(form->Typing().Timer1Enabled());
}

TEST_F(TypingTest, TheTraysOpenAbortsATransferReleasesHeldModifiersAndShowsTheProgram) {
    start("UseClipboard=0\r\n");
    hooks.holdPlayback(true);
    hooks.typeText("btw ");
    waitHandedOver();
    // Marks Ctrl as held down by the user, so the abort has a held modifier to release.
    world.keyEvent(0, vk::Control, false, SimKeySource::User);   // the user still holds Ctrl
    hooks.clearCallLog();

    form->TrayOpenOptClick();
    EXPECT_EQ(form->TypingPhase(), TypingDriver::kIdle) << "the aborted transfer ended in one step";
    EXPECT_EQ(form->transfersDone, 1);
    const std::vector<std::string> log = hooks.callLog();
    // Index of a call's first entry in the log. A missing call gives the log's size.
    const auto position = [&](const std::string& call) { return std::find(log.begin(), log.end(), call) - log.begin(); };
    EXPECT_EQ(position("AbortDisplayText(1)"), 0);
    EXPECT_LT(position("SetFSMState(1)"), position("SetFSMState(3)")) << "phase 6 watches again, then the window is up";
    EXPECT_NE(std::find(log.begin(), log.end(), "SimKey(17, 29, 2, 0)"), log.end());
    // Only one simulated key is sent on the abort, for the one key that was down.
    EXPECT_EQ(calls("SimKey").size(), 1u) << "only the key that is down";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW);

    hooks.finishPlayback();
    finish();
    // After the abort, finishing the held playback does not type the text; the target shows only
    // "btw".
    EXPECT_EQ(targetText(), "btw") << "the aborted text is never typed";
}

TEST_F(TypingTest, AnEmptyTransferBeepsAndTypesNothing) {
    struct Case {
        const char* what;
        bool prefix;
        bool discard;
        bool typed;
    };
    const Case cases[] = {
        {"empty box, no frame", false, false, false},
        {"a frame discarded", true, true, false},
        {"a frame kept", true, false, true},
    };
    // Each case sets the target to "abc", clears desktop records and builds a new form. The form
    // is reset at the end of the loop body so the next start creates a fresh one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.setWindowText(kTarget, "abc");
        desktop.clearRecords();
        start("UseClipboard=0\r\n");
        form->Transfers().SetTextToType({});   // the start showed the first entry's text
        hooks.clearCallLog();
        if (c.prefix) {
            // A frame on each side: BKSP for the false side and Space for the true side. When
            // kept, it turns "abc" into "ab ".
            form->AutoReplace().Requests().EngineSetFrame(false, "{@KEY BKSP}");
            form->AutoReplace().Requests().EngineSetFrame(true, "{@KEY Space}");
        }
        // Discarding the frame leaves nothing to type, so that case beeps like the empty box.
        if (c.discard) form->Transfers().DiscardTransferFrame();
        form->Transfers().StartTyping();
        finish();
        // Only a kept frame counts as something to type: one DisplayText and no beep. The empty
        // cases record one beep with the value 0x30 and leave "abc" untouched.
        EXPECT_EQ(hooks.callCount("DisplayText"), c.typed ? 1u : 0u);
        EXPECT_EQ(targetText(), c.typed ? "ab " : "abc");
        EXPECT_EQ(desktop.beeps(), c.typed ? std::vector<uint32_t>{} : std::vector<uint32_t>{0x30});
        EXPECT_EQ(form->TypingPhase(), TypingDriver::kIdle);
        form.reset();
    }
}

TEST_F(TypingTest, TwoQuickTransfersReachTheTargetOneAfterTheOther) {
    start("UseClipboard=0\r\n");
    hooks.holdPlayback(true);
    MemoText(form->Memo1).setText("first text ");
    // The second StartTyping comes while the first transfer is still held. Both texts still reach
    // the target in order, each as its own DisplayText call.
    form->Transfers().StartTyping();
    MemoText(form->Memo1).setText("second text");
    form->Transfers().StartTyping();
    waitHandedOver();
    hooks.finishPlayback();
    finish();
    EXPECT_EQ(targetText(), "first text second text");
    EXPECT_EQ(calls("DisplayText"), (std::vector<std::string>{"DisplayText(\"first text \\x00\", 0, 1, 0)",
                                                              "DisplayText(\"second text\\x00\", 0, 1, 0)"}));
}

TEST_F(TypingTest, TheWindowGoesAndNoThreadOutlivesIt) {
    start("UseClipboard=0\r\n");
    hooks.holdPlayback(true);
    hooks.typeText("btw ");
    waitHandedOver();
    hooks.clearCallLog();
    // Destroying the form mid-transfer aborts the display once and drops the held text, so nothing
    // is left waiting for an insert.
    form.reset();
    EXPECT_EQ(hooks.callCount("AbortDisplayText"), 1u);
    EXPECT_EQ(hooks.WaitingForInsertDone(), 0) << "the held text was dropped";
}

} // namespace
} // namespace tv::test
