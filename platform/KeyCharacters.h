#pragma once
// The reverse of a keyboard layout: which character a key types with a set of modifiers.
#include <array>
#include <cstdint>

#include "store/core/KeyboardLayout.h"

namespace tv {

class KeyCharacters {
public:
    explicit KeyCharacters(const KeyboardLayout& layout);

    // The cp1252 byte that virtualKey types with the shortcut modifier bits (Shift 0x2000,
    // Ctrl 0x4000, Alt 0x8000; other bits ignored); -1 when it types none.
    int characterOf(uint8_t virtualKey, uint16_t modifiers) const;

    // Shortcut modifier bits from the layout's modifier byte (1 Shift, 2 Ctrl, 4 Alt), and back.
    static uint16_t shortcutBitsOfLayoutModifiers(uint8_t layoutModifiers);
    static uint8_t layoutModifiersOfShortcutBits(uint16_t modifiers);

private:
    std::array<std::array<int16_t, 256>, 8> table_{};
};

} // namespace tv
