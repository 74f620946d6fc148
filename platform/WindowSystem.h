#pragma once
// Other programs' top-level windows as scripts see them: the list in stacking order, their class
// names and titles, and raising one. Texts are UTF-8. The program installs the one of its
// display (InstalledService<WindowSystem>); without one no window is known.
#include <optional>
#include <string>
#include <vector>

#include "platform/WindowId.h"

namespace tv {

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // The top of the stacking order first.
    virtual std::vector<WindowId> topLevelWindows() = 0;
    // Empty for a window without a class; none when the window cannot be read (a bad id).
    virtual std::optional<std::string> className(WindowId window) = 0;
    // Empty for a window without a title and for one that cannot be read.
    virtual std::string windowText(WindowId window) = 0;
    virtual bool setWindowText(WindowId window, const std::string& text) = 0;
    // To the top of the stacking order, without moving, sizing or activating it.
    virtual bool raiseWindow(WindowId window) = 0;
};

// The installed window system, else one that knows no window.
WindowSystem& CurrentWindowSystem();

} // namespace tv
