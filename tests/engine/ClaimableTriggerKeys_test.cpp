#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/ClaimableTriggerKeys.h"
#include "engine/OptionBits.h"

using namespace tv;

namespace {

// Key names in alphabetical order, so that a case lists them as it likes.
std::vector<std::string> names(const std::vector<TShortCut>& keys) {
    std::vector<std::string> out;
    for (TShortCut key : keys) out.push_back(ShortcutToKeyName(key, usKeyboardLayout()));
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
