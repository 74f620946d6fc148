// The keys the main window answers anywhere, on the simulated platform: the hot-key table, the
// file shortcuts and the keys the keyboard layer is told to hold back.
#include <QCheckBox>

#include "tests/app/TypingFixture.h"

namespace tv::test {
namespace {

TEST_F(TypingTest, TheTablesTellTheKeysApart) {
    start("[FileShortcuts]\r\n/x/tool.sh=" + std::to_string(kFileShortcut) + ",Tool\r\n");
    const MainWindowShortcutKeys& keys = form->ShortcutKeys();
    EXPECT_TRUE(keys.IsFileShortcut(kFileShortcut));
    EXPECT_FALSE(keys.IsFileShortcut(kEntryShortcut));
    EXPECT_EQ(keys.HotKeyTableRow(kF10), 0) << "the hot key";
    EXPECT_GT(keys.HotKeyTableRow(kEntryShortcut), 0) << "an entry's shortcut";
    EXPECT_EQ(keys.HotKeys().Keyword(keys.HotKeyTableRow(kEntryShortcut)), "btw");
    EXPECT_LT(keys.HotKeyTableRow(kFileShortcut), 0);
}

TEST_F(TypingTest, TheKeysTheLayerHoldsBackFollowTheTablesAndTheOptions) {
    start("[FileShortcuts]\r\n/x/tool.sh=" + std::to_string(kFileShortcut) + ",Tool\r\n");
    const std::vector<uint16_t> keys = hooks.claimableKeys();
    EXPECT_EQ(keys, form->ShortcutKeys().ClaimableKeys());
    for (const TShortCut key : {kF10, kEntryShortcut, kFileShortcut, TShortCut(' '), TShortCut(0x70), TShortCut(0x78)}) {
        EXPECT_TRUE(std::count(keys.begin(), keys.end(), key)) << key;
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    form->AutoReplaceChk->setChecked(false);
    const std::vector<uint16_t> without = hooks.claimableKeys();
    EXPECT_FALSE(std::count(without.begin(), without.end(), TShortCut(' '))) << "no trigger while auto-replace is off";
    EXPECT_TRUE(std::count(without.begin(), without.end(), kEntryShortcut));
}

} // namespace
} // namespace tv::test
