/*
 * Answers questions about other clients' windows through Xlib calls on a display it is given,
 * wrapping each call that names a foreign window in an X11ErrorTrap so a destroyed id turns into
 * 0, false or an empty answer. Atoms are interned once in the constructor and reused.
 * focusedClientOfKey caches the focus window's top-level client, and processIdOfKey caches that
 * client's process id; the entry lives until kTopLevelKept passes or noteEvent sees a FocusOut of
 * that window, which needs FocusChangeMask selected on it by watchFocus. topLevelClient climbs
 * parents with XQueryTree until a window carries WM_STATE.
 */
#include "platform/x11/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

#include "platform/x11/X11ErrorTrap.h"

namespace tv {
namespace {

// Bound on the parent steps topLevelClient takes; a chain deeper than this yields 0 rather than
// walking on.
constexpr int kDeepestNesting = 64;

} // namespace

// Atoms are interned with only_if_exists False, so each name gets an atom even when no client has
// created it yet; the root is that of the default screen.
X11Windows::X11Windows(Display* display)
    : display_(display),
      root_(DefaultRootWindow(display)),
      wmState_(XInternAtom(display, "WM_STATE", False)),
      netActiveWindow_(XInternAtom(display, "_NET_ACTIVE_WINDOW", False)),
      netWmPid_(XInternAtom(display, "_NET_WM_PID", False)),
      netSupported_(XInternAtom(display, "_NET_SUPPORTED", False)),
      netSupportingWmCheck_(XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False)) {}

WindowId X11Windows::focusWindow() {
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    // PointerRoot and the root itself count as no focus, since neither is a client window; any
    // other id is returned as it stands and may already be destroyed.
    return focus == None || focus == PointerRoot || focus == root_ ? 0 : focus;
}

WindowId X11Windows::focusedClient() {
    const WindowId focus = focusWindow();
    return focus ? topLevelClient(focus) : 0;
}

WindowId X11Windows::focusedClientOfKey() {
    const auto now = std::chrono::steady_clock::now();
    // Cache hit: within kTopLevelKept of the last server query, and with no qualifying FocusOut
    // noted, the stored client is returned without a round trip. Example: a query at t and a key
    // at t+300 ms reuse it; a key at t+600 ms asks again.
    if (keptFocus_ != 0 && now - keptAt_ <= kTopLevelKept) return keptTopLevel_;
    // Cleared before asking, so a failed watch below leaves nothing kept and the process id is
    // looked up afresh for whatever window comes next.
    keptFocus_ = 0;
    keptProcess_.reset();
    const WindowId focus = focusWindow();
    if (focus == 0) return 0;
    // Moved again meanwhile: the first answer is the nearer to the key, but it is not kept.
    if (focus != watchedFocus_ && !watchFocus(focus)) return topLevelClient(focus);
    // Reached only when FocusChangeMask is selected on focus, now or by an earlier watchFocus
    // whose selection is still in place, so noteEvent can end this entry.
    keptFocus_ = focus;
    keptTopLevel_ = topLevelClient(focus);
    keptAt_ = now;
    return keptTopLevel_;
}

// Its focus events are selected before the focus is asked again: a move after that answer comes
// as a FocusOut. False when the window is gone or the focus moved meanwhile.
bool X11Windows::watchFocus(WindowId focus) {
    // The trap gathers errors of every request made in this scope; only the error whose serial
    // matches the new selection counts as a failure.
    X11ErrorTrap trap(display_);
    if (watchedFocus_ != 0) XSelectInput(display_, watchedFocus_, NoEventMask);   // it may be gone
    // The serial of the next request identifies the XSelectInput below, so an error from
    // deselecting the old, possibly destroyed, window is not taken for one on the new.
    const unsigned long selected = NextRequest(display_);
    XSelectInput(display_, focus, FocusChangeMask);
    // Asked after selecting: if the focus left between the first query and the selection, no
    // FocusOut would ever arrive, so a mismatch rejects the window.
    const WindowId again = focusWindow();
    const std::vector<X11ErrorTrap::Error> errors = trap.errors();
    const bool failed = std::any_of(errors.begin(), errors.end(),
                                    [&](const X11ErrorTrap::Error& error) { return error.serial == selected; });
    // Undoes the selection on a window no longer focused, so no selection is left on a window this
    // object does not track.
    if (!failed && again != focus) XSelectInput(display_, focus, NoEventMask);
    // On any failure watchedFocus_ becomes 0, so the next call selects again instead of trusting a
    // selection that never took.
    watchedFocus_ = !failed && again == focus ? focus : 0;
    return watchedFocus_ != 0;
}

// A grab moves no focus; every other FocusOut of the window may have.
void X11Windows::noteEvent(const XEvent& event) {
    if (event.type != FocusOut || event.xfocus.window != keptFocus_) return;
    if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab) return;
    // The selection stays in place, so if the focus comes back to this window focusedClientOfKey
    // can keep it again without another watchFocus.
    keptFocus_ = 0;
}

