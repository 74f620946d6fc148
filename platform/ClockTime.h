#pragma once
// The clock's time as Qt's date and time, for dates shown or typed.
#include <QDateTime>
#include <chrono>

#include "platform/Clock.h"

namespace tv {

inline QDateTime ClockDateTime(Clock& clock) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(sinceEpoch.count());
}

} // namespace tv
