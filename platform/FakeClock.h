#pragma once
// A clock for tests: its time moves only through advance() or a sleep, and sleeps return at once.
// Safe to use from several threads.
#include <mutex>

#include "platform/Clock.h"

namespace tv {

class FakeClock : public Clock {
public:
    // Starts at tick startTick and at 2024-01-02 03:04:05 UTC unless told otherwise.
    explicit FakeClock(uint32_t startTick = 0);

    uint32_t tickCount() override;
    std::chrono::system_clock::time_point now() override;
    void sleepMs(uint32_t milliseconds) override;   // advances by milliseconds, returns at once
    bool waitMs(uint32_t milliseconds, std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                const std::function<bool()>& stop) override;

    // Moves the tick count (wrapping) and the wall time together.
    void advance(uint32_t milliseconds);
    void setTickCount(uint32_t tick);   // the tick only, e.g. just before the wrap
    void setNow(std::chrono::system_clock::time_point now);
    // Milliseconds that sleeps and waits have let pass so far.
    uint64_t sleptMs();

private:
    std::mutex mutex_;
    uint32_t tick_;
    std::chrono::system_clock::time_point now_;
    uint64_t slept_ = 0;
};

} // namespace tv
