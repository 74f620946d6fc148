#pragma once
// Plays one key-code text into a SimWorld as key events: characters by the keys the layout
// gives them, key codes with their modifiers, pauses and the pacing waits through a
// waiter that can stop the text. Keys the text leaves down are released at its end.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/KeyCodeReader.h"
#include "platform/KeystrokePacing.h"
#include "platform/SimWorld.h"
#include "store/core/KeyboardLayout.h"

namespace tv {

class SimTextPlayer {
public:
    // wait(ms) sleeps and returns false when the text must stop; target 0: the focused window
    // at each key. Each character and each tap or key-down code played adds one to keysPlayed.
    SimTextPlayer(SimWorld& world, WindowId target, const KeyboardLayout& layout,
                  std::function<bool(uint32_t)> wait, std::atomic<uint32_t>& keysPlayed);

    void play(std::string_view keyCodeText, KeystrokePacing pacing);

private:
    bool perform(const KeyCodeAction& action);
    void tap(uint16_t modifiers, uint8_t virtualKey);
    void holdDown(uint16_t modifiers, uint8_t virtualKey);
    void letUp(uint16_t modifiers, uint8_t virtualKey);
    void type(uint8_t character);
    std::vector<uint8_t> pressModifiers(uint16_t modifiers);   // those the text does not hold
    void releaseInReverse(const std::vector<uint8_t>& keys);
    void keyDown(uint8_t virtualKey);
    void keyUp(uint8_t virtualKey);
    WindowId destination() const;

    SimWorld& world_;
    WindowId target_;
    const KeyboardLayout& layout_;
    std::function<bool(uint32_t)> wait_;
    std::atomic<uint32_t>& keysPlayed_;
    std::vector<uint8_t> held_;   // keys the text's own key-down codes hold, in order
};

} // namespace tv
