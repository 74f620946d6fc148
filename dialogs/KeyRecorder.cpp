/*
 * Turns key events into two-byte records and later into macro text. onKey keeps presses and
 * modifier releases, drops presses that come too soon after the previous timed event, and marks a
 * change of foreground window with a zero record. toMacroText walks the records in pairs. It
 * tracks which modifiers are held so that their bits do not show in the names of the other keys.
 */
#include "dialogs/KeyRecorder.h"

#include "platform/Clock.h"
#include "platform/VirtualKeys.h"
#include "store/core/Cp1252.h"
#include "store/core/KeyNames.h"

namespace tv {

void KeyRecorder::appendRecord(uint16_t shortcut) {
    // High byte (the modifiers) first, then the virtual key.
    keys_.push_back(static_cast<char>(shortcut >> 8));
    keys_.push_back(static_cast<char>(shortcut & 0xFF));
}

bool KeyRecorder::onKey(uint16_t shortcut, bool up, uint32_t tick, WindowId foreground) {
    const uint16_t previous = lastKey_;
    // Updated even for events that are dropped, so lastKey reports every event received.
    lastKey_ = shortcut;
    const uint8_t key = ShortcutKey(shortcut);
    if (up) {
        // Only a modifier's release is kept, without its own bit.
        if (!vk::isModifierKey(key)) return false;
        // For example, the release of Shift arrives with ShiftBit set and is stored without it,
        // which toMacroText turns into {@KEYUP Shift}.
        lastKey_ = shortcut & static_cast<uint16_t>(~vk::modifierBitOf(key));
    }
    // Releases of other keys returned above, so they do not reset the gap.
    const uint32_t elapsed = elapsedTicks(lastTick_, tick);
    lastTick_ = tick;
    // A release typed fast is still kept: dropping it would leave the modifier held in the text.
    if (elapsed < kMinimumGapMs && !up) return false;

    const WindowId previousWindow = lastWindow_;
    lastWindow_ = foreground;
    // A previous window of 0 means no event yet, so the first key never adds a pause.
    if (previousWindow != 0 && previousWindow != foreground) {
        // Alt+Tab moved to the other window: the Tab itself never reached us.
        if (ShortcutKey(previous) == vk::Menu) appendRecord(vk::Tab);
        appendRecord(0);
    }
    appendRecord(lastKey_);
    ++keyCount_;
    return true;
}

std::string KeyRecorder::toMacroText(const KeyboardLayout& layout) const {
    struct Modifier {
        uint8_t key;
        uint16_t bit;
        const char* name;
        bool held = false;
    };
    Modifier modifiers[] = {{vk::Menu, vk::AltBit, "Alt"}, {vk::Control, vk::CtrlBit, "Ctrl"}, {vk::Shift, vk::ShiftBit, "Shift"}};
    std::string text;
    // The condition i + 1 < size skips an odd trailing byte.
    for (size_t i = 0; i + 1 < keys_.size(); i += 2) {
        uint16_t shortcut = static_cast<uint16_t>((static_cast<uint8_t>(keys_[i]) << 8) | static_cast<uint8_t>(keys_[i + 1]));
        const uint8_t key = ShortcutKey(shortcut);
        if (key == vk::NumLock) continue;
        if (shortcut == 0) {
            text += "{@PAUSE}";
            continue;
        }
        bool modifierKey = false;
        for (Modifier& m : modifiers) {
            if (key != m.key) continue;
            // A press record carries the modifier's own bit and a release record lacks it, as
            // onKey stores them.
            m.held = (shortcut & m.bit) != 0;
            text += std::string(m.held ? "{@KEYDOWN " : "{@KEYUP ") + m.name + "}";
            modifierKey = true;
        }
        if (modifierKey) continue;
        for (const Modifier& m : modifiers) {
            if (m.held) shortcut &= static_cast<uint16_t>(~m.bit);
        }
        const std::string name = ShortcutToKeyName(shortcut, layout);
        if (name == "Space") {
            text += ' ';
        } else if (name.size() < 2) {
            // One-character names are lower-cased; a modifier held down is written separately as
            // {@KEYDOWN ...}.
            text += cp1252::lowerCase(name);
        } else {
            text += "{@KEY " + name + "}";
        }
    }
    return text;
}

} // namespace tv
