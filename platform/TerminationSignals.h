#pragma once
// SIGTERM and SIGHUP, turned into a Qt signal on the user-interface thread: the handler only
// writes the signal's number into a pipe, and a socket notifier reads it in the event loop. One
// instance a process.
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace tv {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;   // the default handlers come back

signals:
    void received(int signalNumber);

private:
    void readPipe();

    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace tv
