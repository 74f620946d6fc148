/*
 * Checks the key-code text made from a shortcut, and the length of the pause groups at the start
 * of a key-code text, with every expected byte written out.
 */
#include <gtest/gtest.h>

#include "engine/KeyCodeText.h"

using namespace tv;

namespace {

QByteArray bytes(const char* data, qsizetype size) { return QByteArray(data, size); }

} // namespace

TEST(KeyCodeText, ShortcutToKeyCodeGivesThePressCode) {
    struct Case { TShortCut shortcut; QByteArray code; };
    // A press code is 01, then the shortcut's high byte plus one, then its low byte plus one; for
    // example 0x202D gives 01 21 2E. A zero shortcut, a low byte of FF or a high byte of FF gives
    // an empty text.
    const Case cases[] = {
        {0x000D, "\x01\x01\x0E"},            // Enter
        {0x202D, "\x01\x21\x2E"},            // Shift+Ins, the default paste key
        {0x4043, "\x01\x41\x44"},
        {0x8073, "\x01\x81\x74"},
        {0xE070, "\x01\xE1\x71"},
        {0x2000, "\x01\x21\x01"},            // a modifier alone is key 0
        {0x00FE, "\x01\x01\xFF"},
        {0x0000, ""},
        {0x00FF, ""},                        // a character no key types
        {0x20FF, ""},
        {0xFF0D, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortcutToKeyCode(c.shortcut), c.code) << std::hex << c.shortcut;
    }
}

TEST(KeyCodeText, LeadingPauseLengthCountsWholeSecondGroupsAtTheStart) {
    struct Case { const char* name; QByteArray text; qsizetype length; };
    // Only three-byte groups that start 01 02 count, and only from the start of the text. A group
    // whose second byte is 08, or whose third byte is zero, stops the count, and a group cut short
    // is not counted.
    const Case cases[] = {
        {"empty", "", 0},
        {"plain text", "ab", 0},
        {"one group", "\x01\x02\x03" "a", 3},
        {"two groups then a key", "\x01\x02\x03\x01\x02\x01\x01\x01\x0E", 6},
        {"zero-second group counts", "\x01\x02\x01", 3},
        {"milliseconds stop it", "\x01\x08\xC9\x01\x02\x02", 0},
        {"seconds after milliseconds", "\x01\x02\x02\x01\x08\xC9\x01\x02\x02", 3},
        {"not at the start", "a\x01\x02\x02", 0},
        {"a zero third byte ends it", bytes("\x01\x02\x02\x01\x02\x00", 6), 3},
        {"a cut-off group", "\x01\x02\x02\x01\x02", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingPauseLength(c.text), c.length) << c.name;
    }
}
