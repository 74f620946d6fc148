#include "platform/x11/OwnKeyEvents.h"

#include <algorithm>

namespace tv {
namespace {

constexpr auto kForgetAfter = std::chrono::seconds(2);

} // namespace

void OwnKeyEvents::sent(uint8_t keycode, bool press, bool grabbable, const void* connection) {
    std::lock_guard lock(mutex_);
    entries_.push_back({keycode, press, false, !press || !grabbable, Clock::now(), connection});
}

bool OwnKeyEvents::takeRecorded(uint8_t keycode, bool press, bool grabFollows) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    forgetDone(now);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->recorded || it->keycode != keycode || it->press != press) continue;
        it->recorded = true;
        if (!grabFollows) it->grabbed = true;
        for (auto earlier = entries_.begin(); earlier != it; ++earlier) {
            if (earlier->connection == it->connection) earlier->recorded = true;
        }
        forgetDone(now);
        return true;
    }
    return false;
}

bool OwnKeyEvents::takeGrabbed(uint8_t keycode) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    for (Entry& entry : entries_) {
        if (entry.grabbed || entry.keycode != keycode || !entry.press) continue;
        entry.grabbed = true;
        forgetDone(now);
        return true;
    }
    return false;
}

bool OwnKeyEvents::awaitsRecord(uint8_t keycode, bool press, Clock::time_point sentBefore) {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.recorded && e.keycode == keycode && e.press == press && e.sentAt < sentBefore;
    });
}

bool OwnKeyEvents::empty() {
    std::lock_guard lock(mutex_);
    forgetDone(Clock::now());
    return entries_.empty();
}

void OwnKeyEvents::forgetDone(Clock::time_point now) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return (e.recorded && e.grabbed) || now - e.sentAt > kForgetAfter; }),
                   entries_.end());
}

} // namespace tv
