/*
 * Checks the 32-bit tick counts of FakeClock and SystemClock, whose differences elapsedTicks
 * measures across the wrap, and their sleeps and condition waits, which return false once the stop
 * predicate holds and true on timeout. For the fake clock, time moves at once without any real
 * waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/FakeClock.h"
#include "platform/SystemClock.h"

using namespace tv;

TEST(FakeClock, DifferencesHoldAcrossTheWrap) {
    struct Case { uint32_t start; uint32_t step; };
    // Except for the first case, each start lies at or near the top of uint32_t, so start + step
    // wraps and the later tick is numerically smaller.
    const Case cases[] = {{0, 1500}, {0xFFFFFF00u, 0x200}, {0xFFFFFFFFu, 1}, {0x7FFFFFFFu, 0x90000000u}};
    for (const auto& c : cases) {
        FakeClock clock(c.start);
        const uint32_t before = clock.tickCount();
        clock.advance(c.step);
        const uint32_t after = clock.tickCount();
        EXPECT_EQ(elapsedTicks(before, after), c.step) << c.start;
        // The cast makes the expected value wrap the same way the clock does.
        EXPECT_EQ(after, static_cast<uint32_t>(c.start + c.step));
    }
    // 0xFFFFFFF0 plus 0x20 wraps to 0x10, below the tick handed over, yet the elapsed ticks still
    // come out as 0x20.
    FakeClock clock(0xFFFFFFF0u);
    const uint32_t handedOver = clock.tickCount();
    clock.advance(0x20);
    // A naive comparison would see the later tick as the earlier one.
    EXPECT_LT(clock.tickCount(), handedOver);
    EXPECT_GT(elapsedTicks(handedOver, clock.tickCount()), 0x10u);
}

TEST(FakeClock, SleepsAndWaitsMoveTimeWithoutWaiting) {
    FakeClock clock(100);
    const auto start = clock.now();
    clock.sleepMs(250);
    std::mutex mutex;
    std::condition_variable wake;
    std::unique_lock lock(mutex);
    // A predicate that never holds runs the full 60000 ms, which is reported as a timeout with
    // true.
    EXPECT_TRUE(clock.waitMs(60000, wake, lock, [] { return false; }));
    EXPECT_FALSE(clock.waitMs(500, wake, lock, [] { return true; }));   // stopped: no time passes
    // 100 at the start, plus 250 slept, plus 60000 waited; the stopped wait adds nothing.
    EXPECT_EQ(clock.tickCount(), 100u + 250u + 60000u);
    EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(60250));
    EXPECT_EQ(clock.sleptMs(), 60250u);
    clock.setTickCount(7);
    EXPECT_EQ(clock.tickCount(), 7u);
    EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(60250));   // the wall time stays
}

TEST(SystemClock, WaitEndsAsSoonAsStopHolds) {
    SystemClock clock;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    // After 20 ms the stopper sets stop under the mutex and notifies, so the wait must end on that
    // notification and not on its ten-minute limit.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(mutex);
        stop = true;
        wake.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        // Without the stop this would wait ten minutes.
        EXPECT_FALSE(clock.waitMs(600000, wake, lock, [&] { return stop; }));
    }
    stopper.join();
    std::unique_lock lock(mutex);
    // A 1 ms wait whose predicate never holds ends by timeout and returns true.
    EXPECT_TRUE(clock.waitMs(1, wake, lock, [] { return false; }));
}

TEST(SystemClock, TicksFollowTheWallClockForward) {
    SystemClock clock;
    const uint32_t before = clock.tickCount();
    clock.sleepMs(5);
    // After a 5 ms sleep at least 5 ticks must have passed, so one tick is at most a millisecond.
    EXPECT_GE(elapsedTicks(before, clock.tickCount()), 5u);
}
