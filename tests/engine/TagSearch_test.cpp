/*
 * Checks the brace and tag scanners over byte strings. FindMatchingBrace gives the brace that
 * closes a given open brace, and BraceMatches works out the same answers for a whole text at once.
 * FindOpenBrace and FindInputTag locate the first open brace and the first {@INPUT tag, and
 * FindUnmatchedBrace gives the first open brace that never closes. In every table -1 means no such
 * position.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "engine/TagSearch.h"

using namespace tv;

TEST(TagSearch, FindMatchingBraceBalancesNestedBraces) {
    struct Case { QByteArray text; qsizetype open; qsizetype close; };
    // Depth is counted from the start brace. In {{}} the brace at 0 closes at 3 and the one at 1
    // closes at 2, while in {a}} the extra closer is ignored. A start that is not an open brace,
    // whether out of range or -1, gives -1.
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

TEST(TagSearch, BraceMatchesAgreeWithFindMatchingBraceAtEveryBrace) {
    const QByteArray texts[] = {
        "{@CR}", "ab{@KEY {x} Enter}z", "{{}}", "{a}}", "{@KEY Enter", "{{}", "}{", "", "{a{b}c}{d}",
        "x{{a}", "}}{{{}}{", "{@{@{@", "{@{@{@}}",
    };
    for (const QByteArray& text : texts) {
        const BraceMatches matches(text);
        size_t braces = 0;
        // The sweep runs from -1 to one past the end, so out-of-range positions are checked too.
        // ClosingBrace must give -1 at every position that is not an open brace and agree with
        // FindMatchingBrace at each one that is. Braces() must hold one entry per open brace in
        // the text.
        for (qsizetype i = -1; i <= text.size(); ++i) {
            const bool open = i >= 0 && i < text.size() && text[i] == '{';
            braces += open ? 1 : 0;
            EXPECT_EQ(matches.ClosingBrace(i), open ? FindMatchingBrace(text, i) : -1) << text.constData() << " @" << i;
        }
        EXPECT_EQ(matches.Braces().size(), braces) << text.constData();
    }
}

TEST(TagSearch, FindOpenBraceAndFindInputTag) {
    EXPECT_EQ(FindOpenBrace("ab{c{"), 2);
    EXPECT_EQ(FindOpenBrace("abc"), -1);

    struct Case { QByteArray text; qsizetype position; };
    // The INPUT word is matched case-insensitively and must directly follow {@ with at least one
    // character after it. A tag may begin inside an unfinished one, as in {@input{@INPUT Name},
    // which gives 0.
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

TEST(TagSearch, FindUnmatchedBraceGivesTheFirstBraceThatNeverCloses) {
    struct Case {
        QByteArray text;
        qsizetype expected;
    };
    // In {a}}{b the pair at 0 to 2 and the stray } at 3 are passed over, so the brace at 4 is
    // reported. In x{{a} only the inner pair closes, so the outer brace at 1 is the one given.
    const Case cases[] = {
        {"{@KEY Enter", 0},
        {"", -1},
        {"plain text", -1},
        {"a}b", -1},                        // a lone closing brace is no fault
        {"{a{b}c}{d}", -1},                 // nested pairs
        {"{a}}{b", 4},                      // the search goes on behind each pair
        {"x{{a}", 1},                       // the outer brace of an unclosed nest
        {"{a}\r\n{b", 5},                   // a line break counts two
        {"}{", 1},
        {"{@KEY Enter}{@LONGDATE}{", 23},
    };
    for (const Case& c : cases) EXPECT_EQ(FindUnmatchedBrace(c.text), c.expected) << c.text.toStdString();
}
