#pragma once
// The typing driver: one transfer at a time through its phases, driven by Timer1, a 1 ms
// single-shot precise timer. Type It (or the input session's end) starts a transfer; phase 1
// assembles the text and hands it to an injection thread, phase 3 follows the keyboard layer
// until the text is typed, phase 4 (or 6 after an abort from the tray) ends it, 5 is idle.
//
// Phase 3 also waits for the injection thread to have handed its text over, so that a transfer
// never ends before its text reached the keyboard layer; it has no time limit of its own: the
// keyboard layer finishes or is aborted (the tray's Open), and no thread outlives Shutdown.
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TInjectText.h"
#include "engine/TypingEvent.h"
#include "engine/TypingHost.h"
#include "platform/Clock.h"
#include "platform/HookLibrary.h"

namespace tv {

class TypingDriver : public QObject {
    Q_OBJECT
public:
    enum Phase : uint8_t { kCreating = 0, kStart = 1, kInserting = 3, kFinishing = 4, kIdle = 5, kAborted = 6 };
    static constexpr uint32_t kPlaybackRestartMs = 1000;

    // Host, keyboard layer and clock must outlive the driver.
    TypingDriver(TypingHost& host, HookLibrary& hooks, Clock& clock, QObject* parent = nullptr);
    ~TypingDriver() override;

    uint8_t TypingPhase() const { return phase_; }
    void SetTypingPhase(uint8_t phase) { phase_ = phase; }

    void StartTyping();
    void Timer1Timer();
    void TransferText();
    // The tray's Open: the text being typed is stopped and a running transfer ends in one step.
    void AbortTransfer();
    // Stops the text being typed and joins every injection thread: before the keyboard layer goes.
    void Shutdown();

    bool Timer1Enabled() const { return timerEnabled_; }
    // The timer is not started: a test steps Timer1Timer itself.
    void SetManualTimer(bool manual);
    // An injection thread has not yet handed its text over.
    bool InjectionPending() const;

    // The last text transferred (the leading character, the box's text, a zero); Restore Last.
    const std::string& LastTypedText() const { return lastTypedText_; }
    // Characters transferred through the clipboard in this run.
    int ClipboardBytes() const { return clipboardBytes_; }
    void ResetClipboardBytes() { clipboardBytes_ = 0; }

private:
    void enableTimer();
    void disableTimer();
    void reapThreads();
    void insertingStep();
    void finishingStep();
    void emptyTransfer();

    TypingHost& host_;
    HookLibrary& hooks_;
    Clock& clock_;
    QTimer timer_;
    bool timerEnabled_ = false;
    bool manualTimer_ = false;
    bool shutDown_ = false;
    uint8_t phase_ = kCreating;
    uint32_t typingStart_ = 0;
    TypingEvent event_;   // "TVTDEVT"
    std::vector<std::unique_ptr<TInjectText>> threads_;
    std::string lastTypedText_;
    int clipboardBytes_ = 0;
};

} // namespace tv
