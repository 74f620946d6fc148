#pragma once
// A person at the keyboard, for the tests on the virtual display: keys sent through XTest on a
// connection of its own, as the display's own keyboard device rather than the XTEST one that
// programs type through, so they arrive as a real keyboard's keys do.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace tv::test {

class UserKeyboard {
public:
    UserKeyboard() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
        for (int i = 0; i < count; ++i) {
            if (devices[i].use == XISlaveKeyboard && !std::strstr(devices[i].name, "XTEST")) id_ = devices[i].deviceid;
        }
        XIFreeDeviceInfo(devices);
        if (id_ >= 0) device_ = XOpenDevice(display_, static_cast<XID>(id_));
    }
    ~UserKeyboard() {
        if (device_) XCloseDevice(display_, device_);
        if (display_) XCloseDisplay(display_);
    }
    UserKeyboard(const UserKeyboard&) = delete;
    UserKeyboard& operator=(const UserKeyboard&) = delete;

    bool ok() const { return device_ != nullptr; }
    int deviceId() const { return id_; }

    // Each character pressed and let go at once, then gapMs before the next; the character
    // `held` stays down for heldMs before it is let go.
    void type(const std::string& text, int gapMs, char held = 0, int heldMs = 0) {
        for (char c : text) {
            press(c);
            if (c == held) sleep(heldMs);
            release(c);
            sleep(gapMs);
        }
    }

    void press(char c) {
        const auto [keycode, shift] = keyOf(c);
        if (shift) key(shiftKeycode(), true);
        key(keycode, true);
    }
    void release(char c) {
        const auto [keycode, shift] = keyOf(c);
        key(keycode, false);
        if (shift) key(shiftKeycode(), false);
    }

    static void sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    struct Key {
        KeyCode keycode;
        bool shift;
    };
    Key keyOf(char c) const {
        const KeySym keysym = c == '\n' ? XK_Return : static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode keycode = XKeysymToKeycode(display_, keysym);
        return {keycode, XkbKeycodeToKeysym(display_, keycode, 0, 0) != keysym};
    }
    KeyCode shiftKeycode() const { return XKeysymToKeycode(display_, XK_Shift_L); }
    void key(KeyCode keycode, bool down) {
        XTestFakeDeviceKeyEvent(display_, device_, keycode, down, nullptr, 0, CurrentTime);
        XSync(display_, False);
    }

    Display* display_;
    int id_ = -1;
    XDevice* device_ = nullptr;
};

} // namespace tv::test
