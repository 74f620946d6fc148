#include "dialogs/KeyStatistics.h"

#include <gtest/gtest.h>

#include <climits>

namespace tv {
namespace {

TEST(KeyStatistics, TimeSavedText) {
    struct Case {
        int32_t autoKeys, cpm;
        const char* text;
    };
    const Case cases[] = {
        {0, 180, "0 seconds"},
        {288, 0, "0 seconds"},
        {-5, 180, "0 seconds"},
        {288, -180, "0 seconds"},
        {288, 180, "1 minute 36 seconds "},
        {180, 180, "1 minute "},
        {259200, 180, "1 day "},
        {1, 180, ""},                          // a third of a second
        {2, 180, "1 second "},                 // two thirds
        {359, 180, "2 minutes "},              // 119.67 s: the seconds carry into the minute
        {3, 360, ""},                          // exactly half a second: to the even 0
        {9, 360, "2 seconds "},                // one and a half: to the even 2
        {5, 360, "1 second "},                 // 0.83 s
        {181, 120, "1 minute 30 seconds "},    // 90.5 s: to the even 90
        {183, 120, "1 minute 32 seconds "},    // 91.5 s: to the even 92
        {270180, 180, "1 day 1 hour 1 minute "},
        {183845, 60, "2 days 3 hours 4 minutes 5 seconds "},
        {INT32_MAX, 1, "1491308 days 2 hours 7 minutes "},   // auto x 60 beyond 32 bits
        {INT32_MAX, 9999, "149 days 3 hours 29 minutes 51 seconds "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSavedText(c.autoKeys, c.cpm), QString::fromLatin1(c.text)) << c.autoKeys << " at " << c.cpm;
    }
}

TEST(KeyStatistics, TheLabelsFillTheirPatterns) {
    EXPECT_EQ(TimeSavedLblText(288, 180), "Tavelkorn saved you 1 minute 36 seconds  of work.");
    EXPECT_EQ(TimeSavedLblText(0, 180), "Tavelkorn saved you 0 seconds of work.");
    EXPECT_EQ(TotalLblText(4000), "You typed 4000 characters.");
    EXPECT_EQ(AutoLblText(1000, 3000), "Tavelkorn typed 1000 characters (25% of the total).");
    EXPECT_EQ(AutoLblText(0, 0), "Tavelkorn typed 0 characters (0% of the total).");
}

TEST(KeyStatistics, AutoPercent) {
    struct Case {
        int64_t autoKeys, userKeys, percent;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 10, 0},
        {10, 0, 100},
        {1, 2, 33},          // rounded down
        {2, 1, 66},
        {INT32_MAX, INT32_MAX, 50},        // auto x 100 beyond 32 bits
        {30'000'000, 10'000'000, 75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoPercent(c.autoKeys, c.userKeys), c.percent) << c.autoKeys << "/" << c.userKeys;
    }
}

TEST(KeyStatistics, JoinKeyStatistics) {
    struct Case {
        const char* name;
        int64_t total, autoCount, clip, storedAuto, storedUser;
        std::optional<JoinedKeyStatistics> joined;
    };
    const Case cases[] = {
        {"nothing yet", 0, 0, 0, 0, 0, JoinedKeyStatistics{0, 0}},
        {"this run and the stored counts", 500, 120, 30, 1000, 4000, JoinedKeyStatistics{1150, 4380}},
        {"auto above the total is negative user keys", 10, 20, 0, 0, 5, std::nullopt},
        {"negative stored auto", 0, 0, 0, -1, 0, std::nullopt},
        {"just fits", INT32_MAX, 0, 0, 0, 0, JoinedKeyStatistics{0, INT32_MAX}},
        {"user keys above 32 bits", UINT32_MAX, 0, 0, 0, 0, std::nullopt},
        {"auto keys above 32 bits", UINT32_MAX, UINT32_MAX, 0, INT32_MAX, 0, std::nullopt},
        {"the clipboard tips it over", 0, 0, 1, INT32_MAX, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinKeyStatistics(c.total, c.autoCount, c.clip, c.storedAuto, c.storedUser), c.joined) << c.name;
    }
}

} // namespace
} // namespace tv
