/*
 * Turns an XkbKeyTable into two 256-entry tables in the constructor, one from cp1252 byte to
 * virtual key plus modifier byte and one from virtual key to name text, so vkKeyScan and
 * keyNameText are plain array reads that do not follow later keymap changes.
 */
#include "platform/x11/XkbKeyboardLayout.h"

#include "store/core/Cp1252.h"

namespace tv {
namespace {

// The modifier byte of each level: 1 Shift, 2 Ctrl, 4 Alt.
constexpr int16_t kLevelModifiers[] = {0, 1, 6, 7};

} // namespace

XkbKeyboardLayout::XkbKeyboardLayout(const XkbKeyTable& table) {
    for (int byte = 0; byte < 256; ++byte) {
        // -1 stays for bytes with no place, or whose keycode has no virtual key. Example: a
        // character at level index 2 on virtual key 0x41 gives 0x41 | 6 << 8 = 0x641.
        scans_[byte] = -1;
        const auto place = table.placeOf(cp1252::toUnicode(static_cast<uint8_t>(byte)));
        if (!place) continue;
        const uint8_t vk = table.virtualKeyOf(place->keycode);
        if (vk != 0) scans_[byte] = static_cast<int16_t>(vk | (kLevelModifiers[place->level] << 8));
    }
    for (int vk = 1; vk < 256; ++vk) {
        const uint8_t keycode = table.keycodeOf(static_cast<uint8_t>(vk));
        // The name is the key's level-1 character when cp1252 holds it; 0 or -1 falls back to the
        // US name, and entry 0 stays empty.
        const int byte = keycode ? cp1252::fromUnicode(table.printingCharacterOf(keycode)) : -1;
        if (byte > 0) {
            names_[vk] = std::string(1, static_cast<char>(cp1252::toUpper(static_cast<uint8_t>(byte))));
        } else {
            names_[vk] = usKeyboardLayout().keyNameText(static_cast<uint8_t>(vk));
        }
    }
}

std::shared_ptr<XkbKeyboardLayout> XkbKeyboardLayout::fromDisplay(Display* display) {
    return std::make_shared<XkbKeyboardLayout>(XkbKeyTable::read(display));
}

int16_t XkbKeyboardLayout::vkKeyScan(uint8_t character) const { return scans_[character]; }

std::string XkbKeyboardLayout::keyNameText(uint8_t virtualKey) const { return names_[virtualKey]; }

} // namespace tv
