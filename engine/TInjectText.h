#pragma once
// The injection thread of one transfer: it holds its own copies of the key-code text and the
// target, waits its turn at the typing event (at most a second) and hands the text to the
// keyboard layer. The only code of the program that runs outside the user-interface thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/TypingEvent.h"
#include "platform/HookLibrary.h"

namespace tv {

class TInjectText {
public:
    static constexpr std::chrono::milliseconds kEventLimit{1000};

    // Takes its place at the event and starts at once. The keyboard layer and the event must
    // outlive the thread (the destructor joins it).
    TInjectText(HookLibrary& hooks, TypingEvent& event, WindowId target, std::string keyCodeText);
    ~TInjectText();
    TInjectText(const TInjectText&) = delete;
    TInjectText& operator=(const TInjectText&) = delete;

    // Execute has returned: the text is with the keyboard layer.
    bool Finished() const { return finished_; }
    // The transfer was aborted: a text not yet handed over is dropped.
    void Cancel() { cancelled_ = true; }
    void Join();

private:
    void Execute();

    HookLibrary& hooks_;
    TypingEvent& event_;
    const WindowId target_;
    const std::string text_;
    const uint64_t place_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace tv
