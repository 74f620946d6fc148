/*
 * Walks key-code text byte by byte and turns it into actions for the players. next() records where
 * each action starts. It types line ends, tab and backspace as taps and skips other control bytes.
 * An 0x01 goes to readCode(), which reads the two bytes after it as a pause or a key code.
 */
#include "platform/KeyCodeReader.h"

#include "platform/VirtualKeys.h"

namespace tv {
namespace {

constexpr uint8_t kCodeStart = 0x01;
constexpr uint8_t kPauseSeconds = 0x02;
constexpr uint8_t kPauseMilliseconds = 0x08;
// Low bits of the code's second byte: M + 1, M + 4, M + 6 with M a multiple of 0x20.
constexpr uint8_t kTap = 1;
constexpr uint8_t kDown = 4;
constexpr uint8_t kUp = 6;

KeyCodeAction tap(uint8_t virtualKey) {
    KeyCodeAction action;
    action.kind = KeyCodeAction::Kind::Tap;
    action.virtualKey = virtualKey;
    return action;
}

} // namespace

std::optional<KeyCodeAction> KeyCodeReader::next() {
    while (position_ < text_.size()) {
        actionStart_ = position_;
        const uint8_t byte = byteAt(position_++);
        // A zero byte ends the text for good: the position jumps to the end, so later calls also
        // return none.
        if (byte == 0) {
            end();
            return std::nullopt;
        }
        if (byte == kCodeStart) {
            if (auto action = readCode()) return action;
            continue;
        }
        if (byte == '\r') {
            // A CR LF pair is one Return, not two.
            if (position_ < text_.size() && byteAt(position_) == '\n') ++position_;
            return tap(vk::Return);
        }
        if (byte == '\n') return tap(vk::Return);
        if (byte == '\t') return tap(vk::Tab);
        if (byte == '\b') return tap(vk::Back);
        // Other control bytes type nothing and are skipped, and the next round sets actionStart_
        // past them.
        if (byte < 0x20) continue;
        KeyCodeAction action;
        action.character = byte;
        return action;
    }
    return std::nullopt;
}

// After the 0x01: a code, or none when it was unknown (skipped) or the text ended inside it.
std::optional<KeyCodeAction> KeyCodeReader::readCode() {
    // Two bytes must follow, and neither may be zero; otherwise reading ends at the end of the
    // text.
    if (position_ + 2 > text_.size() || byteAt(position_) == 0 || byteAt(position_ + 1) == 0) {
        end();
        return std::nullopt;
    }
    const uint8_t kind = byteAt(position_);
    // The second byte holds one more than its value, so a value of 0 is written as 1. For example,
    // 0x01 0x02 0x04 is a pause of 3 seconds.
    const uint8_t value = static_cast<uint8_t>(byteAt(position_ + 1) - 1);
    position_ += 2;

    KeyCodeAction action;
    if (kind == kPauseSeconds || kind == kPauseMilliseconds) {
        action.kind = KeyCodeAction::Kind::Pause;
        action.pauseMs = kind == kPauseSeconds ? value * 1000u : value;
        return action;
    }
    // The low five bits choose the code and the top three bits the modifiers. For example, kind
    // 0x61 with second byte 0x42 taps key 0x41 with Ctrl and Shift, since 0x60 << 8 = 0x6000.
    switch (kind & 0x1F) {
    case kTap: action.kind = KeyCodeAction::Kind::Tap; break;
    case kDown: action.kind = KeyCodeAction::Kind::KeyDown; break;
    case kUp: action.kind = KeyCodeAction::Kind::KeyUp; break;
    // An unknown kind has already consumed its three bytes, so next() carries on after them.
    default: return std::nullopt;
    }
    action.modifiers = static_cast<uint16_t>((kind & 0xE0) << 8);
    action.virtualKey = value;
    return action;
}

} // namespace tv
