#pragma once
// Reads key-code text, the zero-ended bytes that the players type: plain characters, three-byte
// key codes and pauses. Both players read through this one class, so they agree on every byte.
// Reading never leaves the given bytes: a code cut off at the end is dropped, an unknown code
// skipped, and without a zero byte the text ends with the bytes.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tv {

struct KeyCodeAction {
    enum class Kind : uint8_t {
        Character,   // type character with the modifiers its key needs
        Tap,         // press and release virtualKey with modifiers
        KeyDown,     // modifiers, then virtualKey, go down and stay down
        KeyUp,       // virtualKey, then modifiers, go up
        Pause,
    };
    Kind kind = Kind::Character;
    uint8_t character = 0;
    uint16_t modifiers = 0;   // shortcut bits: 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt
    uint8_t virtualKey = 0;   // 0: the modifiers alone
    uint32_t pauseMs = 0;
    bool operator==(const KeyCodeAction&) const = default;
};

// A character, tap or key-down code: what the key counts and the pacing count.
inline bool isKeystroke(const KeyCodeAction& action) {
    return action.kind != KeyCodeAction::Kind::Pause && action.kind != KeyCodeAction::Kind::KeyUp;
}

class KeyCodeReader {
public:
    // The bytes must stay alive while they are read.
    explicit KeyCodeReader(std::string_view keyCodeText) : text_(keyCodeText) {}

    // The next action; none at the end of the text.
    std::optional<KeyCodeAction> next();
    // Where the bytes of the action that next() returned last begin, and just past them; the
    // bytes skipped before it (unknown codes, control bytes that type nothing) lie outside.
    size_t actionStart() const { return actionStart_; }
    size_t position() const { return position_; }

private:
    std::optional<KeyCodeAction> readCode();
    void end() { position_ = text_.size(); }
    uint8_t byteAt(size_t index) const { return static_cast<uint8_t>(text_[index]); }

    std::string_view text_;
    size_t position_ = 0;
    size_t actionStart_ = 0;
};

} // namespace tv
