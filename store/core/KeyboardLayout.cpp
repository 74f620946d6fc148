/*
 * Supplies the built-in US layout and the process-wide current layout slot. vkKeyScan and
 * keyNameText read the same OEM table, so an OEM key is named by its unshifted character. One
 * mutex guards the slot, and readers get a shared_ptr copy; an empty slot yields a non-owning
 * pointer to the US table.
 */
#include "store/core/KeyboardLayout.h"

#include <mutex>

namespace tv {
namespace {

struct OemKey {
    uint8_t vk;
    char plain;
    char shifted;
};

constexpr OemKey kOemKeys[] = {
    {186, ';', ':'}, {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'}, {190, '.', '>'},
    {191, '/', '?'}, {192, '`', '~'}, {219, '[', '{'}, {220, '\\', '|'}, {221, ']', '}'},
    {222, '\'', '"'},
};

// The index is the digit: '!' sits at 1, so vkKeyScan returns Shift with key '1', 0x131.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";  // Shift+0 .. Shift+9

// The Shift flag sits in the high byte, as vkKeyScan reports modifiers.
constexpr int16_t kShift = 0x100;

std::mutex& layoutMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const KeyboardLayout>& layoutSlot() {
    static std::shared_ptr<const KeyboardLayout> slot;
    return slot;
}

} // namespace

int16_t UsKeyboardLayout::vkKeyScan(uint8_t c) const {
    // A lower-case letter is the letter key without modifiers, so 'a' gives 65 and 'A' gives
    // 0x141.
    if (c >= 'a' && c <= 'z') return static_cast<int16_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(kShift | c);
    if (c >= '0' && c <= '9') return static_cast<int16_t>(c);
    for (int d = 0; d < 10; ++d) {
        if (kShiftedDigits[d] == c) return static_cast<int16_t>(kShift | ('0' + d));
    }
    // Each entry's plain character is tested before its shifted one; ';' gives 186 and ':' gives
    // 0x1BA.
    for (const OemKey& k : kOemKeys) {
        if (k.plain == c) return k.vk;
        if (k.shifted == c) return static_cast<int16_t>(kShift | k.vk);
    }
    switch (c) {
    case ' ': return 32;
    case '\t': return 9;
    case '\r': return 13;
    case '\b': return 8;
    case 27: return 27;
    default: return -1;
    }
}

std::string UsKeyboardLayout::keyNameText(uint8_t vk) const {
    for (const OemKey& k : kOemKeys) {
        if (k.vk == vk) return std::string(1, k.plain);
    }
    switch (vk) {
    case 16: return "Shift";
    case 17: return "Ctrl";
    case 18: return "Alt";
    case 106: return "Num *";
    case 107: return "Num +";
    case 109: return "Num -";
    case 110: return "Num Del";
    case 111: return "Num /";
    default: break;
    }
    // Keys 96..105 become "Num 0".."Num 9"; any key not listed has no name.
    if (vk >= 96 && vk <= 105) return "Num " + std::string(1, static_cast<char>('0' + vk - 96));
    return {};
}

const KeyboardLayout& usKeyboardLayout() {
    static const UsKeyboardLayout layout;
    return layout;
}

std::shared_ptr<const KeyboardLayout> currentKeyboardLayout() {
    std::lock_guard lock(layoutMutex());
    if (!layoutSlot()) {
        // Non-owning handle on the static US table.
        return std::shared_ptr<const KeyboardLayout>(std::shared_ptr<void>(), &usKeyboardLayout());
    }
    // The copy is taken under the lock, so a caller keeps its layout alive even after
    // setCurrentKeyboardLayout replaces it.
    return layoutSlot();
}

void setCurrentKeyboardLayout(std::shared_ptr<const KeyboardLayout> layout) {
    std::lock_guard lock(layoutMutex());
    layoutSlot() = std::move(layout);
}

} // namespace tv
