#pragma once
// The key events the keyboard layer sends itself, so that watching them come back it can tell
// them from the user's. Each event is written down before it goes out; the recording path takes
// it when it sees it, and a press that one of our grabs holds is taken by the grab path too.
// Anything not found here is the user's. Entries older than two seconds are forgotten.
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

namespace tv {

class OwnKeyEvents {
public:
    using Clock = std::chrono::steady_clock;

    // grabbable: a grab of ours may take the press (false while the claimable keys' grabs are off).
    // connection: the one it goes out on, whose events the server takes in the order sent.
    void sent(uint8_t keycode, bool press, bool grabbable, const void* connection);
    // The recording path saw the event: true when it is ours. grabFollows: the press also
    // activates one of our grabs, whose event the grab path will take. The records come in the
    // server's order, so an event sent before it on the same connection whose record has not
    // come never made one (the server dropped it): it is not waited for any more, lest a key
    // the user types later be taken for it.
    bool takeRecorded(uint8_t keycode, bool press, bool grabFollows);
    // A grab of ours holds a press: true when it is ours.
    bool takeGrabbed(uint8_t keycode);
    // Such an event was sent before the given time and its record has not come yet.
    bool awaitsRecord(uint8_t keycode, bool press, Clock::time_point sentBefore);
    bool empty();

private:
    struct Entry {
        uint8_t keycode;
        bool press;
        bool recorded;
        bool grabbed;   // nothing more to come from the grab path
        Clock::time_point sentAt;
        const void* connection;
    };
    void forgetDone(Clock::time_point now);

    std::mutex mutex_;
    std::deque<Entry> entries_;
};

} // namespace tv
