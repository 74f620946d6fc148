// The time a user waits for a 200-character expansion: the built tv10, started with its own
// settings file (UseClipboard=0, Pause=0), typing into an xterm that runs cat into a file; from
// the trigger key's XTest press to the last byte in the file, 20 trials. In the same run and
// the same xterm, `xdotool type --delay 0` of the same 200 characters, timed from its start to
// the last byte. Prints both medians and their ratio; the target is a ratio of 0.3 or less.
// Then the clipboard road (the defaults) into a GTK 3 text view, zenity --text-info --editable:
// a 2,000-character text, from the trigger's press to the trigger typed again after the paste,
// which the player sends once the view's fetch of the text has been answered; the view's whole
// text is checked at the end.
// Run on a display of its own: tests/run-under-xvfb.sh build/bench/expansion_latency
#include <QCoreApplication>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/TextTargets.h"
#include "tests/app/Tv10Program.h"
#include "tests/platform/UserKeyboard.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTrials = 20;

std::string expansion() {
    const std::string sentence = "The Quick brown fox, 42 times: jumps over the lazy dog! ";
    std::string text;
    while (text.size() < 200) text += sentence;
    text.resize(200);
    return text;
}

off_t sizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Spins on the file's size: the time at which it reached `size`, or none within 10 s.
bool waitForSize(const std::string& path, off_t size, Clock::time_point& reached) {
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until) {
        if (sizeOf(path) >= size) {
            reached = Clock::now();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// ---- The clipboard road into the GTK text view

// Every key press the server processes, whoever sends it, as XInput 2 raw events.
class KeyPresses {
public:
    KeyPresses() : display_(XOpenDisplay(nullptr)) {
        int event = 0, error = 0, major = 2, minor = 2;
        XQueryExtension(display_, "XInputExtension", &opcode_, &event, &error);
        XIQueryVersion(display_, &major, &minor);
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawKeyPress);
        XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
        XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
        XSync(display_, False);
    }
    ~KeyPresses() { XCloseDisplay(display_); }
    KeyCode keycode(KeySym keysym) { return XKeysymToKeycode(display_, keysym); }
    void forget() {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }
    // The time a press of `last` came after one of `after`, or none within 10 s.
    bool waitForPressAfter(KeyCode after, KeyCode last, Clock::time_point& at) {
        const auto until = Clock::now() + std::chrono::seconds(10);
        bool seen = false;
        while (Clock::now() < until) {
            if (!XPending(display_)) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != GenericEvent || event.xcookie.extension != opcode_ || !XGetEventData(display_, &event.xcookie)) continue;
            const int keycode = static_cast<const XIRawEvent*>(event.xcookie.data)->detail;
            XFreeEventData(display_, &event.xcookie);
            if (keycode == after) seen = true;
            if (seen && keycode == last) {
                at = Clock::now();
                return true;
            }
        }
        return false;
    }

private:
    Display* display_;
    int opcode_ = 0;
};

std::string longExpansion() {
    const std::string sentence = "A pasted line of the clipboard road, 2,000 characters long. ";
    std::string text;
    while (text.size() < 2000) text += sentence;
    text.resize(2000);
    return text;
}

// Returns 0, or 1 when the view did not get the texts whole.
int clipboardIntoGtk(tv::test::UserKeyboard& user) {
    using namespace tv::test;
    constexpr int kPastes = 10;
    ZenityTarget view(ZenityTarget::Box::Text);
    if (!view.up()) {
        std::fprintf(stderr, "no zenity text view\n");
        return 1;
    }
    Tv10Program tv10;
    const std::string failure = tv10.start({{"qz", longExpansion()}}, "");
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    view.focus();
    view.mark();
    KeyPresses presses;
    const KeyCode insert = presses.keycode(XK_Insert), space = presses.keycode(XK_space);
    std::vector<double> samples;
    for (int paste = 0; paste < kPastes; ++paste) {
        user.type("qz", 5);
        UserKeyboard::sleep(100);
        presses.forget();
        const auto pressed = Clock::now();
        user.type(" ", 0);
        Clock::time_point typed;
        if (!presses.waitForPressAfter(insert, space, typed)) {
            std::fprintf(stderr, "paste %d: the trigger did not follow the paste\n", paste);
            return 1;
        }
        samples.push_back(ms(typed - pressed));
        UserKeyboard::sleep(300);
    }
    std::string expected;
    for (int paste = 0; paste < kPastes; ++paste) expected += longExpansion() + " ";
    const bool whole = waitUntil([&] { return view.received() == expected; }, 10000, 500);
    std::printf("2,000 characters pasted into zenity's GTK text view, median of %d\n", kPastes);
    std::printf("  tv10 (trigger press to the trigger after the pasted text): %8.1f ms%s\n", median(samples),
                whole ? "" : "  (the view's text differs!)");
    return whole ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace tv::test;
    XtermTarget xterm;
    UserKeyboard user;
    if (!xterm.up() || !user.ok()) {
        std::fprintf(stderr, "no xterm or no keyboard on the display\n");
        return 1;
    }
    Tv10Program tv10;
    const std::string failure = tv10.start({{"qz", expansion()}}, "UseClipboard=0\r\nPause=0\r\n");
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    xterm.focus();   // tv10's first show took the focus

    // Per trial the file gets the keyword, the erases that take it off again, the expansion and
    // the trigger Space typed after it.
    const off_t perTrial = 2 + 2 + static_cast<off_t>(expansion().size()) + 1;
    std::vector<double> tv10Ms, xdotoolMs;
    for (int trial = 0; trial < kTrials; ++trial) {
        const off_t before = sizeOf(xterm.file());
        user.type("qz", 5);
        Clock::time_point typed;
        if (!waitForSize(xterm.file(), before + 2, typed)) {
            std::fprintf(stderr, "trial %d: the keyword did not arrive\n", trial);
            return 1;
        }
        UserKeyboard::sleep(50);
        const auto pressed = Clock::now();
        user.type(" ", 0);
        Clock::time_point last;
        if (!waitForSize(xterm.file(), before + perTrial, last)) {
            std::fprintf(stderr, "trial %d: the expansion did not arrive\n", trial);
            return 1;
        }
        tv10Ms.push_back(ms(last - pressed));
        UserKeyboard::sleep(100);
    }
    for (int trial = 0; trial < kTrials; ++trial) {
        const off_t before = sizeOf(xterm.file());
        const auto started = Clock::now();
        runProcess("/usr/bin/xdotool", {"type", "--delay", "0", expansion()});
        Clock::time_point last;
        if (!waitForSize(xterm.file(), before + static_cast<off_t>(expansion().size()), last)) {
            std::fprintf(stderr, "xdotool trial %d: the text did not arrive\n", trial);
            return 1;
        }
        xdotoolMs.push_back(ms(last - started));
        UserKeyboard::sleep(100);
    }
    const double ours = median(tv10Ms), theirs = median(xdotoolMs);
    std::printf("200 characters into xterm, median of %d trials\n", kTrials);
    std::printf("  tv10 (trigger press to last byte):   %8.1f ms\n", ours);
    std::printf("  xdotool type --delay 0:              %8.1f ms\n", theirs);
    std::printf("  ratio tv10 / xdotool:                %8.2f (target 0.30 or less)\n", ours / theirs);
    tv10.stop();
    return clipboardIntoGtk(user);
}
