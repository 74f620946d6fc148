/*
 * Checks against the live display that XkbKeyboardLayout and XkbKeyTable, read from the server's
 * current keymap, agree with the built-in US tables, map keysyms to virtual keys and back, and
 * turn modifier masks into shortcut bits. The third test switches the display to a German layout
 * through LayoutGuard and checks shifted and third-level characters, and US comes back when it
 * ends. A vkKeyScan result carries its shift state above the low byte, 0x100 for Shift and 0x600
 * for AltGr as Ctrl+Alt, and -1 stands for a character that no key produces.
 */
#include <gtest/gtest.h>

#include "X11TestSupport.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include "platform/x11/XkbKeyTable.h"
#include "platform/x11/XkbKeyboardLayout.h"

using namespace tv;

namespace {

struct Connection {
    X11Connection display = openX11Connection();
    // A missing display fails the test here but does not stop it.
    Connection() { EXPECT_TRUE(display) << "no display"; }
    // XKeysymToKeycode gives 0 for a keysym that has no key on the keymap.
    uint8_t keycode(KeySym keysym) const { return XKeysymToKeycode(display.get(), keysym); }
};

} // namespace

TEST(XkbKeyboardLayout, AgreesWithTheUsTableOnTheUsKeymap) {
    Connection x;
    const auto layout = XkbKeyboardLayout::fromDisplay(x.display.get());
    const KeyboardLayout& us = usKeyboardLayout();
    // Every printable ASCII character must scan to the same virtual key and shift state as in the
    // US table.
    for (int c = 0x20; c <= 0x7E; ++c) EXPECT_EQ(layout->vkKeyScan(static_cast<uint8_t>(c)), us.vkKeyScan(static_cast<uint8_t>(c))) << c;
    for (uint8_t c : {'\b', '\t', '\r', '\x1B'}) EXPECT_EQ(layout->vkKeyScan(c), us.vkKeyScan(c)) << int(c);
    // Characters without a key on this keymap.
    for (uint8_t c : {0xE9, 0x80, 0xA0, 0x01}) EXPECT_EQ(layout->vkKeyScan(c), -1) << int(c);
    // Mostly virtual keys that the next test pairs with punctuation, modifier and keypad keysyms;
    // their names must match the US table.
    for (int vk : {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222, 16, 17, 18, 106, 107, 109, 110, 111, 96, 105}) {
        EXPECT_EQ(layout->keyNameText(static_cast<uint8_t>(vk)), us.keyNameText(static_cast<uint8_t>(vk))) << vk;
    }
    // 226 is checked on its own value, not against the US table.
    EXPECT_EQ(layout->keyNameText(226), "<");
}

