#include "engine/TypingDriver.h"

#include <algorithm>

#include "platform/Clipboard.h"
#include "platform/RoadTimes.h"
#include "store/core/Stream.h"
#include "store/ui/ClipboardText.h"

namespace tv {

TypingDriver::TypingDriver(TypingHost& host, HookLibrary& hooks, Clock& clock, QObject* parent)
    : QObject(parent), host_(host), hooks_(hooks), clock_(clock) {
    timer_.setSingleShot(true);
    timer_.setInterval(1);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TypingDriver::~TypingDriver() { Shutdown(); }

void TypingDriver::SetManualTimer(bool manual) {
    manualTimer_ = manual;
    if (manual) timer_.stop();
}

void TypingDriver::enableTimer() {
    timerEnabled_ = true;
    if (!manualTimer_) timer_.start();
}

void TypingDriver::disableTimer() {
    timerEnabled_ = false;
    timer_.stop();
}

void TypingDriver::StartTyping() {
    roadTime("driver.start");
    hooks_.AbortJammedKeys();
    roadTime("driver.jammed");
    phase_ = kStart;
    enableTimer();
    Timer1Timer();
}

void TypingDriver::Timer1Timer() {
    if (!timerEnabled_) return;
    disableTimer();
    reapThreads();
    switch (phase_) {
    case kStart:
        TransferText();
        phase_ = kInserting;
        if (host_.ApplicationMinimized()) {
            host_.ReturnToTarget();
        } else if (host_.HookState() == FSM_OWNWINDOW) {
            host_.SetHookState(FSM_WATCHING);
        }
        roadTime("driver.returned");
        typingStart_ = clock_.tickCount();
        enableTimer();
        break;
    case kInserting: insertingStep(); break;
    case kFinishing:
    case kAborted: finishingStep(); break;
    default: phase_ = kIdle; break;   // the timer stays off
    }
}

void TypingDriver::insertingStep() {
    const uint8_t state = host_.HookState();
    if (hooks_.WaitingForInsertDone() != 0) {
        if (elapsedTicks(typingStart_, clock_.tickCount()) > kPlaybackRestartMs) hooks_.StartPlayback();
    } else if (!InjectionPending() && state != FSM_TYPING && state != FSM_TYPING2) {
        phase_ = kFinishing;
    }
    enableTimer();
}

void TypingDriver::finishingStep() {
    const uint8_t state = host_.HookState();
    if ((phase_ == kAborted || state == FSM_ABOUTTOINSERT) && state != FSM_OWNWINDOW) host_.SetHookState(FSM_WATCHING);
    if (state == FSM_TYPING || state == FSM_TYPING2) {
        phase_ = kInserting;
        enableTimer();
        return;
    }
    host_.TransferDone();
    roadTime("driver.done");
    if (host_.TypingSettings().option(opt::BeepAfterInsert)) host_.Beep();
    phase_ = kIdle;
    enableTimer();
}

void TypingDriver::TransferText() {
    if (!host_.ApplicationMinimized()) hooks_.ClearJammedKeys();
    if (std::optional<std::string> failure = host_.RunTransferScript()) host_.SetTextToType(*failure);
    const std::string text = host_.TextToType();
    roadTime("driver.transfer");
    if (text.empty() && host_.FrameIsEmpty()) {
        emptyTransfer();
        return;
    }
    AssembledTransfer assembled = host_.AssembleTransfer(text);
    roadTime("driver.assembled");
    if (assembled.clipboardText) {
        StreamToPasteClipboard(MemoryStream(*assembled.clipboardText), currentClipboard());
        clipboardBytes_ += assembled.clipboardBytes;
    }
    if (assembled.lastTypedText) lastTypedText_ = *assembled.lastTypedText;
    if (assembled.typesNothing) {
        emptyTransfer();
        return;
    }
    host_.ClearLeadChar();
    // Taken before the switch, which forgets the target.
    const WindowId target = host_.ApplicationActive() ? host_.TargetFocus() : 0;
    host_.SwitchToTarget(FSM_ABOUTTOINSERT);
    roadTime("driver.switched");
    threads_.push_back(std::make_unique<TInjectText>(hooks_, event_, target, std::move(assembled.keyCodeText)));
}

void TypingDriver::emptyTransfer() {
    if (host_.TypingSettings().option(opt::BeepOnEmptyText)) host_.Beep();
    host_.SwitchToTarget(FSM_WATCHING);
}

void TypingDriver::AbortTransfer() {
    hooks_.AbortDisplayText(1);
    for (const auto& thread : threads_) thread->Cancel();
    if (phase_ == kIdle) return;
    phase_ = kAborted;
    enableTimer();
    Timer1Timer();
}

bool TypingDriver::InjectionPending() const {
    return std::any_of(threads_.begin(), threads_.end(), [](const auto& thread) { return !thread->Finished(); });
}

void TypingDriver::reapThreads() {
    std::erase_if(threads_, [](const auto& thread) { return thread->Finished(); });
}

void TypingDriver::Shutdown() {
    disableTimer();
    if (shutDown_) return;
    shutDown_ = true;
    hooks_.AbortDisplayText(1);
    for (const auto& thread : threads_) thread->Cancel();
    threads_.clear();   // each joins
}

} // namespace tv
