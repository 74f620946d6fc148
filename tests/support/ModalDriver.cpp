/*
 * Lets a test act on a real modal window from inside that window's event loop. Each call starts a
 * QTimer, parented to qApp, that polls every kPollMs for the active modal widget, and the timer
 * deletes itself and its own QElapsedTimer once it is done. whenModalShows runs the action when
 * the title matches; otherwise it fails the test and hands over to closeModalsFor, which keeps
 * closing modals until its time is up.
 */
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

constexpr int kPollMs = 5;

// After a timeout: close whatever modal window comes for a while, so nested loops end too.
void closeModalsFor(int ms) {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    // Every modal that comes during the period is closed, not just the first, so one opened by a
    // nested exec also ends; with ms at 5000 that is about a thousand ticks.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, ms] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(0); else w->close();
        }
        if (clock->elapsed() > ms) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(kPollMs);
}

} // namespace

void whenModalShows(const QString& title, std::function<void(QWidget*)> action, int timeoutMs) {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, title, action = std::move(action), timeoutMs] {
        QWidget* w = QApplication::activeModalWidget();
        const bool shown = w && w->isVisible() && w->windowTitle() == title;
        // Within the timeout a matching window is only activated, and the action waits for a later
        // tick; past the timeout, a window that is shown but still inactive gets the action
        // anyway.
        if (shown && !w->isActiveWindow() && clock->elapsed() <= timeoutMs) {
            // Offscreen windows are not always activated on show; the focus settles on activation.
            w->activateWindow();
            return;
        }
        if (!shown && clock->elapsed() <= timeoutMs) return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (shown) {
            action(w);
            return;
        }
        ADD_FAILURE() << "no modal window \"" << title.toStdString() << "\" showed within " << timeoutMs << " ms"
                      << (w ? " (showing: \"" + w->windowTitle().toStdString() + "\")" : std::string());
        closeModalsFor(timeoutMs);
    });
    timer->start(kPollMs);
}

void closeWindow(QWidget* window) {
    if (auto* d = qobject_cast<QDialog*>(window)) d->reject(); else window->close();
}

} // namespace tv::test
