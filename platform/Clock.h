#pragma once
// Time as the program reads it. Injectable, so that tests never wait: a fake clock moves only
// when told, and its sleeps return at once.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace tv {

// Milliseconds from one tick count to a later one, correct across the 32-bit wrap.
inline uint32_t elapsedTicks(uint32_t earlier, uint32_t later) { return later - earlier; }

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some start, 32 bits, wrapping: compare two ticks only by their unsigned
    // difference (elapsedTicks).
    virtual uint32_t tickCount() = 0;
    virtual std::chrono::system_clock::time_point now() = 0;
    virtual void sleepMs(uint32_t milliseconds) = 0;

    // A sleep that another thread can end early: waits up to milliseconds, returning false as
    // soon as stop() holds. Whoever changes what stop() reads does so under lock's mutex and then
    // notifies wake. A fake clock lets the time pass at once instead.
    virtual bool waitMs(uint32_t milliseconds, std::condition_variable& wake,
                        std::unique_lock<std::mutex>& lock, const std::function<bool()>& stop) {
        return !wake.wait_for(lock, std::chrono::milliseconds(milliseconds), stop);
    }
};

} // namespace tv
