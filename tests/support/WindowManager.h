#pragma once
// A window manager (openbox) on the test's display for as long as the object lives, so that the
// same test runs with one and without one. The focus and stacking rules of X differ between the
// two: a mapped window gets the focus only from a manager or from the program itself.
#include <QProcess>
#include <QThread>

#include <string>

#include "tests/support/Process.h"

namespace tv::test {

enum class WindowManagerKind { None, Openbox };
// For files that also include X11's headers, where None is a macro.
inline constexpr WindowManagerKind kNoWindowManager = WindowManagerKind::None;

inline const char* windowManagerName(WindowManagerKind kind) {
    return kind == WindowManagerKind::Openbox ? "openbox" : "no window manager";
}

// True while a manager that follows the desktop conventions owns the display's root window: the
// root names its check window, and that window is still there (a manager that is gone leaves the
// root's property behind while other clients keep the server from resetting).
inline bool windowManagerRunning() {
    const ProcessResult root = runProcess("/usr/bin/xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, {.timeoutMs = 5000});
    const size_t id = root.out.find("window id # ");
    if (root.exitCode != 0 || id == std::string::npos) return false;
    const std::string window = root.out.substr(id + 12, root.out.find_first_of(" \n", id + 12) - (id + 12));
    return runProcess("/usr/bin/xprop", {"-id", window, "_NET_SUPPORTING_WM_CHECK"}, {.timeoutMs = 5000}).exitCode == 0;
}

class WindowManager {
public:
    explicit WindowManager(WindowManagerKind kind = WindowManagerKind::Openbox) {
        if (kind == WindowManagerKind::None) return;
        process_.start("/usr/bin/openbox", {"--sm-disable"});
        if (!process_.waitForStarted(5000)) return;
        for (int waited = 0; waited < 10000 && !windowManagerRunning(); waited += 50) QThread::msleep(50);
        running_ = windowManagerRunning();
    }
    ~WindowManager() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
        // The root keeps the check property until the manager is gone; later tests must not
        // see a stale one.
        for (int waited = 0; waited < 5000 && windowManagerRunning(); waited += 50) QThread::msleep(50);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // A manager was asked for and has taken the display.
    bool running() const { return running_; }

private:
    QProcess process_;
    bool running_ = false;
};

} // namespace tv::test
