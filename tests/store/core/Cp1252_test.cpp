#include <gtest/gtest.h>

#include "store/core/Cp1252.h"

namespace cp = tv::cp1252;

TEST(Cp1252, EveryByteSurvivesBothRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(cp::fromUtf8(cp::toUtf8(all)), all);
    EXPECT_EQ(cp::fromUtf16(cp::toUtf16(all)), all);
    // The table is one to one: no two bytes share a character.
    for (int a = 0; a < 256; ++a) {
        EXPECT_EQ(cp::fromUnicode(cp::toUnicode(static_cast<uint8_t>(a))), a) << a;
    }
}

TEST(Cp1252, KnownCharactersAndUnmappables) {
    struct Case { std::string utf8; std::string bytes; };
    const Case cases[] = {
        {"\xE2\x82\xAC", "\x80"},          // euro sign
        {"\xC5\xA0", "\x8A"},              // S caron
        {"\xC3\xA9", "\xE9"},              // e acute
        {"\xE2\x80\x9C" "a" "\xE2\x80\x9D", "\x93" "a" "\x94"},
        {"\xE4\xB8\xAD", "?"},             // a CJK character has no byte
        {"\xF0\x9F\x98\x80", "?"},         // nor has an emoji
        {"\xC3", "?"},                     // a cut-off sequence
        {"\xC4\x80", "?"},                 // A macron
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp::fromUtf8(c.utf8), c.bytes) << c.utf8;
    }
    EXPECT_EQ(cp::fromUtf16(u"\u4E2D\U0001F600x"), "??x");
}

TEST(Cp1252, CasePairsMapBothWays) {
    std::vector<std::pair<int, int>> pairs = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
    for (int c = 'A'; c <= 'Z'; ++c) pairs.emplace_back(c, c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) pairs.emplace_back(c, c + 32);
    }
    for (auto [up, low] : pairs) {
        EXPECT_EQ(cp::toLower(static_cast<uint8_t>(up)), low) << up;
        EXPECT_EQ(cp::toUpper(static_cast<uint8_t>(low)), up) << low;
    }
    // Everything else maps to itself: the multiplication and division signs, digits, 0xDF.
    for (int b : {0xD7, 0xF7, 0xDF, int('1'), int('{'), 0x80, 0xB5}) {
        EXPECT_EQ(cp::toLower(static_cast<uint8_t>(b)), b) << b;
        EXPECT_EQ(cp::toUpper(static_cast<uint8_t>(b)), b) << b;
    }
    EXPECT_EQ(cp::lowerCase("H\xC9LLO \x8A"), "h\xE9llo \x9A");
    EXPECT_EQ(cp::upperCase("stra\xDF" "e \xFF"), "STRA\xDF" "E \x9F");
}

TEST(Cp1252, LetterAndDigitClasses) {
    EXPECT_TRUE(cp::isLetter('a'));
    EXPECT_TRUE(cp::isLetter(0xE9));
    EXPECT_TRUE(cp::isLetter(0x8A));
    EXPECT_FALSE(cp::isLetter('1'));
    EXPECT_FALSE(cp::isLetter(0xD7));
    EXPECT_FALSE(cp::isLetter(' '));
    EXPECT_TRUE(cp::isDigit('7'));
    EXPECT_FALSE(cp::isDigit(0xB2));  // superscript two is no decimal digit
}
