/*
 * Converts a stored shortcut into a Qt key sequence. The key byte is matched by ranges and then by
 * two tables; shift, ctrl and alt bits of the shortcut become Qt modifiers. A key with no match
 * gives an empty sequence.
 */
#include "app/ShortcutKeySequence.h"

namespace tv {
namespace {

struct KeyPair {
    uint8_t virtualKey;
    int qtKey;
};

constexpr KeyPair kNamedKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},      {0x0D, Qt::Key_Return},   {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp},   {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},     {0x26, Qt::Key_Up},       {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert},   {0x2E, Qt::Key_Delete},   {0xBA, Qt::Key_Semicolon},
    {0xBB, Qt::Key_Equal},     {0xBC, Qt::Key_Comma},    {0xBD, Qt::Key_Minus},    {0xBE, Qt::Key_Period},
    {0xBF, Qt::Key_Slash},     {0xC0, Qt::Key_QuoteLeft}, {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash},
    {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe},
};

// The numeric pad: its digits and operators, with the keypad modifier.
constexpr KeyPair kPadKeys[] = {
    {0x6A, Qt::Key_Asterisk}, {0x6B, Qt::Key_Plus}, {0x6D, Qt::Key_Minus}, {0x6E, Qt::Key_Period}, {0x6F, Qt::Key_Slash},
};

// The Qt key with its keypad modifier, or 0.
int qtKeyOf(uint8_t key) {
    // Qt's codes for the digits and the letters A to Z equal their ASCII codes, so these keys pass
    // through unchanged.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
    // Twenty-four codes map in order to F1 to F24; for example 0x72 gives Qt::Key_F1 + 2, which is
    // Key_F3.
    if (key >= 0x70 && key <= 0x87) return Qt::Key_F1 + (key - 0x70);
    // Pad digits become plain digit keys marked with the keypad modifier: 0x65 gives Key_5 with
    // KeypadModifier.
    if (key >= 0x60 && key <= 0x69) return (Qt::Key_0 + (key - 0x60)) | Qt::KeypadModifier;
    for (const KeyPair& pair : kPadKeys) {
        if (pair.virtualKey == key) return pair.qtKey | Qt::KeypadModifier;
    }
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.virtualKey == key) return pair.qtKey;
    }
    return 0;
}

} // namespace

QKeySequence ShortcutToKeySequence(TShortCut shortcut) {
    const int key = qtKeyOf(ShortcutKey(shortcut));
    // An unmatched key drops its modifiers too, so a shortcut like Ctrl plus an unlisted key shows
    // no sequence at all.
    if (key == 0) return {};
    int modifiers = 0;
    if (shortcut & scShift) modifiers |= Qt::ShiftModifier;
    if (shortcut & scCtrl) modifiers |= Qt::ControlModifier;
    if (shortcut & scAlt) modifiers |= Qt::AltModifier;
    return QKeySequence(key | modifiers);
}

} // namespace tv
