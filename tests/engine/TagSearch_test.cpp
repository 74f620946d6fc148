#include <gtest/gtest.h>

#include <QByteArray>

#include "engine/TagSearch.h"

using namespace tv;

TEST(TagSearch, FindMatchingBraceBalancesNestedBraces) {
    struct Case { QByteArray text; qsizetype open; qsizetype close; };
    const Case cases[] = {
        {"{@CR}", 0, 4},
        {"ab{@KEY {x} Enter}z", 2, 17},
        {"{{}}", 0, 3},
        {"{{}}", 1, 2},
        {"{a}}", 0, 2},
        {"{@KEY Enter", 0, -1},
        {"{{}", 0, -1},
        {"}{", 1, -1},     // a closing brace before the start does not count
        {"", 0, -1},
        {"{}", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindMatchingBrace(c.text, c.open), c.close) << c.text.constData() << " @" << c.open;
    }
}

TEST(TagSearch, FindOpenBraceAndFindInputTag) {
    EXPECT_EQ(FindOpenBrace("ab{c{"), 2);
    EXPECT_EQ(FindOpenBrace("abc"), -1);

    struct Case { QByteArray text; qsizetype position; };
    const Case cases[] = {
        {"{@input", -1},                 // INPUT must be followed by something
        {"{@inputx", 0},
        {"{@INPUT Name}", 0},
        {"a{@InPuTdate}", 1},
        {"{@KEY Enter}{@input:x}", 12},
        {"{@input{@INPUT Name}", 0},
        {"{ @INPUT x}", -1},
        {"@INPUT x}", -1},
        {"{@INPU", -1},
        {QByteArray("{@INPUT\0x", 9), -1},   // the text ends at a zero byte
        {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindInputTag(c.text), c.position) << c.text.constData();
    }
}
