#include "platform/x11/X11Connection.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/x11/X11ErrorTrap.h"

namespace tv {

void X11ConnectionCloser::operator()(Display* display) const {
    if (!display) return;
    X11ErrorTrap::forget(display);
    XCloseDisplay(display);
}

std::string x11DisplayName(const std::string& name) {
    if (!name.empty()) return name;
    const char* fromEnvironment = std::getenv("DISPLAY");
    return fromEnvironment ? fromEnvironment : "";
}

X11Connection openX11Connection(const std::string& name) {
    X11ErrorTrap::install();
    const std::string display = x11DisplayName(name);
    if (display.empty()) return nullptr;
    return X11Connection(XOpenDisplay(display.c_str()));
}

} // namespace tv
