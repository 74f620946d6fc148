// A window that takes the keyboard focus and reports each key press it gets, for the keyboard
// layer's tests:
//   xkeyclient [X Y WIDTH HEIGHT]
// prints "ready <window id>" once it is mapped and focused, then for every KeyPress
// "key <keysym name> <text>", the text as UTF-8 with control characters as \xHH. It sets
// _NET_WM_PID and follows keyboard mapping changes as any Xlib program does.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string escaped(const char* text, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

void waitFor(Display* display, Window window, int type) {
    XEvent event;
    do XWindowEvent(display, window, StructureNotifyMask | ExposureMask, &event);
    while (event.type != type);
}

} // namespace

int main(int argc, char** argv) {
    if (!std::setlocale(LC_ALL, "") || !std::strstr(std::setlocale(LC_CTYPE, nullptr), "UTF-8")) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xkeyclient: cannot open the display\n");
        return 1;
    }
    int geometry[4] = {100, 100, 400, 300};
    for (int i = 0; i < 4 && i + 1 < argc; ++i) geometry[i] = std::atoi(argv[i + 1]);

    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), geometry[0], geometry[1],
                                              geometry[2], geometry[3], 0, BlackPixel(display, screen),
                                              WhitePixel(display, screen));
    XStoreName(display, window, "xkeyclient");
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask | ExposureMask | FocusChangeMask);

    XSetLocaleModifiers("@im=none");
    XIM inputMethod = XOpenIM(display, nullptr, nullptr, nullptr);
    XIC inputContext = inputMethod ? XCreateIC(inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                                               XNClientWindow, window, XNFocusWindow, window, nullptr)
                                   : nullptr;
    if (!inputContext) {
        std::fprintf(stderr, "xkeyclient: no input context\n");
        return 1;
    }

    XMapRaised(display, window);
    waitFor(display, window, MapNotify);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::printf("ready %lu\n", window);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            continue;
        }
        if (XFilterEvent(&event, None) || event.type != KeyPress) continue;
        char text[64];
        KeySym keysym = NoSymbol;
        Status status = 0;
        const int length = Xutf8LookupString(inputContext, &event.xkey, text, sizeof text - 1, &keysym, &status);
        const bool hasText = status == XLookupChars || status == XLookupBoth;
        const char* name = keysym != NoSymbol ? XKeysymToString(keysym) : nullptr;
        std::printf("key %s %s\n", name ? name : "NoSymbol", hasText ? escaped(text, length).c_str() : "");
    }
}
