#pragma once
// The keyboard layout of an X display as the program asks it: which virtual key and modifiers
// type a cp1252 character in the current group (level 1 none, 2 Shift, 3 Ctrl+Alt, 4
// Shift+Ctrl+Alt), and the key-name text of a printing key (its level-1 character in upper
// case; other keys as the US table names them).
#include <array>
#include <memory>

#include "platform/x11/XkbKeyTable.h"
#include "store/core/KeyboardLayout.h"

namespace tv {

class XkbKeyboardLayout : public KeyboardLayout {
public:
    explicit XkbKeyboardLayout(const XkbKeyTable& table);
    // Reads the display's map; the layout then stays as it was read.
    static std::shared_ptr<XkbKeyboardLayout> fromDisplay(Display* display);

    int16_t vkKeyScan(uint8_t character) const override;
    std::string keyNameText(uint8_t virtualKey) const override;

private:
    std::array<int16_t, 256> scans_{};
    std::array<std::string, 256> names_{};
};

} // namespace tv
