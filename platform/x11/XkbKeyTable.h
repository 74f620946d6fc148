#pragma once
// The keyboard map of an X display read once, in the terms the keyboard layer needs: the
// virtual key of each keycode and back, which keycode and level type a character in the current
// group, which modifiers select a level, and which keycodes are free for a temporary binding.
//
// Virtual keys: letters (A-Z) and named keys by their level-1 keysym; the number row ("0"-"9")
// and the other printing keys by position, as the US keys at that place (LSGT 226).
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

typedef struct _XDisplay Display;

namespace tv {

struct KeyPlace {
    uint8_t keycode = 0;
    uint8_t level = 0;   // 0-3 for levels 1-4
    bool operator==(const KeyPlace&) const = default;
};

class XkbKeyTable {
public:
    XkbKeyTable() = default;
    // Reads the core keyboard's map, names and current group (a few round trips). Keys bound
    // to the keycodes in ignored are read as unbound: the player's own temporary bindings.
    static XkbKeyTable read(Display* display, const std::vector<uint8_t>& ignored = {});

    int group() const { return group_; }
    uint8_t virtualKeyOf(uint8_t keycode) const { return keys_[keycode].virtualKey; }
    // The keycode that plays a virtual key: the left one for Shift, Ctrl and Alt, else the
    // lowest; 0 for none.
    uint8_t keycodeOf(uint8_t virtualKey) const { return keycodeOfKey_[virtualKey]; }
    std::vector<uint8_t> keycodesOf(uint8_t virtualKey) const;

    // Where a character is typed in the current group: levels 1-2 before 3-4 (those only with a
    // level-3 key), then the lowest keycode.
    std::optional<KeyPlace> placeOf(char32_t codePoint) const;
    uint32_t keysymAt(uint8_t keycode, uint8_t level) const;
    char32_t characterAt(uint8_t keycode, uint8_t level) const;
    // The level-1 character of a key that types one (not the keypad); 0 for other keys.
    char32_t printingCharacterOf(uint8_t keycode) const;

    // The modifiers to press, on top of the locked ones, so that keycode types its level: none,
    // Shift, the level-3 modifier or both; no value when none of these selects the level.
    std::optional<unsigned> modifiersFor(uint8_t keycode, uint8_t level, unsigned lockedModifiers) const;
    unsigned modifierMaskOf(uint8_t keycode) const { return keys_[keycode].modifierMask; }
    unsigned level3Mask() const { return level3Mask_; }
    unsigned numLockMask() const { return numLockMask_; }
    uint8_t level3Keycode() const { return level3Keycode_; }
    // Shortcut bits (Shift 0x2000, Ctrl 0x4000, Alt 0x8000) of an X modifier state: Shift,
    // Control, Mod1 as Alt; the level-3 modifier (AltGr) as Ctrl+Alt.
    uint16_t shortcutBitsOf(unsigned state) const;

    // Keycodes that carry no keysym at all.
    const std::vector<uint8_t>& spareKeycodes() const { return spare_; }

private:
    struct LevelRule {
        unsigned mask;
        uint8_t level;
    };
    struct Key {
        std::array<uint32_t, 4> keysyms{};
        uint8_t width = 0;
        uint8_t virtualKey = 0;
        unsigned modifierMask = 0;
        unsigned typeMask = 0;
        std::vector<LevelRule> rules;
        char name[5] = {};
    };

    uint8_t levelFor(const Key& key, unsigned modifiers) const;
    void assignVirtualKeys();
    void indexVirtualKeys();
    void indexCharacters();

    std::array<Key, 256> keys_{};
    std::array<uint8_t, 256> keycodeOfKey_{};
    std::vector<uint8_t> spare_;
    std::unordered_map<char32_t, KeyPlace> places_;
    int group_ = 0;
    unsigned level3Mask_ = 0;
    unsigned numLockMask_ = 0;
    uint8_t level3Keycode_ = 0;
    int minKeycode_ = 8;
    int maxKeycode_ = 255;
};

} // namespace tv
