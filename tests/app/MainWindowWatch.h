// Watches the built main program's window through the X server's own map and unmap reports.
#pragma once

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <string>

namespace tv::test {

// The main window's maps and unmaps as the X server reports them, so that a show that ends a
// moment later is not missed.
class MainWindowWatch {
public:
    MainWindowWatch() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);   // the selection holds from now on, not from the first wait
    }
    ~MainWindowWatch() {
        if (display_) XCloseDisplay(display_);
    }

    // Waits for the next map (true) or unmap (false) of a window named "Tavelkorn...".
    bool waitFor(bool mapped, int timeoutMs = 20000) {
        return waitForEvent(
            [&](const XEvent& event) {
                const Window window = event.type == MapNotify ? event.xmap.window
                                      : event.type == UnmapNotify ? event.xunmap.window
                                                                  : 0;
                return window != 0 && (event.type == MapNotify) == mapped && named(window);
            },
            timeoutMs);
    }

    // A window manager owns the screen's WM_S0 selection.
    bool managerRunning() {
        return display_ && XGetSelectionOwner(display_, XInternAtom(display_, "WM_S0", False)) != None;
    }

    // With a window manager the first show may end before the manager shows it at all, and the
    // manager unmaps its frame, not the window: waits until the program withdraws its window,
    // which it tells the root with an unmap report of its own (as window managers want).
    bool waitForWithdrawn(int timeoutMs = 30000) {
        return waitForEvent(
            [&](const XEvent& event) { return event.type == UnmapNotify && event.xunmap.send_event && named(event.xunmap.window); },
            timeoutMs);
    }

private:
    template <class Match>
    bool waitForEvent(Match match, int timeoutMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (display_ && std::chrono::steady_clock::now() < until) {
            if (!XPending(display_)) {
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                poll(&connection, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (match(event)) return true;
        }
        return false;
    }

    bool named(Window window) {
        char* name = nullptr;
        const bool ours = XFetchName(display_, window, &name) && name && std::string(name).rfind("Tavelkorn", 0) == 0;
        if (name) XFree(name);
        return ours;
    }

    Display* display_;
};

} // namespace tv::test
