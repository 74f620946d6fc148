/*
 * Checks the conversions between TShortCut values and key-name text in both directions. A shortcut
 * holds the key code in its low byte and the modifiers in bits 13 to 15, built as vk | (m << 13);
 * the cases show Shift as 0x2000, Ctrl as 0x4000 and Alt as 0x8000. Every conversion goes through
 * a KeyboardLayout, either the US layout or FakeLayout, whose two maps script each vkKeyScan and
 * keyNameText answer. Further tests cover the menu-name-only parse, prefix stripping, the US
 * layout's table, and the current layout used by the one-argument calls.
 */
#include <gtest/gtest.h>

#include <map>

#include "store/core/KeyNames.h"
#include "store/core/KeyboardLayout.h"

using namespace tv;

namespace {

// A layout with scripted answers and no key names of its own.
class FakeLayout : public KeyboardLayout {
public:
    // Maps a character to what vkKeyScan returns, key code in the low byte and shift state in the
    // high byte; an absent character gives -1, as for a character no key types.
    std::map<uint8_t, int16_t> scans;
    // Key names by key code; an absent code gives empty text, so by default the layout names no
    // key.
    std::map<uint8_t, std::string> names;
    int16_t vkKeyScan(uint8_t c) const override {
        auto it = scans.find(c);
        return it == scans.end() ? int16_t(-1) : it->second;
    }
    std::string keyNameText(uint8_t vk) const override {
        auto it = names.find(vk);
        return it == names.end() ? std::string() : it->second;
    }
};

const KeyboardLayout& us() { return usKeyboardLayout(); }

} // namespace

TEST(KeyNames, NamesAndParsesBothWays) {
    enum Way { Both, ToName, ToShortcut };
    struct Case {
        TShortCut shortcut;
        std::string text;
        Way way;
    };
    // Both rows are checked each way, ToName rows only by ShortcutToKeyName and ToShortcut rows
    // only by KeyNameToShortcut, so parse-only spellings such as ^C need not come back. For
    // example 0xC061 is Ctrl 0x4000 plus Alt 0x8000 plus key 0x61, named NumPad1; "?" becomes
    // 0x20BF because the US layout types it with Shift on key 0xBF; a byte no key types becomes
    // key 255.
    const Case cases[] = {
        {0x2071, "Shift+F2", Both},
        {0xC061, "Ctrl+Alt+NumPad1", Both},
        {0x6000, "", ToName},           // a modifier alone has no name
        {0, "", Both},
        {0x202D, "Shift+Ins", Both},
        {0x4043, "^C", ToShortcut},
        {0x8013, "alt+pause", ToShortcut},
        {0x4067, "ctrl+NumPad7", ToShortcut},
        {0, "xyz", ToShortcut},
        {0xE013, "Shift+Ctrl+Alt+Pause", Both},   // prefixes always in this order
        {0xE041, "alt+ctrl+shift+a", ToShortcut}, // parsed in any order and case
        {0x4043, "^^C", ToShortcut},
        {0x0087, "F24", Both},
        {0x006E, "NumPad.", Both},      // the own name wins on display
        {0x006E, "Num Del", ToShortcut},// the layout's name still parses
        {0x0010, "SHIFT", ToShortcut},  // the modifier key itself, named by the layout
        {0x4010, "ctrl+shift", ToShortcut},
        {0x20BF, "?", ToShortcut},      // a character that needs Shift gets it
        {0x20BB, "+", ToShortcut},
        {0x6031, "Ctrl+!", ToShortcut}, // Shift+1: the collected Ctrl stays, Shift adds
        {0x0051, " q ", ToShortcut},    // blanks around a single character
        {0x00FF, "\xE9", ToShortcut},   // no key types it: key 255
        {0x20FF, "shift+\xE9", ToShortcut},
        {0, "Shift+", ToShortcut},
        {0x00BA, ";", Both},
        {0x20DE, "Shift+'", Both},
    };
    for (const Case& c : cases) {
        if (c.way != ToShortcut) {
            EXPECT_EQ(ShortcutToKeyName(c.shortcut, us()), c.text) << std::hex << c.shortcut;
        }
        if (c.way != ToName) {
            EXPECT_EQ(KeyNameToShortcut(c.text, us()), c.shortcut) << c.text;
        }
    }
}

