#include "engine/HighestChar.h"

#include <gtest/gtest.h>

#include <string>

#include "store/core/KeywordCollator.h"

namespace tv::test {
namespace {

// No code sorts above the choice, and of the codes that tie with it the choice is the lowest.
TEST(HighestChar, NoByteSortsAboveItAndTiesKeepTheLowerCode) {
    const KeywordCollator& collator = KeywordCollator::instance();
    const char highest = HighestSortingChar(collator);
    const std::string chosen(1, highest);
    for (int code = 1; code <= 255; ++code) {
        const std::string other(1, static_cast<char>(code));
        const int order = collator.compare(other, chosen);
        EXPECT_LE(order, 0) << "code " << code;
        if (order == 0) {
            EXPECT_GE(code, static_cast<unsigned char>(highest)) << "code " << code;
        }
    }
}

} // namespace
} // namespace tv::test
