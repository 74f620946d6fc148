#pragma once
// The few virtual keys and shortcut bits the keyboard layer itself must know.
#include <cstdint>

namespace tv::vk {

constexpr uint8_t Back = 8;
constexpr uint8_t Tab = 9;
constexpr uint8_t Return = 13;
constexpr uint8_t Shift = 16;
constexpr uint8_t Control = 17;
constexpr uint8_t Menu = 18;        // Alt
constexpr uint8_t Capital = 20;     // Caps Lock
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

constexpr bool isLockKey(uint8_t key) { return key == Capital || key == NumLock || key == Scroll; }

} // namespace tv::vk
