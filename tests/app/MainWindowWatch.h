// Watches the built main program's window through the X server's own map and unmap reports.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/x11/X11ErrorTrap.h"

namespace tv::test {

// The main window's maps and unmaps as the X server reports them, so that a show that ends a
// moment later is not missed.
class MainWindowWatch {
public:
    MainWindowWatch() : display_(XOpenDisplay(nullptr)) {
        X11ErrorTrap::install();   // a window looked at may be gone a moment later
        if (!display_) return;
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);   // the selection holds from now on, not from the first wait
    }
    ~MainWindowWatch() {
        if (display_) XCloseDisplay(display_);
    }

    // Waits for the next map (true) or unmap (false) of a window named "Tavelkorn...".
    bool waitFor(bool mapped, int timeoutMs = 20000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (display_ && std::chrono::steady_clock::now() < until) {
            if (!XPending(display_)) {
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                poll(&connection, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            const Window window = event.type == MapNotify ? event.xmap.window
                                  : event.type == UnmapNotify ? event.xunmap.window
                                                              : 0;
            if (window == 0 || (event.type == MapNotify) != mapped) continue;
            char* name = nullptr;
            const bool ours = XFetchName(display_, window, &name) && name && std::string(name).rfind("Tavelkorn", 0) == 0;
            if (name) XFree(name);
            if (ours) return true;
        }
        return false;
    }

    // A window manager owns the screen's WM_S0 selection.
    bool managerRunning() {
        return display_ && XGetSelectionOwner(display_, XInternAtom(display_, "WM_S0", False)) != None;
    }

    // With a window manager the first show may end before the manager shows it at all: waits
    // until the program claims the Space key (its keyboard filter is up) and no window of its
    // shows for a moment.
    bool waitForWatching(int timeoutMs = 20000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        const KeyCode space = XKeysymToKeycode(display_, XK_space);
        auto quietSince = std::chrono::steady_clock::now();
        while (display_ && std::chrono::steady_clock::now() < until) {
            const auto now = std::chrono::steady_clock::now();
            const bool claimed = spaceClaimed(space);
            bool shown = false;
            {
                X11ErrorTrap trap(display_);   // windows go while they are looked at
                shown = anyShown(DefaultRootWindow(display_), 3);
            }
            if (!claimed || shown) quietSince = now;
            if (now - quietSince > std::chrono::milliseconds(300)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

private:
    bool named(Window window) {
        char* name = nullptr;
        const bool ours = XFetchName(display_, window, &name) && name && std::string(name).rfind("Tavelkorn", 0) == 0;
        if (name) XFree(name);
        return ours;
    }
    bool spaceClaimed(KeyCode space) {
        const Window root = DefaultRootWindow(display_);
        X11ErrorTrap trap(display_);
        XGrabKey(display_, space, 0, root, False, GrabModeAsync, GrabModeAsync);
        const bool refused = trap.failed();
        if (!refused) XUngrabKey(display_, space, 0, root);
        XSync(display_, False);
        return refused;
    }
    // A window of the program's shows, a level or two below the root within a manager's frames.
    bool anyShown(Window window, int depth) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (depth == 0 || !XQueryTree(display_, window, &root, &parent, &children, &count)) return false;
        bool shown = false;
        for (unsigned i = 0; i < count && !shown; ++i) {
            XWindowAttributes attributes{};
            shown = (named(children[i]) && XGetWindowAttributes(display_, children[i], &attributes) &&
                     attributes.map_state == IsViewable) ||
                    anyShown(children[i], depth - 1);
        }
        if (children) XFree(children);
        return shown;
    }

    Display* display_;
};

} // namespace tv::test
