#include <gtest/gtest.h>

#include <cstdlib>
#include <unicode/uloc.h>

#include "store/core/KeywordCollator.h"

using tv::KeywordCollator;

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

struct OrderCase {
    const char* a;
    const char* b;
    int expected;  // sign of compare(a, b)
};

// Keywords are cp1252 bytes: \xE9 e acute, \xC9 E acute, \x8A/\x9A S/s caron, \xDF sharp s.
const OrderCase kOrder[] = {
    {"!", "1", -1},            // punctuation before digits
    {"+", "5", -1},            // symbols before digits
    {"9", "a", -1},            // digits before letters
    {"#1", "a", -1},
    {"a b", "ab", -1},         // a blank is significant and sorts first
    {"a-b", "ab", -1},         // so is punctuation
    {"ABC", "abc", 0},         // case ignored
    {"Zeta", "alpha", 1},
    {"hello", "HELP", -1},
    {"\xC9" "cole", "\xE9" "cole", 0},
    {"\x8A" "koda", "\x9A" "koda", 0},
    {"resume", "r\xE9sum\xE9", -1},   // accents are significant
    {"e", "\xE9", -1},
    {"\xE9", "f", -1},         // but weigh less than the letter itself
    {"stra\xDF" "e", "strasse", 1},   // alike to the collator, different bytes: not equal
    {"a\x01" "b", "ab", -1},   // an ignorable control byte still tells them apart
    {"", "a", -1},
    {"ab", "abc", -1},
    {"ch", "d", -1},           // English order, not Czech (where ch follows h)
    {"v", "w", -1},
};

void expectOrder(const KeywordCollator& collator) {
    for (const OrderCase& c : kOrder) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(sign(collator.compare(c.a, c.b)), c.expected);
        EXPECT_EQ(sign(collator.compare(c.b, c.a)), -c.expected);
        EXPECT_EQ(sign(tv::compareSortKeys(collator.sortKey(c.a), collator.sortKey(c.b))), c.expected);
    }
}

} // namespace

TEST(KeywordCollator, OrdersSymbolsDigitsLettersIgnoringCaseOnly) {
    expectOrder(KeywordCollator::instance());
}

TEST(KeywordCollator, IgnoresTheEnvironmentLocale) {
    const std::string previous = uloc_getDefault();
    ::setenv("LC_ALL", "cs_CZ.UTF-8", 1);
    ::setenv("LANG", "sv_SE.UTF-8", 1);
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("cs_CZ", &status);
    {
        const KeywordCollator fresh;
        expectOrder(fresh);
    }
    uloc_setDefault(previous.c_str(), &status);
    ::unsetenv("LC_ALL");
}

TEST(KeywordCollator, SortKeyEndsWithTheLowerCasedBytes) {
    const KeywordCollator& collator = KeywordCollator::instance();
    const std::string key = collator.sortKey("Hello \xC9T\xC9\0x" + std::string("\0", 1));
    EXPECT_EQ(tv::keywordOfSortKey(key), "hello \xE9t\xE9\0x" + std::string("\0", 1));
    // Equal keys exactly when the lower-cased bytes are equal.
    EXPECT_EQ(collator.sortKey("MiXeD"), collator.sortKey("mixed"));
    EXPECT_NE(collator.sortKey("mixed"), collator.sortKey("mixed "));
}

TEST(KeywordCollator, HandlesKeywordsOfAnyLength) {
    const KeywordCollator& collator = KeywordCollator::instance();
    const std::string longA(5000, 'a');
    const std::string longB = longA + "b";
    EXPECT_LT(collator.compare(longA, longB), 0);
    EXPECT_LT(tv::compareSortKeys(collator.sortKey(longA), collator.sortKey(longB)), 0);
    EXPECT_EQ(tv::keywordOfSortKey(collator.sortKey(longB)), longB);
}