uint32_t X11Windows::processIdOfKey(WindowId window) {
    // Windows other than the kept client, or any call while nothing is kept, go to the server each
    // time.
    if (keptFocus_ == 0 || window != keptTopLevel_) return processId(window);
    // The first call after a new entry fills keptProcess_; a 0 answer is stored too, so an absent
    // _NET_WM_PID is not asked again.
    if (!keptProcess_) keptProcess_ = processId(window);
    return *keptProcess_;
}

std::optional<std::vector<unsigned long>> X11Windows::cardinals(WindowId window, unsigned long property, unsigned long type) {
    X11ErrorTrap trap(display_);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // long_length counts 32-bit units, so at most 1024 values are read; values past them are not
    // fetched.
    const int status = XGetWindowProperty(display_, window, property, 0, 1024, False, type, &actualType, &format,
                                          &count, &after, &data);
    std::optional<std::vector<unsigned long>> values;
    // A property of another type or format gives no value rather than a reinterpretation; Xlib
    // hands format-32 data back as an array of C longs, which is why the cast reads unsigned long.
    if (status == Success && !trap.failed() && actualType == type && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.emplace(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

bool X11Windows::hasProperty(WindowId window, unsigned long property) {
    X11ErrorTrap trap(display_);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asking for zero length fetches only the type; actualType None means the property is absent.
    const int status = XGetWindowProperty(display_, window, property, 0, 0, False, AnyPropertyType, &actualType,
                                          &format, &count, &after, &data);
    if (data) XFree(data);
    return status == Success && !trap.failed() && actualType != None;
}

WindowId X11Windows::parentOf(WindowId window, bool* gone) {
    X11ErrorTrap trap(display_);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only the parent is wanted; the children list Xlib allocates is freed at once.
    const Status ok = XQueryTree(display_, window, &root, &parent, &children, &count);
    if (children) XFree(children);
    *gone = !ok || trap.failed();
    return *gone ? 0 : parent;
}

WindowId X11Windows::topLevelClient(WindowId window) {
    WindowId current = window;
    // Example: a focused child c whose parent w carries WM_STATE returns w on the second step;
    // under an unmanaged root child r without WM_STATE, r is returned once its parent is the root.
    // Starting at 0 or the root returns 0.
    for (int depth = 0; depth < kDeepestNesting && current != 0 && current != root_; ++depth) {
        if (hasProperty(current, wmState_)) return current;
        bool gone = false;
        const WindowId parent = parentOf(current, &gone);
        // A window destroyed midway ends the walk with 0, not a guess.
        if (gone) return 0;
        if (parent == root_) return current;
        current = parent;
    }
    return 0;
}

bool X11Windows::exists(WindowId window) {
    if (window == 0) return false;
    X11ErrorTrap trap(display_);
    XWindowAttributes attributes;
    // Attributes are fetched only as an existence probe; a trapped error makes the answer false
    // even when the status is nonzero.
    return XGetWindowAttributes(display_, window, &attributes) != 0 && !trap.failed();
}

WindowRect X11Windows::rect(WindowId window) {
    if (window == 0) return {};
    X11ErrorTrap trap(display_);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) || trap.failed()) return {};
    int x = 0, y = 0;
    Window child = 0;
    // The origin is translated into root coordinates, so the rectangle is absolute; e.g. a 200x80
    // window at root position 100,50 gives {100, 50, 300, 130}.
    if (!XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child) || trap.failed()) return {};
    return {x, y, x + attributes.width, y + attributes.height};
}

uint32_t X11Windows::processId(WindowId window) {
    if (window == 0) return 0;
    const auto pid = cardinals(window, netWmPid_, XA_CARDINAL);
    // Only the first value is used; a missing or mistyped property gives 0.
    return pid && !pid->empty() ? static_cast<uint32_t>(pid->front()) : 0;
}

bool X11Windows::managerSupportsActiveWindow() {
    // A check window that is gone means the manager that set it has gone too.
    const auto check = cardinals(root_, netSupportingWmCheck_, XA_WINDOW);
    // _NET_SUPPORTING_WM_CHECK on the root must name an existing window before _NET_SUPPORTED is
    // trusted, so a list left behind by an exited manager yields false.
    if (!check || check->empty() || !exists(check->front())) return false;
    const auto supported = cardinals(root_, netSupported_, XA_ATOM);
    // The list holds atoms as 32-bit values, compared directly with the interned
    // _NET_ACTIVE_WINDOW.
    return supported && std::find(supported->begin(), supported->end(), netActiveWindow_) != supported->end();
}

WindowId X11Windows::activeWindow() {
    const auto active = cardinals(root_, netActiveWindow_, XA_WINDOW);
    return active && !active->empty() ? active->front() : 0;
}

} // namespace tv
