// The key statistics of a run: the hook library's counters, the characters pasted through the
// clipboard and the counts of earlier runs, joined, reset and written at closing.
#include "store/core/DateTime.h"
#include "store/core/IniFile.h"
#include "tests/app/TypingFixture.h"

namespace tv::test {
namespace {

TEST_F(TypingTest, KeyStatisticsJoinThisRunWithTheStoredCountsAndAreWrittenAtClosing) {
    // The stored counts are 100 typed by the program and 1000 by the user, and the clipboard path
    // pastes the expansion's 9 characters.
    start("UseClipboard=1\r\n[MainForm]\r\nAutoKeys=100\r\nUserKeys=1000\r\nStatDate=20230405060708\r\n");
    hooks.typeText("btw ");
    finish();
    const int64_t total = hooks.GetTotalKeyCount();
    const int64_t typed = hooks.GetAutoKeyCount();
    ASSERT_GT(typed, 0);
    ASSERT_EQ(form->Typing().ClipboardBytes(), 9);

    int32_t autoKeys = -1, userKeys = -1;
    form->Statistics().GetKeyStatistics(autoKeys, userKeys);
    // autoKeys joins the hook's typed count, the 9 pasted characters and the stored 100. userKeys
    // is the hook's total minus its typed part, plus the stored 1000.
    EXPECT_EQ(autoKeys, typed + 9 + 100);
    EXPECT_EQ(userKeys, total - typed + 1000);

    form->SaveSettings();
    // The second save writes the same numbers, and StatDate keeps the stored start.
    form->SaveSettings();   // saving again counts nothing twice
    IniFile saved(ini());
    EXPECT_EQ(saved.readInteger("MainForm", "AutoKeys", -1), autoKeys);
    EXPECT_EQ(saved.readInteger("MainForm", "UserKeys", -1), userKeys);
    EXPECT_EQ(saved.readString("MainForm", "StatDate", ""), "20230405060708");
}

TEST_F(TypingTest, AResetZeroesEveryCountAndStartsTheStatisticsNow) {
    start("UseClipboard=1\r\n[MainForm]\r\nAutoKeys=100\r\nUserKeys=1000\r\nStatDate=20230405060708\r\n");
    hooks.typeText("btw ");
    finish();
    // The clock is moved on so that a reset's new StatDate differs from the stored one.
    clock.advance(60000);
    form->Statistics().ResetKeyStatistics();
    EXPECT_EQ(form->Typing().ClipboardBytes(), 0);
    EXPECT_EQ(hooks.GetTotalKeyCount(), 0u);
    EXPECT_EQ(form->Statistics().StatDate(), ToDateTime(clock.now()));
    int32_t autoKeys = -1, userKeys = -1;
    form->Statistics().GetKeyStatistics(autoKeys, userKeys);
    EXPECT_EQ(autoKeys, 0);
    EXPECT_EQ(userKeys, 0);
}

TEST_F(TypingTest, CountsBeyondWhatTheSettingsHoldResetTheStatistics) {
    // 2147483640 is 7 below the largest int32, 2147483647, so the 9 pasted characters alone pass
    // it. The statistics then reset to zero, start now and save 0.
    start("UseClipboard=1\r\n[MainForm]\r\nAutoKeys=2147483640\r\nUserKeys=5\r\nStatDate=20230405060708\r\n");
    hooks.typeText("btw ");
    finish();
    clock.advance(60000);
    int32_t autoKeys = -1, userKeys = -1;
    form->Statistics().GetKeyStatistics(autoKeys, userKeys);
    EXPECT_EQ(autoKeys, 0);
    EXPECT_EQ(userKeys, 0);
    EXPECT_EQ(form->Typing().ClipboardBytes(), 0);
    EXPECT_EQ(form->Statistics().StatDate(), ToDateTime(clock.now()));
    form->SaveSettings();
    EXPECT_EQ(IniFile(ini()).readInteger("MainForm", "AutoKeys", -1), 0);
}

} // namespace
} // namespace tv::test
