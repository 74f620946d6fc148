/*
 * Fills four 256-entry tables, indexed by virtual key, from the layout's character-to-key answers,
 * and reads one of them by the shift-state bits of a key event.
 */
#include "engine/KeyCharMap.h"

namespace tv {
namespace {

// Number-pad keys are written into the plain table after the layout pass, so they override
// whatever the layout put there.
constexpr uint8_t kNumPad0 = 96;
constexpr uint8_t kNumPadMultiply = 106;
constexpr uint8_t kNumPadAdd = 107;
constexpr uint8_t kNumPadSubtract = 109;
constexpr uint8_t kNumPadDecimal = 110;
constexpr uint8_t kNumPadDivide = 111;

} // namespace

uint8_t MakeShiftState(bool shift, bool ctrl, bool alt) {
    uint8_t state = 0;
    if (shift) state |= kStateShift;
    if (ctrl) state |= kStateCtrl;
    if (alt) state |= kStateAlt;
    return state;
}

KeyCharMap::KeyCharMap() {
    for (auto& table : tables_) table.fill(' ');
}

void KeyCharMap::Build(const KeyboardLayout& layout) {
    for (auto& table : tables_) table.fill(' ');
    for (int c = 0; c < 256; ++c) {
        const int16_t scan = layout.vkKeyScan(static_cast<uint8_t>(c));
        if (scan == -1) continue;
        const uint8_t key = static_cast<uint8_t>(scan & 0xFF);
        int table;
        // Only modifier bytes 0, 1, 6 and 7 choose a table; a character typed with any other
        // modifier byte stays unmapped.
        switch ((scan >> 8) & 0xFF) {
        case 0: table = kPlain; break;
        case 1: table = kShift; break;
        case 6: table = kCtrlAlt; break;
        case 7: table = kShiftCtrlAlt; break;
        default: continue;
        }
        tables_[table][key] = static_cast<char>(c);
    }
    auto& plain = tables_[kPlain];
    for (int d = 0; d < 10; ++d) plain[kNumPad0 + d] = static_cast<char>('0' + d);
    plain[kNumPadMultiply] = '*';
    plain[kNumPadAdd] = '+';
    plain[kNumPadSubtract] = '-';
    plain[kNumPadDecimal] = '.';
    plain[kNumPadDivide] = '/';
}

char KeyCharMap::KeyToChar(unsigned virtualKey, uint8_t shiftState) const {
    if (virtualKey > 255) return ' ';
    // Only exact combinations match: Shift+Alt (3) or Ctrl alone (4) fall to the plain table, and
    // Shift+Ctrl+Alt is 1 | 4 | 2 = 7.
    switch (shiftState) {
    case kStateShift: return tables_[kShift][virtualKey];
    case kStateCtrl | kStateAlt: return tables_[kCtrlAlt][virtualKey];
    case kStateShift | kStateCtrl | kStateAlt: return tables_[kShiftCtrlAlt][virtualKey];
    default: return tables_[kPlain][virtualKey];
    }
}

} // namespace tv
