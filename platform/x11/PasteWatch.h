#pragma once
// A paste through the clipboard reaches the target only once this program has answered the
// target's request for the selection, which the user-interface thread does. Keys typed after
// the paste key before that would land ahead of the pasted text, so the player waits for the
// answer. This filter sees the requests on the program's own connection and counts those that
// have been answered.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tv {

class PasteWatch : public QAbstractNativeEventFilter {
public:
    // Installs itself on the running application (nothing without one); on its thread.
    PasteWatch();
    ~PasteWatch() override;
    PasteWatch(const PasteWatch&) = delete;
    PasteWatch& operator=(const PasteWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Any thread: the requests answered so far, and a wait until more than `seen` are.
    uint64_t answered();
    bool waitBeyond(uint64_t seen, std::chrono::milliseconds limit);

private:
    void noteAnswered();

    QObject context_;
    bool installed_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t answered_ = 0;
};

} // namespace tv
