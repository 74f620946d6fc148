#pragma once
// The top-level windows of an X display, over a connection of its own on the user-interface
// thread. Every request on a window runs under an error trap: a bad or vanished id is a failure
// of that call, never the end of the program.
#include <optional>
#include <string>

#include "platform/WindowSystem.h"
#include "platform/x11/X11Connection.h"

namespace tv {

class X11WindowSystem : public WindowSystem {
public:
    // Throws tv::Exception when the display cannot be reached.
    explicit X11WindowSystem(const std::string& displayName = {});

    // The window manager's client list in stacking order, else the root's mapped children.
    std::vector<WindowId> topLevelWindows() override;
    // WM_CLASS's class part, at most 254 bytes.
    std::optional<std::string> className(WindowId window) override;
    // _NET_WM_NAME, else WM_NAME.
    std::string windowText(WindowId window) override;
    // Writes both names.
    bool setWindowText(WindowId window, const std::string& text) override;
    bool raiseWindow(WindowId window) override;

private:
    std::optional<std::string> utf8Property(WindowId window, unsigned long property);

    X11Connection display_;
    unsigned long netClientListStacking_ = 0, netWmName_ = 0, utf8String_ = 0;
};

} // namespace tv
