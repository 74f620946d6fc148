#pragma once
// What the keyboard layout tells about its keys, in Windows virtual-key terms: which key and
// modifiers type a character, and the name of a key that the fixed name tables do not cover.
// One process-wide current layout; the built-in US table unless the display supplies another.
#include <cstdint>
#include <memory>
#include <string>

namespace tv {

class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;
    // Low byte the virtual key, high byte the modifiers it needs (1 Shift, 2 Ctrl, 4 Alt);
    // -1 when no key types the character.
    virtual int16_t vkKeyScan(uint8_t character) const = 0;
    // The layout's own name for a key (cp1252 bytes); empty when it has none.
    virtual std::string keyNameText(uint8_t virtualKey) const = 0;
};

// The built-in US table: letters, digits, the OEM keys with their shifted characters, space,
// TAB, CR, BS and ESC; nothing above 0x7F.
class UsKeyboardLayout : public KeyboardLayout {
public:
    int16_t vkKeyScan(uint8_t character) const override;
    std::string keyNameText(uint8_t virtualKey) const override;
};

const KeyboardLayout& usKeyboardLayout();
std::shared_ptr<const KeyboardLayout> currentKeyboardLayout();
void setCurrentKeyboardLayout(std::shared_ptr<const KeyboardLayout> layout);  // null: back to US

} // namespace tv
