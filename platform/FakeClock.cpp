#include "platform/FakeClock.h"

namespace tv {

FakeClock::FakeClock(uint32_t startTick)
    : tick_(startTick),
      now_(std::chrono::sys_days{std::chrono::year{2024} / 1 / 2} + std::chrono::hours{3} +
           std::chrono::minutes{4} + std::chrono::seconds{5}) {}

uint32_t FakeClock::tickCount() {
    std::lock_guard lock(mutex_);
    return tick_;
}

std::chrono::system_clock::time_point FakeClock::now() {
    std::lock_guard lock(mutex_);
    return now_;
}

void FakeClock::sleepMs(uint32_t milliseconds) {
    std::lock_guard lock(mutex_);
    tick_ += milliseconds;
    now_ += std::chrono::milliseconds(milliseconds);
    slept_ += milliseconds;
}

bool FakeClock::waitMs(uint32_t milliseconds, std::condition_variable&, std::unique_lock<std::mutex>&,
                       const std::function<bool()>& stop) {
    if (stop()) return false;
    sleepMs(milliseconds);
    return true;
}

void FakeClock::advance(uint32_t milliseconds) {
    std::lock_guard lock(mutex_);
    tick_ += milliseconds;
    now_ += std::chrono::milliseconds(milliseconds);
}

void FakeClock::setTickCount(uint32_t tick) {
    std::lock_guard lock(mutex_);
    tick_ = tick;
}

void FakeClock::setNow(std::chrono::system_clock::time_point now) {
    std::lock_guard lock(mutex_);
    now_ = now;
}

uint64_t FakeClock::sleptMs() {
    std::lock_guard lock(mutex_);
    return slept_;
}

} // namespace tv
