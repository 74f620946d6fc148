#include "platform/x11/X11WindowSystem.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/x11/X11ErrorTrap.h"
#include "store/core/Exceptions.h"

namespace tv {

namespace {

constexpr size_t kLongestClassName = 254;

// The window manager's list, bottom of the stacking order first; none without a manager.
std::optional<std::vector<WindowId>> clientListStacking(Display* display, Atom property) {
    X11ErrorTrap trap(display);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 65536, False, XA_WINDOW,
                                          &actualType, &format, &count, &after, &data);
    std::optional<std::vector<WindowId>> ids;
    if (status == Success && !trap.failed() && actualType == XA_WINDOW && format == 32) {
        const auto* windows = reinterpret_cast<const unsigned long*>(data);
        ids.emplace(windows, windows + count);
    }
    if (data) XFree(data);
    return ids;
}

// The root's mapped children, bottom first (XQueryTree's order).
std::vector<WindowId> mappedChildrenOfRoot(Display* display) {
    X11ErrorTrap trap(display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<WindowId> ids;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                !attributes.override_redirect) {
                ids.push_back(children[i]);
            }
        }
    }
    if (children) XFree(children);
    if (trap.failed()) ids.clear();
    return ids;
}

} // namespace

X11WindowSystem::X11WindowSystem(const std::string& displayName) : display_(openX11Connection(displayName)) {
    if (!display_) throw Exception("Cannot open the X display \"" + x11DisplayName(displayName) + "\"");
    Display* display = display_.get();
    netClientListStacking_ = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    netWmName_ = XInternAtom(display, "_NET_WM_NAME", False);
    utf8String_ = XInternAtom(display, "UTF8_STRING", False);
}

std::vector<WindowId> X11WindowSystem::topLevelWindows() {
    std::vector<WindowId> ids;
    if (auto managed = clientListStacking(display_.get(), netClientListStacking_)) {
        ids = std::move(*managed);
    } else {
        ids = mappedChildrenOfRoot(display_.get());
    }
    std::reverse(ids.begin(), ids.end());
    return ids;
}

std::optional<std::string> X11WindowSystem::className(WindowId window) {
    if (window == 0) return std::nullopt;
    X11ErrorTrap trap(display_.get());
    XClassHint hint{nullptr, nullptr};
    const Status found = XGetClassHint(display_.get(), window, &hint);
    std::string name = found && hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (trap.failed()) return std::nullopt;
    if (name.size() > kLongestClassName) name.resize(kLongestClassName);
    return name;
}

std::optional<std::string> X11WindowSystem::utf8Property(WindowId window, unsigned long property) {
    X11ErrorTrap trap(display_.get());
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display_.get(), window, property, 0, 65536, False, utf8String_,
                                          &actualType, &format, &count, &after, &data);
    std::optional<std::string> text;
    if (status == Success && !trap.failed() && actualType == utf8String_ && format == 8) {
        text.emplace(reinterpret_cast<const char*>(data), count);
    }
    if (data) XFree(data);
    return text;
}

std::string X11WindowSystem::windowText(WindowId window) {
    if (window == 0) return {};
    if (std::optional<std::string> name = utf8Property(window, netWmName_)) return *name;
    X11ErrorTrap trap(display_.get());
    XTextProperty property{};
    std::string text;
    if (XGetWMName(display_.get(), window, &property) && property.value) {
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(display_.get(), &property, &list, &count) >= Success && list) {
            if (count > 0 && list[0]) text = list[0];
            XFreeStringList(list);
        }
    }
    if (property.value) XFree(property.value);
    if (trap.failed()) return {};
    return text;
}

bool X11WindowSystem::setWindowText(WindowId window, const std::string& text) {
    if (window == 0) return false;
    Display* display = display_.get();
    X11ErrorTrap trap(display);
    XChangeProperty(display, window, netWmName_, utf8String_, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    char* list[] = {const_cast<char*>(text.c_str())};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) >= Success) {
        XSetWMName(display, window, &property);
        if (property.value) XFree(property.value);
    }
    return !trap.failed();
}

bool X11WindowSystem::raiseWindow(WindowId window) {
    if (window == 0) return false;
    X11ErrorTrap trap(display_.get());
    XRaiseWindow(display_.get(), window);
    return !trap.failed();
}

} // namespace tv
