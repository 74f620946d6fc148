#pragma once
// Questions about other programs' windows over one connection: the top-level window of the
// focus, whether a window still exists, where it is and whose it is. Windows may go at any
// moment, so each question that touches one is guarded and answers "none" for a window gone.
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "platform/WindowId.h"

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

namespace tv {

class X11Windows {
public:
    explicit X11Windows(Display* display);

    // The window with the keyboard focus, as its top-level client; 0 for none.
    WindowId focusedClient();
    // The same for a question at every key, kept without asking the server while the focus
    // stays on the window found, for kTopLevelKept at most (a manager may be taking the window
    // in meanwhile). The connection's events go to noteEvent: the window's FocusOut ends it.
    WindowId focusedClientOfKey();
    void noteEvent(const XEvent& event);
    // A focus window is kept: no FocusOut of it has come since it was found (however old).
    bool keepsFocus() const { return keptFocus_ != 0; }
    // processId, asked once for the window that focusedClientOfKey keeps.
    uint32_t processIdOfKey(WindowId window);
    static constexpr std::chrono::milliseconds kTopLevelKept{500};
    // The nearest ancestor (the window itself included) that a window manager manages (it has
    // WM_STATE); without one, the child of the root the window lies in. 0 when it is gone.
    WindowId topLevelClient(WindowId window);
    bool exists(WindowId window);
    // The rectangle in root coordinates; empty when the window is gone.
    WindowRect rect(WindowId window);
    uint32_t processId(WindowId window);   // _NET_WM_PID, 0 when absent

    // A window manager that follows the extended hints and says it handles _NET_ACTIVE_WINDOW.
    bool managerSupportsActiveWindow();
    WindowId activeWindow();               // _NET_ACTIVE_WINDOW of the root, 0 when unset

private:
    std::optional<std::vector<unsigned long>> cardinals(WindowId window, unsigned long property, unsigned long type);
    bool hasProperty(WindowId window, unsigned long property);
    WindowId parentOf(WindowId window, bool* gone);
    WindowId focusWindow();   // 0 for none, the pointer's root or the root
    bool watchFocus(WindowId focus);

    Display* display_;
    WindowId root_;
    unsigned long wmState_, netActiveWindow_, netWmPid_, netSupported_, netSupportingWmCheck_;
    WindowId watchedFocus_ = 0;   // whose focus events this connection selects
    WindowId keptFocus_ = 0, keptTopLevel_ = 0;   // keptFocus_ 0: ask the server
    std::optional<uint32_t> keptProcess_;
    std::chrono::steady_clock::time_point keptAt_{};
};

} // namespace tv
