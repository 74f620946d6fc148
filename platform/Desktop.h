#pragma once
// The desktop's windows as the program needs them: which window is in front or has the focus,
// where it is, whose it is, bringing one to the front, key state, beeps, screen and system.
#include <cstdint>
#include <string>

#include "platform/WindowId.h"

namespace tv {

struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

struct ScreenSize {
    int width = 0, height = 0;
    bool operator==(const ScreenSize&) const = default;
};

enum class SystemFamily { Linux, Windows };

struct SystemVersion {
    int major = 0, minor = 0;
    std::string text;   // e.g. "Linux 6.1.0-13-amd64"
    // The start-up check refuses some versions of the other family only; a simulated desktop
    // reports that family to run the refusal.
    SystemFamily family = SystemFamily::Linux;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual WindowId foregroundWindow() = 0;
    virtual WindowId focusWindow() = 0;
    virtual WindowRect windowRect(WindowId window) = 0;
    virtual bool windowExists(WindowId window) = 0;
    virtual uint32_t windowProcessId(WindowId window) = 0;   // 0 when unknown
    virtual bool activate(WindowId window) = 0;              // bring to the front with the focus
    virtual bool setFocus(WindowId window) = 0;
    virtual bool isKeyDown(uint8_t virtualKey) = 0;
    virtual bool isKeyToggled(uint8_t virtualKey) = 0;       // Caps Lock, Num Lock, Scroll Lock
    // kind as MessageBeep takes it: 0xFFFFFFFF simple beep, 0x10 hand, 0x20 question,
    // 0x30 exclamation, 0x40 asterisk, 0 default.
    virtual void beep(uint32_t kind) = 0;
    virtual ScreenSize screenSize() = 0;                     // the primary screen
    virtual SystemVersion systemVersion() = 0;
};

} // namespace tv
