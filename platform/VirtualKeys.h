#pragma once
// The virtual keys and shortcut bits that the code above the keyboard layer names.
#include <cstdint>

namespace tv::vk {

constexpr uint8_t Back = 8;
constexpr uint8_t Tab = 9;
constexpr uint8_t Return = 13;
constexpr uint8_t Shift = 16;
constexpr uint8_t Control = 17;
constexpr uint8_t Menu = 18;        // Alt
constexpr uint8_t Capital = 20;     // Caps Lock
constexpr uint8_t Prior = 0x21;     // Page Up
constexpr uint8_t Next = 0x22;      // Page Down
constexpr uint8_t End = 0x23;
constexpr uint8_t Home = 0x24;
constexpr uint8_t Left = 0x25;
constexpr uint8_t Up = 0x26;
constexpr uint8_t Right = 0x27;
constexpr uint8_t Down = 0x28;
constexpr uint8_t Insert = 0x2D;
constexpr uint8_t Delete = 0x2E;
constexpr uint8_t NumLock = 144;
constexpr uint8_t Scroll = 145;

// Modifier bits of a shortcut value (low byte the virtual key).
constexpr uint16_t ShiftBit = 0x2000;
constexpr uint16_t CtrlBit = 0x4000;
constexpr uint16_t AltBit = 0x8000;
constexpr uint16_t ModifierBits = ShiftBit | CtrlBit | AltBit;

// The modifier keys in the order they are pressed.
constexpr uint8_t ModifierKeys[] = {Shift, Control, Menu};

// The shortcut bit that a modifier key holds, 0 for any other key.
constexpr uint16_t modifierBitOf(uint8_t key) {
    switch (key) {
    case Shift: return ShiftBit;
    case Control: return CtrlBit;
    case Menu: return AltBit;
    default: return 0;
    }
}

constexpr bool isModifierKey(uint8_t key) { return modifierBitOf(key) != 0; }

// A shortcut that names a key to press with its modifiers; a modifier key alone is none, since
// nothing could be typed with it.
constexpr bool shortcutHasKey(uint16_t shortcut) {
    const auto key = static_cast<uint8_t>(shortcut & 0xFF);
    return key != 0 && !isModifierKey(key);
}

constexpr bool isLockKey(uint8_t key) { return key == Capital || key == NumLock || key == Scroll; }

} // namespace tv::vk
