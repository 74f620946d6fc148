/*
 * Tests import types 3 and 4, which split each line at a tab or an equals sign, through full
 * unattended runs, plus the helpers SplitTextLines and NextPlainToken. convert writes the bytes to
 * a temporary list, converts it and reloads the result as keyword/text pairs in stored order;
 * status texts beginning "2 " can be gathered as progress.
 */
#include <gtest/gtest.h>

#include "converter/NextPlainToken.h"
#include "converter/TextLines.h"
#include "tests/converter/ConverterFixtures.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs convert(int type, const std::string& bytes, std::vector<std::string>* progress = nullptr) {
    TempDir dir;
    writeFile(dir.file("list.txt"), bytes);
    UnattendedRun r({"/FILETYPE=" + std::to_string(type), dir.file("list.txt"), dir.file("list.tpf")});
    EXPECT_EQ(r.ui.exitStatus, 0) << r.ui.err;
    if (progress) {
        for (const std::string& s : r.ui.status) {
            // rfind at position 0 is a prefix test; the two prefix characters are cut off.
            if (s.rfind("2 ", 0) == 0) progress->push_back(s.substr(2));
        }
    }
    Pairs got;
    for (const Entry& e : loadDictionary(dir.file("list.tpf")).entries) got.emplace_back(e.keyword, e.text);
    return got;
}

} // namespace

TEST(ImportDelimitedText, SplitsEachLineAtTheFirstSeparator) {
    struct Case {
        int type;
        std::string bytes;
        Pairs expected;
    };
    // Keywords come out trimmed and lowercased and entries sorted; leading separators are skipped,
    // so "=x" gives keyword x, and only one separator after the keyword is used, so "a==b" keeps
    // "=b". A zero byte ends the whole text, losing "ee=3" and "four=4", and a keyword of only
    // blanks yields nothing.
    const Case cases[] = {
        {3, "  hello  \tHello world\tand again", {{"hello", "Hello world\tand again"}}},
        {3, "\t\tKey\ttext\r\nnotab line\r\n", {{"key", "text"}, {"notab line", ""}}},
        {4, "a==b\n=x\n\nc = d = e", {{"a", "=b"}, {"c", " d = e"}, {"x", ""}}},
        {4, "   =only blanks before\n==\n", {}},
        {4, std::string("one=1\r\ntwo=2\r\nthr\0ee=3\r\nfour=4\r\n", 32), {{"one", "1"}, {"thr", ""}, {"two", "2"}}},
        {4, "a=1\rb=2\r\rc=3\r", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {4, "q=\"quoted\"\n", {{"q", "\"quoted\""}}},
        {3, "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.type, c.bytes), c.expected) << c.bytes;
}

TEST(ImportDelimitedText, CountsEveryLineForTheProgress) {
    std::vector<std::string> progress;
    // Four lines are counted, the empty one and the lone "=" included, so progress steps by 25%
    // although only two entries result.
    convert(4, "a=1\n\n=\nb=2\n", &progress);
    EXPECT_EQ(progress, (std::vector<std::string>{"25%", "50%", "75%", "100%"}));
}

TEST(TextLines, EndsLinesAtCrLfLfOrCrAndTheTextAtAZero) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(SplitTextLines("a\n"), Lines{"a"});
    EXPECT_EQ(SplitTextLines("a\n\n"), (Lines{"a", ""}));
    // "\r\r\n" is a CR then a CR LF and "\n\r" an LF then a CR, so each leaves an empty line
    // between.
    EXPECT_EQ(SplitTextLines("a\r\r\nb\n\rc"), (Lines{"a", "", "b", "", "c"}));
    EXPECT_EQ(SplitTextLines(std::string_view("x\ny\0z\nw", 7)), (Lines{"x", "y"}));
    EXPECT_EQ(SplitTextLines(""), Lines{});
}

TEST(NextPlainToken, SkipsLeadingSeparatorsAndLeavesTheRest) {
    std::string_view cursor = "==a=b==c";
    // The separator after the token is consumed, and the next call skips the "=" still left before
    // "c".
    EXPECT_EQ(NextPlainToken(cursor, '='), "a");
    EXPECT_EQ(cursor, "b==c");
    EXPECT_EQ(NextPlainToken(cursor, '='), "b");
    EXPECT_EQ(NextPlainToken(cursor, '='), "c");
    EXPECT_EQ(cursor, "");
    // Once the cursor is empty, further calls return an empty token.
    EXPECT_EQ(NextPlainToken(cursor, '='), "");
}
