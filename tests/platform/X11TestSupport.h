#pragma once
// What the tests on the virtual display share: a connection of their own, the keymap switched
// for one test and put back afterwards, and waiting on a condition while the user-interface
// thread keeps serving queued calls.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/x11/X11Connection.h"
#include "tests/support/Process.h"

namespace tv::test {

// Serves the event loop until the condition holds or timeoutMs pass; the condition's last value.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

inline void serveFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

// Switches the display's layout with setxkbmap; the US layout returns when the guard goes.
class LayoutGuard {
public:
    explicit LayoutGuard(const std::string& layout) { ok_ = set(layout); }
    ~LayoutGuard() { set("us"); }
    bool ok() const { return ok_; }
    static bool set(const std::string& layout) {
        return runProcess("/usr/bin/setxkbmap", {"-layout", layout}).exitCode == 0;
    }

private:
    bool ok_ = false;
};

// A key is logically down on the core keyboard.
inline bool anyKeyDown(Display* display) {
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (char byte : keys) {
        if (byte) return true;
    }
    return false;
}

// The display's whole core keyboard mapping, to compare before and after.
inline std::vector<KeySym> coreKeymap(Display* display) {
    int minKeycode = 0, maxKeycode = 0, perKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    KeySym* keysyms = XGetKeyboardMapping(display, static_cast<KeyCode>(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    std::vector<KeySym> all(keysyms, keysyms + (maxKeycode - minKeycode + 1) * perKeycode);
    XFree(keysyms);
    return all;
}

} // namespace tv::test
