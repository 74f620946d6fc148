#pragma once
// The character each virtual key types in four shift states (plain, Shift, Ctrl+Alt,
// Shift+Ctrl+Alt), built once from the keyboard layout. Keys that type nothing give a blank.
#include <array>
#include <cstdint>

#include "store/core/KeyboardLayout.h"

namespace tv {

// Shift-state bits of a key event: Shift 1, Alt 2, Ctrl 4.
constexpr uint8_t kStateShift = 1;
constexpr uint8_t kStateAlt = 2;
constexpr uint8_t kStateCtrl = 4;

uint8_t MakeShiftState(bool shift, bool ctrl, bool alt);

class KeyCharMap {
public:
    KeyCharMap();   // all blanks

    // For every character 0 to 255 in rising order, the key the layout types it with goes to the
    // table of its modifiers (a later character overwrites an earlier one); then the number-pad
    // digits and operators in the plain table.
    void Build(const KeyboardLayout& layout);

    // State 1 reads the Shift table, 6 the Ctrl+Alt one, 7 Shift+Ctrl+Alt, any other the plain one.
    char KeyToChar(unsigned virtualKey, uint8_t shiftState) const;

private:
    static constexpr int kPlain = 0, kShift = 1, kCtrlAlt = 2, kShiftCtrlAlt = 3;
    std::array<std::array<char, 256>, 4> tables_;
};

} // namespace tv
