/*
 * Tests QuotedTextReader, which reads pairs of quoted strings, keyword first and text second,
 * through readEntries, and then a whole type 5 run that merges them. The table shows how text
 * outside the quotes, line breaks inside a text, an encoded quote, 0x1A, a stray CR and zero bytes
 * are handled.
 */
#include <gtest/gtest.h>

#include "converter/QuotedTextReader.h"
#include "tests/converter/ListReaderFixtures.h"

using namespace tv;
using namespace tv::test;

namespace {

SourceEntries readQuoted(const std::string& bytes) {
    return readEntries(QuotedTextReader(TextSource(bytes)), &QuotedTextReader::ReadQuotedEntry);
}

} // namespace

TEST(ImportQuotedText, ReaderTable) {
    struct Case {
        const char* what;
        std::string bytes;
        SourceEntries want;
    };
    // "<222,1>" becomes a quote in both strings, as the encoded-quotes case shows. A text may span
    // lines, and its breaks are kept as CR LF. A keyword is trimmed but a text is not, and a
    // keyword that is empty or only blanks drops the pair.
    const Case cases[] = {
        {"keyword, comma, blank, text", "\"abc\", \"Hello\"\r\n", {{"abc", "Hello"}}},
        {"anything between the strings is ignored", "x\"k1\" junk; \"t1\" rest\n\"k2\"\"t2\"", {{"k1", "t1"}, {"k2", "t2"}}},
        {"the keyword is trimmed, the text is not", "\"  k  \",\"  t  \"", {{"k", "  t  "}}},
        {"a text over three lines", "\"k\",\"one\r\n\r\nthree\" tail\r\n\"n\",\"x\"",
         {{"k", "one\r\n\r\nthree"}, {"n", "x"}}},
        {"encoded quotes in keyword and text", "\"a<222,1>b\",\"say <222,1>hi<222,1>\"", {{"a\"b", "say \"hi\""}}},
        {"lines without a keyword are skipped", "no quotes\r\n\r\n\"\",\"empty\"\r\n\" \",\"blank\"\r\n\"k\",\"t\"",
         {{"k", "t"}}},
        {"a keyword line without a text quote: the next line joins", "\"k\"\r\nmore\"\r\n", {{"k", "\r\nmore"}}},
        {"a keyword to the end of the line", "\"k\r\n\"t\"", {{"k", "\r\n"}}},
        {"the file ends inside a text", "\"k\",\"open\r\nstill", {{"k", "open\r\nstill"}}},
        {"0x1A in the middle ends the file", "\"a\",\"1\"\n\"b\",\"2\x1A\"\n\"c\",\"3\"", {{"a", "1"}, {"b", "2"}}},
        {"a CR in the middle of a line is dropped", "\"a\rb\",\"x\ry\"", {{"ab", "xy"}}},
        {"zero bytes are characters", std::string("\"k\",\"a\0b\"", 9), {{"k", std::string("a\0b", 3)}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readQuoted(c.bytes), c.want) << c.what;
}

TEST(ImportQuotedText, MergesEachEntryWithItsNumber) {
    // "Abc" and "ABC" lowercase to the same keyword, so the second updates the first; the reader
    // skips the empty keyword, so only three short forms are processed.
    const ReaderRunResult r = runReader(5, "\"Abc\",\"1\"\r\n\"ABC\",\"2\"\r\n\"\",\"none\"\r\n\"x y\",\"3\"\r\n");
    EXPECT_EQ(r.entries, (std::vector<Entry>{{"abc", "", "2"}, {"x y", "", "3"}}));
    EXPECT_EQ(r.progress, (std::vector<std::string>{"Processing Short Form #1", "Processing Short Form #2",
                                                    "Processing Short Form #3"}));
    // Counts are appended, updated and not transferred: two new keywords, one update, none
    // refused.
    EXPECT_EQ(r.counts, (std::vector<int>{2, 1, 0}));
}
