#pragma once
// The pace of one played text: full speed, and when pauseMs > 0 a wait of pauseMs after every
// `interval` keystrokes, counted from the text's start. A pause code's own wait is separate.
#include <cstdint>

namespace tv {

class KeystrokePacing {
public:
    // An interval below 1 counts as 1; a negative pause as none.
    KeystrokePacing(int pauseMs, int interval)
        : pauseMs_(pauseMs > 0 ? static_cast<uint32_t>(pauseMs) : 0u), interval_(interval > 0 ? static_cast<uint32_t>(interval) : 1u) {}

    // Called before each keystroke: the wait owed before it, 0 for none. The wait after the
    // last keystroke of a text is never owed, since nothing follows it.
    uint32_t beforeKeystroke() {
        const bool owed = pauseMs_ > 0 && played_ > 0 && played_ % interval_ == 0;
        ++played_;
        return owed ? pauseMs_ : 0;
    }

private:
    uint32_t pauseMs_;
    uint32_t interval_;
    uint32_t played_ = 0;
};

} // namespace tv
