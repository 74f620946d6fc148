// Watches the built main program's window through the X server's own map and unmap reports.
#pragma once

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>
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

    // Waits for the next map (true) or unmap (false) of a window named "Tavelkorn...". Under a
    // window manager the window is shown once the manager takes it into its frame, and hidden
    // once the frame unmaps or the manager gives the window back to the root. A window that
    // hides again at once may be withdrawn before the manager ever maps it: its withdrawal
    // then stands for the show and the hide.
    bool waitFor(bool mapped, int timeoutMs = 20000) {
        if (!mapped && hidePending_) {
            hidePending_ = false;
            return true;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (display_ && std::chrono::steady_clock::now() < until) {
            if (!XPending(display_)) {
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                poll(&connection, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            std::optional<bool> shown;
            if (event.type == MapNotify && ours(event.xmap.window, 2)) {
                frames_.push_back(event.xmap.window);
                shown = true;
            } else if (event.type == UnmapNotify && isFrameOrOurs(event.xunmap.window)) {
                shown = false;
            } else if (event.type == ReparentNotify && ours(event.xreparent.window, 0)) {
                shown = event.xreparent.parent != DefaultRootWindow(display_);
            }
            if (shown == mapped) return true;
            if (mapped && shown == false) {
                hidePending_ = true;
                return true;
            }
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

    bool isFrameOrOurs(Window window) {
        return std::find(frames_.begin(), frames_.end(), window) != frames_.end() || ours(window, 0);
    }

    Display* display_;
    // The windows seen mapped that are ours or frame one of ours: their unmap is the window's.
    std::vector<Window> frames_;
    bool hidePending_ = false;
};

} // namespace tv::test