// Each key code from 8 to 255 is tried with each of the eight modifier sets, and every non-empty
// name must parse back to the same shortcut; keys without a name are skipped.
TEST(KeyNames, EveryNamedKeyRoundTripsWithEveryModifierSet) {
    for (int vk = 8; vk <= 255; ++vk) {
        for (int m = 0; m < 8; ++m) {
            const auto sc = static_cast<TShortCut>(vk | (m << 13));
            const std::string name = ShortcutToKeyName(sc, us());
            if (name.empty()) continue;
            EXPECT_EQ(KeyNameToShortcut(name, us()), sc) << name;
        }
    }
    // The keys the US layout names are among them.
    for (int vk : {16, 17, 18, 186, 192, 219, 222, 96, 105, 106, 111}) {
        EXPECT_FALSE(ShortcutToKeyName(static_cast<TShortCut>(vk), us()).empty()) << vk;
    }
}

// The characters get shift states 0 to 7 in turn on the same key 0x55. Only states 1, 2, 6 and 7
// add modifiers, as Shift, Ctrl, Ctrl+Alt and Shift+Ctrl+Alt; states 0, 3, 4 and 5 give the bare
// key.
TEST(KeyNames, ScanStateHighByteAddsOnlyItsFourCombinations) {
    FakeLayout layout;
    const std::pair<char, TShortCut> cases[] = {
        {'!', 0},
        {'"', scShift},              // 1
        {'#', scCtrl},               // 2
        {'$', 0},                    // 3
        {'%', 0},                    // 4
        {'&', 0},                    // 5
        {'\'', scCtrl | scAlt},      // 6
        {'(', scShift | scCtrl | scAlt},  // 7
    };
    int16_t state = 0;
    // Each scan is (state << 8) | 0x55 with state incremented after use, so "!" gets 0x0055 and
    // "(" gets 0x0755.
    for (auto [c, modifiers] : cases) layout.scans[static_cast<uint8_t>(c)] = static_cast<int16_t>((state++ << 8) | 0x55);
    for (auto [c, modifiers] : cases) {
        const std::string text(1, c);
        EXPECT_EQ(CharacterToShortcut(static_cast<uint8_t>(c), layout), TShortCut(0x55 | modifiers)) << text;
        EXPECT_EQ(KeyNameToShortcut(text, layout), TShortCut(0x55 | modifiers)) << text;
        // An explicit alt+ prefix is added on top of whatever the shift state gives.
        EXPECT_EQ(KeyNameToShortcut("alt+" + text, layout), TShortCut(0x55 | modifiers | scAlt)) << text;
    }
    // z is not in scans, so CharacterToShortcut finds nothing.
    EXPECT_EQ(CharacterToShortcut('z', layout), std::nullopt);
    EXPECT_EQ(KeyNameToShortcut("z", layout), 0x5A);  // the menu name of key Z comes first
    // "@" has neither a scripted scan nor a name that matches, so it parses as key 255.
    EXPECT_EQ(KeyNameToShortcut("@", layout), 0xFF);
}

// While the layout names no key 16, SHIFT parses as the Shift modifier alone and modifier words
// combine in any order; once key 16 is named "Shift", the same text parses as key 16.
TEST(KeyNames, ModifierWordAloneWhenTheLayoutDoesNotNameIt) {
    FakeLayout layout;  // no names for 16-18
    EXPECT_EQ(KeyNameToShortcut("SHIFT", layout), scShift);
    EXPECT_EQ(KeyNameToShortcut("ctrl+alt", layout), scCtrl | scAlt);
    EXPECT_EQ(KeyNameToShortcut("Alt+Shift+ctrl", layout), scAlt | scShift | scCtrl);
    layout.names[16] = "Shift";
    EXPECT_EQ(KeyNameToShortcut("SHIFT", layout), 16);
}

