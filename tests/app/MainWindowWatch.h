// Watches the built main program's window through the X server's own map and unmap reports.
#pragma once

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace tv::test {

// The main window's maps and unmaps as the X server reports them, so that a show that ends a
// moment later is not missed; under a window manager those of the frame it puts around it.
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
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (display_ && std::chrono::steady_clock::now() < until) {
            if (!XPending(display_)) {
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                poll(&connection, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            const Window window = event.type == MapNotify     ? event.xmap.window
                                  : event.type == UnmapNotify ? event.xunmap.window
                                                              : 0;
            if (window == 0) continue;
            if (event.type == MapNotify && ours(window, 2)) frames_.push_back(window);
            if ((event.type == MapNotify) != mapped) continue;
            if (std::find(frames_.begin(), frames_.end(), window) != frames_.end() || ours(window, 0)) return true;
        }
        return false;
    }

private:
    // A window named "Tavelkorn...", or a window manager's frame around one (down to depth).
    bool ours(Window window, int depth) {
        char* name = nullptr;
        const bool named = XFetchName(display_, window, &name) && name && std::string(name).rfind("Tavelkorn", 0) == 0;
        if (name) XFree(name);
        if (named || depth == 0) return named;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) found = ours(children[i], depth - 1);
        if (children) XFree(children);
        return found;
    }

    Display* display_;
    // The windows seen mapped that are ours or frame one of ours: their unmap is the window's.
    std::vector<Window> frames_;
};

} // namespace tv::test
