#pragma once
// The machine's own time.
#include "platform/Clock.h"

namespace tv {

class SystemClock : public Clock {
public:
    uint32_t tickCount() override;
    std::chrono::system_clock::time_point now() override;
    void sleepMs(uint32_t milliseconds) override;
};

} // namespace tv
