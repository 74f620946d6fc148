/*
 * Wraps the standard clocks. tickCount is steady-clock milliseconds cut to 32 bits, wrapping about
 * every 49.7 days, and now is wall time.
 */
#include "platform/SystemClock.h"

#include <thread>

namespace tv {

uint32_t SystemClock::tickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // Truncation is the wrap that callers expect.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

std::chrono::system_clock::time_point SystemClock::now() { return std::chrono::system_clock::now(); }

void SystemClock::sleepMs(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace tv
