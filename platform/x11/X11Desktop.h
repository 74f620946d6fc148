#pragma once
// The desktop of an X display, over a connection of its own on the user-interface thread.
// The window in front is the one the window manager names active (_NET_ACTIVE_WINDOW), else
// the top-level window of the focus; activating asks the window manager where it takes such
// requests, else raises the window and gives it the focus.
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/XkbKeyTable.h"

namespace tv {

class X11Windows;

class X11Desktop : public Desktop {
public:
    // Throws tv::Exception when the display cannot be reached.
    explicit X11Desktop(const std::string& displayName = {});
    ~X11Desktop() override;

    WindowId foregroundWindow() override;
    WindowId focusWindow() override;
    WindowRect windowRect(WindowId window) override;
    bool windowExists(WindowId window) override;
    uint32_t windowProcessId(WindowId window) override;
    bool activate(WindowId window) override;
    bool setFocus(WindowId window) override;
    bool isKeyDown(uint8_t virtualKey) override;
    bool isKeyToggled(uint8_t virtualKey) override;
    void beep(uint32_t kind) override;
    ScreenSize screenSize() override;
    SystemVersion systemVersion() override;

private:
    X11Connection display_;
    std::unique_ptr<X11Windows> windows_;
    XkbKeyTable keys_;
};

} // namespace tv
