#include "platform/x11/X11ErrorTrap.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace tv {
namespace {

std::mutex& trapMutex() {
    static std::mutex m;
    return m;
}

std::map<Display*, std::vector<X11ErrorTrap::Error>>& traps() {
    static std::map<Display*, std::vector<X11ErrorTrap::Error>> watched;
    return watched;
}

int recordError(Display* display, XErrorEvent* event) {
    {
        std::lock_guard lock(trapMutex());
        auto it = traps().find(display);
        if (it != traps().end()) {
            it->second.push_back({event->serial, event->error_code});
            return 0;
        }
    }
    std::fprintf(stderr, "X11: error %d on request %d.%d (serial %lu) ignored\n", event->error_code,
                 event->request_code, event->minor_code, event->serial);
    return 0;
}

} // namespace

void X11ErrorTrap::install() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetErrorHandler(recordError);
    });
}

// Only the requests made while the trap is set count, so it needs no round trip to start.
X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display), firstSerial_(NextRequest(display)) {
    install();
    std::lock_guard lock(trapMutex());
    traps()[display_].clear();
}

X11ErrorTrap::~X11ErrorTrap() {
    awaitAnswers();
    forget(display_);
}

// A request that has a reply has had its error, if any, by the time the reply came.
void X11ErrorTrap::awaitAnswers() {
    if (LastKnownRequestProcessed(display_) + 1 < NextRequest(display_)) XSync(display_, False);
}

std::vector<X11ErrorTrap::Error> X11ErrorTrap::errors() {
    awaitAnswers();
    std::lock_guard lock(trapMutex());
    std::vector<Error> ours;
    for (const Error& error : traps()[display_]) {
        if (error.serial >= firstSerial_) ours.push_back(error);
    }
    return ours;
}

void X11ErrorTrap::forget(Display* display) {
    std::lock_guard lock(trapMutex());
    traps().erase(display);
}

} // namespace tv
