#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "engine/TypingEvent.h"

namespace tv::test {
namespace {

using std::chrono::milliseconds;

TEST(TypingEvent, StartsSignalledAndHoldsAtMostOneSignal) {
    TypingEvent event;
    const uint64_t first = event.Enrol();
    const uint64_t second = event.Enrol();
    const uint64_t third = event.Enrol();
    EXPECT_TRUE(event.Wait(first, milliseconds(0)));
    // While the first holds it the second times out and goes on; its Set and the holder's then
    // leave a single signal, as a semaphore's two releases would not.
    EXPECT_FALSE(event.Wait(second, milliseconds(20)));
    event.Set();
    event.Set();
    EXPECT_TRUE(event.Wait(third, milliseconds(0)));
    EXPECT_FALSE(event.Signalled()) << "two sets after a time-out still leave one signal, which is taken";
}

TEST(TypingEvent, WaitersAreServedInTheOrderTheyEnrolled) {
    TypingEvent event;
    const uint64_t first = event.Enrol();
    const uint64_t second = event.Enrol();
    // The later place asks first, while the event is free: it still waits for the earlier one.
    auto later = std::async(std::launch::async, [&] { return event.Wait(second, milliseconds(5000)); });
    EXPECT_EQ(later.wait_for(milliseconds(50)), std::future_status::timeout);
    EXPECT_TRUE(event.Wait(first, milliseconds(0)));
    EXPECT_EQ(later.wait_for(milliseconds(50)), std::future_status::timeout) << "held by the first";
    event.Set();
    EXPECT_TRUE(later.get());
}

} // namespace
} // namespace tv::test
