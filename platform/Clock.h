#pragma once
// Time as the program reads it. Injectable, so that tests never wait: a fake clock moves only
// when told, and its sleeps return at once.
#include <chrono>
#include <cstdint>

namespace tv {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some start, 32 bits, wrapping: compare two ticks only by their unsigned
    // difference (uint32_t(b - a)).
    virtual uint32_t tickCount() = 0;
    virtual std::chrono::system_clock::time_point now() = 0;
    virtual void sleepMs(uint32_t milliseconds) = 0;
};

} // namespace tv