// MenuTextToShortcut knows only menu names: Pause, "?" and a dangling Ctrl+ give 0, while "num
// del" still matches key 110 whatever its case.
TEST(KeyNames, MenuParseAloneKnowsOnlyMenuNames) {
    EXPECT_EQ(MenuTextToShortcut("^C", us()), 0x4043);
    EXPECT_EQ(MenuTextToShortcut("Shift+Ctrl+BkSp", us()), 0x6008);
    EXPECT_EQ(MenuTextToShortcut("Pause", us()), 0);     // an own name, not a menu name
    EXPECT_EQ(MenuTextToShortcut("?", us()), 0);         // no key named ?
    EXPECT_EQ(MenuTextToShortcut("Ctrl+", us()), 0);
    EXPECT_EQ(MenuTextToShortcut("num del", us()), 110);
    EXPECT_EQ(MenuShortcutToText(0x8013, us()), "");     // Pause has no menu name on US
    // Key 0x67 has the menu name "Num 7" here, while ShortcutToKeyName names Ctrl plus that key
    // "Ctrl+NumPad7" going by the earlier parse case.
    EXPECT_EQ(MenuShortcutToText(0x4067, us()), "Ctrl+Num 7");
}

// StripPrefixText removes the prefix only when the text starts with it, ignoring case, and returns
// whether it did; "Shift" is not stripped by "shift+" because the "+" is missing, and an empty
// prefix matches and leaves the text whole.
TEST(KeyNames, StripPrefixTextIgnoresCaseOverThePrefix) {
    struct Case {
        std::string text, prefix;
        bool stripped;
        std::string rest;
    };
    const Case cases[] = {
        {"SHIFT+Ins", "shift+", true, "Ins"},
        {"Shift", "shift+", false, "Shift"},
        {"", "alt+", false, ""},
        {"\xC9t\xE9", "\xE9", true, "t\xE9"},  // cp1252 case pairs count
        {"abc", "", true, "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(StripPrefixText(text, c.prefix), c.stripped) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

// The US layout's vkKeyScan gives the key code, plus 0x100 when Shift is needed: "A" is 0x141 and
// "!" is Shift on key 0x31. Newline and byte 0 give -1, every printable ASCII byte has a key, and
// no byte from 0x7F up has one.
TEST(KeyboardLayoutUs, TypesAsciiAndNothingAbove) {
    const std::pair<int, int16_t> cases[] = {
        {'a', 0x41}, {'A', 0x141}, {'1', 0x31}, {'!', 0x131}, {')', 0x130}, {';', 186}, {':', 0x1BA},
        {'"', 0x1DE}, {'~', 0x1C0}, {'[', 219}, {'|', 0x1DC}, {' ', 32}, {'\t', 9}, {'\r', 13},
        {'\b', 8}, {27, 27}, {'\n', -1}, {0, -1},
    };
    for (auto [c, scan] : cases) EXPECT_EQ(us().vkKeyScan(static_cast<uint8_t>(c)), scan) << c;
    for (int c = 0x20; c <= 0x7E; ++c) EXPECT_NE(us().vkKeyScan(static_cast<uint8_t>(c)), -1) << c;
    for (int c = 0x7F; c <= 0xFF; ++c) EXPECT_EQ(us().vkKeyScan(static_cast<uint8_t>(c)), -1) << c;
    // Each OEM key's name is the character it types unshifted.
    for (int vk : {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222}) {
        const std::string name = us().keyNameText(static_cast<uint8_t>(vk));
        ASSERT_EQ(name.size(), 1u) << vk;
        EXPECT_EQ(us().vkKeyScan(static_cast<uint8_t>(name[0])), vk) << vk;
    }
}

// The calls without a layout use the current one, which is US here. The fake scans "?" to 0x0155,
// so it parses as 0x2055, and because the fake names no key, 0xBA loses its name; setting nullptr
// brings the US answers back.
TEST(KeyboardLayoutUs, CurrentLayoutIsUsUntilReplaced) {
    EXPECT_EQ(KeyNameToShortcut("?"), 0x20BF);
    auto fake = std::make_shared<FakeLayout>();
    fake->scans['?'] = 0x0155;
    setCurrentKeyboardLayout(fake);
    EXPECT_EQ(KeyNameToShortcut("?"), 0x2055);
    EXPECT_EQ(ShortcutToKeyName(0xBA), "");
    setCurrentKeyboardLayout(nullptr);
    EXPECT_EQ(KeyNameToShortcut("?"), 0x20BF);
    EXPECT_EQ(ShortcutToKeyName(0xBA), ";");
}
