/*
 * Auto-reset event whose waiters pass in place order: Enrol hands out rising places, Wait takes
 * the signal only for the lowest place still waiting, and Set restores the one signal.
 */
#include "engine/TypingEvent.h"

namespace tv {

uint64_t TypingEvent::Enrol() {
    std::lock_guard lock(mutex_);
    const uint64_t place = nextPlace_++;
    waiting_.insert(place);
    return place;
}

bool TypingEvent::Wait(uint64_t place, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    const bool taken = changed_.wait_for(lock, limit, [&] {
        return signalled_ && (waiting_.empty() || *waiting_.begin() >= place);
    });
    if (taken) signalled_ = false;
    waiting_.erase(place);
    // Wakes the others even after a timeout, because removing this place can make a later one the
    // lowest.
    changed_.notify_all();
    return taken;
}

void TypingEvent::Set() {
    std::lock_guard lock(mutex_);
    signalled_ = true;
    changed_.notify_all();
}

bool TypingEvent::Signalled() const {
    std::lock_guard lock(mutex_);
    return signalled_;
}

} // namespace tv
