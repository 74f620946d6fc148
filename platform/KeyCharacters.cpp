/*
 * Builds a reverse lookup from a keyboard layout. For every byte from 0 to 255, vkKeyScan gives
 * the key and the layout modifier bits that type it, and the table stores the byte under them.
 * characterOf() converts the caller's shortcut modifier bits to the layout's three-bit form to
 * pick the row.
 */
#include "platform/KeyCharacters.h"

#include "platform/VirtualKeys.h"

namespace tv {

KeyCharacters::KeyCharacters(const KeyboardLayout& layout) {
    // -1 marks a key and modifier set that types nothing.
    for (auto& row : table_) row.fill(-1);
    // Rising order, a later character overwriting an earlier one of the same key, as the
    // engine builds its own key map.
    for (int character = 0; character < 256; ++character) {
        const int16_t scan = layout.vkKeyScan(static_cast<uint8_t>(character));
        if (scan < 0) continue;
        const uint8_t key = static_cast<uint8_t>(scan & 0xFF);
        // The high byte holds the layout modifiers, masked to three bits so that it indexes one of
        // the eight rows.
        const uint8_t modifiers = static_cast<uint8_t>((scan >> 8) & 7);
        table_[modifiers][key] = static_cast<int16_t>(character);
    }
}

int KeyCharacters::characterOf(uint8_t virtualKey, uint16_t modifiers) const {
    // For example, Shift plus Alt (0xA000) becomes row 5. Bits other than Shift, Ctrl and Alt fall
    // away in the conversion.
    return table_[layoutModifiersOfShortcutBits(modifiers)][virtualKey];
}

uint16_t KeyCharacters::shortcutBitsOfLayoutModifiers(uint8_t layoutModifiers) {
    uint16_t bits = 0;
    if (layoutModifiers & 1) bits |= vk::ShiftBit;
    if (layoutModifiers & 2) bits |= vk::CtrlBit;
    if (layoutModifiers & 4) bits |= vk::AltBit;
    return bits;
}

uint8_t KeyCharacters::layoutModifiersOfShortcutBits(uint16_t modifiers) {
    uint8_t layoutModifiers = 0;
    if (modifiers & vk::ShiftBit) layoutModifiers |= 1;
    if (modifiers & vk::CtrlBit) layoutModifiers |= 2;
    if (modifiers & vk::AltBit) layoutModifiers |= 4;
    return layoutModifiers;
}

} // namespace tv
