/*
 * Tests ShortKeysReader, where a line starting with the exact "<ITEM NAME>" marker begins an entry
 * whose keyword is the rest of that line, trimmed, and the lines up to the next marker form its
 * text. The table shows the line-end rules, and a whole type 8 run follows.
 */
#include <gtest/gtest.h>

#include "converter/ShortKeysReader.h"
#include "tests/converter/ListReaderFixtures.h"

using namespace tv;
using namespace tv::test;

namespace {

SourceEntries readShortKeys(const std::string& bytes) {
    return readEntries(ShortKeysReader(TextSource(bytes)), &ShortKeysReader::ReadShortKeysEntry);
}

} // namespace

TEST(ImportShortKeys, ReaderTable) {
    struct Case {
        const char* what;
        std::string bytes;
        SourceEntries want;
    };
    // A text of one line gets no final CR LF while one of two lines keeps it, unless it is the
    // last item's text, which ends without one. An item on the last line gets an empty text, and
    // lines before the first marker are ignored.
    const Case cases[] = {
        {"one text line: no final CR LF", "<ITEM NAME>a\r\nHello\r\n<ITEM NAME>b\r\nBye\r\n", {{"a", "Hello"}, {"b", "Bye"}}},
        {"two text lines: a final CR LF", "<ITEM NAME>a\nl1\nl2\n<ITEM NAME>b\nx", {{"a", "l1\r\nl2\r\n"}, {"b", "x"}}},
        {"a single item, its text to the end", "<ITEM NAME> Only \nline 1\nline 2\n", {{"Only", "line 1\r\nline 2"}}},
        {"an item as the last line", "<ITEM NAME>a\ntext\n<ITEM NAME>last\n", {{"a", "text"}, {"last", ""}}},
        {"lines before the first item are skipped", "header\n\n<ITEM NAME>a\nt\n", {{"a", "t"}}},
        {"empty lines inside a text are dropped but counted", "<ITEM NAME>a\n\nl1\n\nl2\n<ITEM NAME>b\n",
         {{"a", "\r\nl1\r\nl2\r\n"}, {"b", ""}}},
        {"an item without a keyword is neither item nor text", "<ITEM NAME>  \nx\n<ITEM NAME>a\n<ITEM NAME>\ny\n",
         {{"a", "\r\ny"}}},
        {"the marker is case-sensitive", "<item name>a\n<ITEM NAME>b\n<item name>c\n", {{"b", "<item name>c"}}},
        {"text lines are not trimmed", "<ITEM NAME>a\n  t  \n", {{"a", "  t  "}}},
        {"0x1A in the middle ends the file", "<ITEM NAME>a\nx\x1Ay\n<ITEM NAME>b\n", {{"a", "x"}}},
        {"a CR in the middle of a line is dropped", "<ITEM NAME>a\rb\r\nc\rd\r\n", {{"ab", "cd"}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readShortKeys(c.bytes), c.want) << c.what;
}

TEST(ImportShortKeys, MergesEachEntryOnce) {
    // One item with one text line: it is stored lowercased, without a final CR LF, and counted as
    // one appended.
    const ReaderRunResult r = runReader(8, "<ITEM NAME>Sig\r\nBest regards\r\n");
    EXPECT_EQ(r.entries, (std::vector<Entry>{{"sig", "", "Best regards"}}));
    EXPECT_EQ(r.progress, std::vector<std::string>{"Processing Short Form #1"});
    EXPECT_EQ(r.counts, (std::vector<int>{1, 0, 0}));
}
