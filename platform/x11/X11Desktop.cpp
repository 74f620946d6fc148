#include "platform/x11/X11Desktop.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <sys/utsname.h>

#include <cstdio>

#include "platform/VirtualKeys.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Windows.h"
#include "store/core/Exceptions.h"

namespace tv {
namespace {

// _NET_ACTIVE_WINDOW's source indication: a pager, which window managers obey without asking
// for a user timestamp.
constexpr long kSourcePager = 2;

} // namespace

X11Desktop::X11Desktop(const std::string& displayName) : display_(openX11Connection(displayName)) {
    if (!display_) throw Exception("Cannot open the X display \"" + x11DisplayName(displayName) + "\"");
    windows_ = std::make_unique<X11Windows>(display_.get());
    keys_ = XkbKeyTable::read(display_.get());
}

X11Desktop::~X11Desktop() = default;

WindowId X11Desktop::foregroundWindow() {
    if (windows_->managerSupportsActiveWindow()) {
        if (const WindowId active = windows_->activeWindow()) return active;
    }
    return windows_->focusedClient();
}

WindowId X11Desktop::focusWindow() { return windows_->focusedClient(); }

WindowRect X11Desktop::windowRect(WindowId window) { return windows_->rect(window); }

bool X11Desktop::windowExists(WindowId window) { return windows_->exists(window); }

uint32_t X11Desktop::windowProcessId(WindowId window) { return windows_->processId(window); }

bool X11Desktop::activate(WindowId window) {
    if (!windows_->exists(window)) return false;
    Display* display = display_.get();
    if (windows_->managerSupportsActiveWindow()) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = kSourcePager;
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
        XSync(display, False);
        return true;
    }
    X11ErrorTrap trap(display);
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    return !trap.failed();
}

bool X11Desktop::setFocus(WindowId window) {
    if (window == 0) return false;
    X11ErrorTrap trap(display_.get());
    XSetInputFocus(display_.get(), window, RevertToParent, CurrentTime);
    return !trap.failed();
}

bool X11Desktop::isKeyDown(uint8_t virtualKey) {
    char keys[32] = {};
    XQueryKeymap(display_.get(), keys);
    for (uint8_t keycode : keys_.keycodesOf(virtualKey)) {
        if (keys[keycode / 8] & (1 << (keycode % 8))) return true;
    }
    return false;
}

bool X11Desktop::isKeyToggled(uint8_t virtualKey) {
    const char* indicator = virtualKey == vk::Capital ? "Caps Lock"
                            : virtualKey == vk::NumLock ? "Num Lock"
                            : virtualKey == vk::Scroll  ? "Scroll Lock"
                                                        : nullptr;
    if (!indicator) return false;
    Bool on = False;
    const Atom name = XInternAtom(display_.get(), indicator, False);
    return XkbGetNamedIndicator(display_.get(), name, nullptr, &on, nullptr, nullptr) && on;
}

void X11Desktop::beep(uint32_t /*kind*/) {
    XBell(display_.get(), 0);
    XFlush(display_.get());
}

ScreenSize X11Desktop::screenSize() {
    const int screen = DefaultScreen(display_.get());
    return {DisplayWidth(display_.get(), screen), DisplayHeight(display_.get(), screen)};
}

SystemVersion X11Desktop::systemVersion() {
    SystemVersion version;
    version.family = SystemFamily::Linux;
    struct utsname names {};
    if (uname(&names) != 0) return version;
    version.text = std::string(names.sysname) + " " + names.release;
    std::sscanf(names.release, "%d.%d", &version.major, &version.minor);
    return version;
}

} // namespace tv
