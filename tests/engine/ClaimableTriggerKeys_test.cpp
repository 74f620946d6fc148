#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/ClaimableTriggerKeys.h"
#include "engine/OptionBits.h"

using namespace tv;

namespace {

// The keys that type a punctuation mark on the US layout (the main keys' and the keypad's).
bool isPunctuationKey(TShortCut key) {
    for (int c = '!'; c < 0x7F; ++c) {
        if (std::isalnum(c) || c == '_') continue;
        if (CharacterToShortcut(static_cast<uint8_t>(c), usKeyboardLayout()) == key) return true;
    }
    return key >= 106 && key <= 111 && key != 108;
}

// Key names in alphabetical order, so that a case lists them as it likes; the punctuation keys
// are left to a test of their own.
std::vector<std::string> names(const std::vector<TShortCut>& keys) {
    std::vector<std::string> out;
    for (TShortCut key : keys) {
        if (!isPunctuationKey(key)) out.push_back(ShortcutToKeyName(key, usKeyboardLayout()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> names(const std::string& blankSeparated) {
    std::vector<std::string> out;
    std::istringstream words(blankSeparated);
    for (std::string word; words >> word;) out.push_back(word);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(ClaimableTriggerKeys, FollowTheOptions) {
    const std::string always = "Tab Enter Esc Space Shift+Space Ctrl+Tab Ctrl+Enter Ctrl+Space Shift+Ctrl+Space Ctrl+Ins";
    struct Case {
        const char* name;
        uint16_t options;
        uint8_t suggestionState;
        std::string keys;
    };
    const Case cases[] = {
        {"defaults", ropt::Defaults, 0, always + " Alt+Ins"},
        {"auto-replace off", ropt::Defaults & ~ropt::AutoReplace, 0, ""},
        {"Shift+Enter on, Alt+Ins off", (ropt::Defaults | ropt::UseShiftEnter) & ~ropt::UseAltIns, 0,
         always + " Shift+Enter"},
        {"suggestion keys with Ctrl", ropt::AutoReplace | ropt::AutoReplaceAlwaysShow, 4,
         always + " Ctrl+F1 Ctrl+F2 Ctrl+F3 Ctrl+F4 Ctrl+F5 Ctrl+F6 Ctrl+F7 Ctrl+F8 Ctrl+F9"},
        {"suggestion keys with Shift and Alt", ropt::AutoReplace | ropt::AutoReplaceAlwaysShow, 3,
         always + " Shift+Alt+F1 Shift+Alt+F2 Shift+Alt+F3 Shift+Alt+F4 Shift+Alt+F5 Shift+Alt+F6 Shift+Alt+F7"
                  " Shift+Alt+F8 Shift+Alt+F9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(ClaimableTriggerKeys(c.options, c.suggestionState)), names(c.keys)) << c.name;
    }
}

// A keyword before a punctuation mark expands: every key that types one is claimable, with the
// modifiers that type it, and no key of a word character is.
TEST(ClaimableTriggerKeys, TheKeysOfPunctuationMarksWhileAutoReplaceIsOn) {
    const std::vector<TShortCut> keys = ClaimableTriggerKeys(ropt::Defaults, 0);
    auto claimable = [&](char c) {
        const TShortCut key = CharacterToShortcut(static_cast<uint8_t>(c), usKeyboardLayout()).value();
        return std::count(keys.begin(), keys.end(), key) == 1;
    };
    for (char c : std::string(".,;:!?'\"-()/[]{}<>@#$%^&*+=~`|\\")) EXPECT_TRUE(claimable(c)) << c;
    for (char c : std::string("aZ05_")) EXPECT_FALSE(claimable(c)) << c;
    EXPECT_TRUE(ClaimableTriggerKeys(ropt::Defaults & ~ropt::AutoReplace, 0).empty());
}
