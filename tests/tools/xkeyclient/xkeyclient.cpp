// A window that takes the keyboard focus and reports each key press it gets, for the keyboard
// layer's tests:
//   xkeyclient [--stamps] [X Y WIDTH HEIGHT]
// prints "ready <window id>" once it is mapped and focused, then for every KeyPress
// "key <keysym name> <text>", the text as UTF-8 with control characters as \xHH. Shift+Insert
// pastes as editors do: the CLIPBOARD selection is asked for and, before any later key is read,
// reported as "paste <text>" (empty when nobody owns it or it has no text). With --stamps each
// report is followed by "at <nanoseconds>" on the monotonic clock. It sets _NET_WM_PID and WM_CLASS
// ("xkeyclient", "Xkeyclient") and follows keyboard mapping changes as any Xlib program does.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <X11/keysym.h>
#include <poll.h>
#include <time.h>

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

void printStamp() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("at %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

Bool selectionArrived(Display*, XEvent* event, XPointer window) {
    return event->type == SelectionNotify && event->xselection.requestor == *reinterpret_cast<Window*>(window);
}

// The CLIPBOARD's text as UTF-8; the other events stay queued meanwhile, so that keys typed
// after the paste are read after it.
std::string pasteClipboard(Display* display, Window window) {
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "XKEYCLIENT_PASTE", False);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
    XEvent event;
    Window self = window;
    for (int waited = 0; !XCheckIfEvent(display, &event, selectionArrived, reinterpret_cast<XPointer>(&self));) {
        if (waited >= 3000) return {};
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
        waited += 10;
    }
    if (event.xselection.property == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (format == 8) text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return text;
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
    int first = 1;
    const bool stamps = argc > 1 && std::strcmp(argv[1], "--stamps") == 0;
    if (stamps) ++first;
    int geometry[4] = {100, 100, 400, 300};
    for (int i = 0; i < 4 && i + first < argc; ++i) geometry[i] = std::atoi(argv[i + first]);

    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), geometry[0], geometry[1],
                                              geometry[2], geometry[3], 0, BlackPixel(display, screen),
                                              WhitePixel(display, screen));
    XStoreName(display, window, "xkeyclient");
    XClassHint classHint{const_cast<char*>("xkeyclient"), const_cast<char*>("Xkeyclient")};
    XSetClassHint(display, window, &classHint);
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
        if (stamps) printStamp();
        if (keysym == XK_Insert && (event.xkey.state & ShiftMask)) {
            const std::string pasted = pasteClipboard(display, window);
            std::printf("paste %s\n", escaped(pasted.data(), static_cast<int>(pasted.size())).c_str());
            if (stamps) printStamp();
        }
    }
}
