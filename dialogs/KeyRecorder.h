#pragma once
// The keystroke recorder's bookkeeping, without a window: key events as the keyboard layer
// reports them to the next-key receiver go in, macro text comes out.
//
// While recording, each accepted key is one record of two bytes: the shortcut's high byte (the
// modifier bits) and its low byte (the virtual key). Two zero bytes mark a switch of window,
// which becomes a pause. Events less than 10 ms after the previous timed one are dropped, so
// that a key the layer reports twice is recorded once.
#include <cstdint>
#include <string>

#include "platform/WindowId.h"
#include "store/core/KeyboardLayout.h"

namespace tv {

class KeyRecorder {
public:
    static constexpr uint32_t kMinimumGapMs = 10;

    // One key event: up false at the press, true at the release; tick the clock's tick count
    // and foreground the window in front when the event is handled. True when a key record
    // was appended.
    bool onKey(uint16_t shortcut, bool up, uint32_t tick, WindowId foreground);

    // The records as macro text: {@KEYDOWN ...} and {@KEYUP ...} for the modifier keys, plain
    // lower-case characters for keys with a one-character name, a blank for Space, {@PAUSE} for
    // a window switch and {@KEY name} for the rest. NumLock leaves no trace.
    std::string toMacroText(const KeyboardLayout& layout) const;

    uint32_t keyCount() const { return keyCount_; }
    bool keysRecorded() const { return keyCount_ > 0; }
    const std::string& records() const { return keys_; }
    // The shortcut of the last event received (a modifier's release without its own bit).
    uint16_t lastKey() const { return lastKey_; }

private:
    void appendRecord(uint16_t shortcut);

    uint32_t lastTick_ = 0;
    uint16_t lastKey_ = 0;
    WindowId lastWindow_ = 0;
    std::string keys_;
    uint32_t keyCount_ = 0;
};

} // namespace tv
