/*
 * Creates the pipe once per process and installs a handler for SIGTERM and SIGHUP that only writes
 * to it. The read end is drained in the event loop, emitting received once per byte.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "store/core/Exceptions.h"

namespace tv {
namespace {

// Shared by every instance. It stays -1 until the first construction creates the pipe, which later
// instances reuse.
int pipeEnds[2] = {-1, -1};

void onSignal(int signalNumber) {
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // write may change errno, which the interrupted code may be reading, so the handler restores
    // it.
    const int saved = errno;
    // The pipe is non-blocking, so when the pipe is full the byte is dropped and the handler does
    // not block.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = saved;
}

void setHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw Exception("Unable to watch for termination signals");
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    setHandler(SIGTERM, onSignal);
    setHandler(SIGHUP, onSignal);
}

TerminationSignals::~TerminationSignals() {
    setHandler(SIGTERM, SIG_DFL);
    setHandler(SIGHUP, SIG_DFL);
}

void TerminationSignals::readPipe() {
    // Reading stops at the first read that does not return one byte, which on this non-blocking
    // end happens once the pipe is empty.
    unsigned char number = 0;
    while (::read(pipeEnds[0], &number, 1) == 1) emit received(number);
}

} // namespace tv
