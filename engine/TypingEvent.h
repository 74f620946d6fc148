#pragma once
// The event "TVTDEVT" that keeps two injection threads from handing texts to the keyboard layer
// at once: auto-reset, created signalled, at most one signal. A thread waits a limited time for
// it; when the time is up it goes on all the same (a hung text must not block typing for good),
// and its later Set can never add a second signal, as a semaphore's release would.
//
// Waiters are served in the order their transfers were started (Enrol on the user-interface
// thread), so two quick transfers reach the keyboard layer in the order they were asked for,
// whichever thread the system runs first.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace tv {

class TypingEvent {
public:
    static constexpr const char* kName = "TVTDEVT";

    TypingEvent() = default;
    TypingEvent(const TypingEvent&) = delete;
    TypingEvent& operator=(const TypingEvent&) = delete;

    // A place in the line, taken when a transfer starts.
    uint64_t Enrol();
    // Waits until the event is signalled and every earlier place has had its turn, then takes
    // the signal (true); false when the limit passed first (the place is given up all the same).
    bool Wait(uint64_t place, std::chrono::milliseconds limit);
    void Set();
    bool Signalled() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = true;
    uint64_t nextPlace_ = 0;
    std::set<uint64_t> waiting_;   // enrolled places that have not had their turn
};

} // namespace tv