TEST(XkbKeyTable, VirtualKeysOfTheUsKeyboard) {
    Connection x;
    const XkbKeyTable table = XkbKeyTable::read(x.display.get());
    struct Row { KeySym keysym; uint8_t vk; };
    const Row rows[] = {
        {XK_a, 'A'}, {XK_z, 'Z'}, {XK_1, '1'}, {XK_0, '0'}, {XK_space, 32}, {XK_Return, 13}, {XK_KP_Enter, 13},
        {XK_BackSpace, 8}, {XK_Tab, 9}, {XK_Escape, 27}, {XK_F1, 112}, {XK_F12, 123}, {XK_Shift_L, 16},
        {XK_Shift_R, 16}, {XK_Control_L, 17}, {XK_Control_R, 17}, {XK_Alt_L, 18}, {XK_ISO_Level3_Shift, 18},
        {XK_Caps_Lock, 20}, {XK_Num_Lock, 144}, {XK_Scroll_Lock, 145}, {XK_Pause, 19}, {XK_Print, 44},
        {XK_Insert, 45}, {XK_Delete, 46}, {XK_Home, 36}, {XK_End, 35}, {XK_Prior, 33}, {XK_Next, 34},
        {XK_Left, 37}, {XK_Up, 38}, {XK_Right, 39}, {XK_Down, 40}, {XK_Super_L, 91}, {XK_Super_R, 92},
        {XK_Menu, 93}, {XK_KP_1, 97}, {XK_KP_0, 96}, {XK_KP_Decimal, 110}, {XK_KP_Divide, 111},
        {XK_KP_Multiply, 106}, {XK_KP_Add, 107}, {XK_KP_Subtract, 109}, {XK_grave, 192}, {XK_minus, 189},
        {XK_equal, 187}, {XK_bracketleft, 219}, {XK_bracketright, 221}, {XK_backslash, 220},
        {XK_semicolon, 186}, {XK_apostrophe, 222}, {XK_comma, 188}, {XK_period, 190}, {XK_slash, 191},
        {XK_less, 226},
    };
    for (const Row& row : rows) {
        const uint8_t keycode = x.keycode(row.keysym);
        // A keysym without a key stops the test, since keycode 0 would make the next two checks
        // meaningless.
        ASSERT_NE(keycode, 0) << XKeysymToString(row.keysym);
        EXPECT_EQ(table.virtualKeyOf(keycode), row.vk) << XKeysymToString(row.keysym);
        // Round trip: keycodeOf must pick a keycode that maps back to the same virtual key, even
        // where several keys share it.
        EXPECT_EQ(table.virtualKeyOf(table.keycodeOf(row.vk)), row.vk) << int(row.vk);
    }
    // Playing a modifier presses its left key.
    EXPECT_EQ(table.keycodeOf(16), x.keycode(XK_Shift_L));
    EXPECT_EQ(table.keycodeOf(17), x.keycode(XK_Control_L));
    EXPECT_EQ(table.keycodeOf(18), x.keycode(XK_Alt_L));
    // Return and KP_Enter both map to 13, so it has two keycodes.
    EXPECT_EQ(table.keycodesOf(13).size(), 2u);
    // Spare keycodes must exist, and none of them may carry a virtual key.
    EXPECT_FALSE(table.spareKeycodes().empty());
    for (uint8_t keycode : table.spareKeycodes()) EXPECT_EQ(table.virtualKeyOf(keycode), 0) << int(keycode);
    // AltGr counts as Ctrl+Alt.
    EXPECT_EQ(table.shortcutBitsOf(ShiftMask | Mod1Mask), 0xA000);
    // With Mod1 as Alt, 0xA000 above is Shift 0x2000 plus Alt 0x8000, and level three gives Ctrl
    // 0x4000 plus Alt; the lock masks below add nothing.
    EXPECT_EQ(table.shortcutBitsOf(table.level3Mask()), 0xC000);
    EXPECT_EQ(table.shortcutBitsOf(LockMask | Mod2Mask), 0);
}

TEST(XkbKeyboardLayout, ReadsAnotherLayoutAndItsThirdLevel) {
    Connection x;
    test::LayoutGuard german("de");
    // setxkbmap must succeed, or the rows below would be checked against the US keymap.
    ASSERT_TRUE(german.ok());
    // The layout is read after the switch; the guard restores US when the test returns, also after
    // a failed assertion.
    const auto layout = XkbKeyboardLayout::fromDisplay(x.display.get());
    struct Row { uint8_t character; int16_t scan; };
    const Row rows[] = {
        {'z', 'Z'}, {'Y', 0x100 | 'Y'}, {'1', '1'}, {'!', 0x100 | '1'}, {'"', 0x100 | '2'},
        {'@', 0x600 | 'Q'},        // AltGr+Q: Ctrl+Alt
        {0x80, 0x600 | 'E'},       // the euro sign, a legacy keysym
        {0xE4, 222}, {0xC4, 0x100 | 222}, {0xF6, 186}, {0xDF, 189}, {'<', 226}, {'>', 0x100 | 226},
        {'|', 0x600 | 226}, {'#', 220}, {'-', 191}, {'{', 0x600 | '7'}, {0xB5, 0x600 | 'M'},
    };
    // E.g. '!' is Shift on the '1' key, 0x100 | '1', and '@' is AltGr on Q, 0x600 | 'Q'.
    for (const Row& row : rows) EXPECT_EQ(layout->vkKeyScan(row.character), row.scan) << int(row.character);
    // A key's name is its shifted character: 222 types 0xE4 and, with Shift, 0xC4, which is the
    // name returned.
    EXPECT_EQ(layout->keyNameText(222), "\xC4");
    EXPECT_EQ(layout->keyNameText(189), "\xDF");   // no upper case of its own
}
