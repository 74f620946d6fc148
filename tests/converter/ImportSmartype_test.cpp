/*
 * Checks the reader for "+ keyword=text" lists (type 7). SmartypeReader is given inline bytes, and
 * every entry it yields is compared with a table of expected keyword/text pairs. The reader is
 * then run through the converter to check that keywords are stored in lower case and that each
 * entry gets its own progress line.
 */
#include <gtest/gtest.h>

#include "converter/SmartypeReader.h"
#include "tests/converter/ListReaderFixtures.h"

using namespace tv;
using namespace tv::test;

namespace {

// Wraps the bytes in a TextSource and calls ReadSmartypeEntry until it returns no entry.
SourceEntries readSmartype(const std::string& bytes) {
    return readEntries(SmartypeReader(TextSource(bytes)), &SmartypeReader::ReadSmartypeEntry);
}

} // namespace

TEST(ImportSmartype, ReaderTable) {
    struct Case {
        const char* what;
        std::string bytes;
        SourceEntries want;
    };
    const Case cases[] = {
        {"only + keyword=text lines", "+ abc=Hello world\r\n+x<=>y\r\nabc=def\r\n", {{"abc", "Hello world"}}},
        {"empty lines between entries", "+ a=1\n\n\n+ b=2\n", {{"a", "1"}, {"b", "2"}}},
        {"both sides trimmed, the text up from the first =", "+   key  =  a = b  \n", {{"key", "a = b"}}},
        {"the second character is always skipped", "+xyz=1\n+x=2\n+=3\n+ =4\n", {{"yz", "1"}}},
        {"no = or <=> anywhere", "+ a\n+ b=c<=>d\n", {}},
        {"an empty text", "+ k=\n", {{"k", ""}}},
        {"0x1A in the middle ends the file", "+ a=1\n+ b=2\x1A\n+ c=3\n", {{"a", "1"}, {"b", "2"}}},
        {"a CR in the middle of a line is dropped", "+ a\rb=x\ry\r\n", {{"ab", "xy"}}},
        {"the last line without LF", "+ a=1", {{"a", "1"}}},
    };
    // The case's label goes into the failure message, so a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(readSmartype(c.bytes), c.want) << c.what;
}

TEST(ImportSmartype, MergesEachEntryWithItsNumber) {
    // Type 7 picks this reader. The empty line between the entries is not counted as a short form,
    // so the progress lines number them #1 and #2.
    const ReaderRunResult r = runReader(7, "+ Abc=one\n\n+ def=two\n");
    EXPECT_EQ(r.entries, (std::vector<Entry>{{"abc", "", "one"}, {"def", "", "two"}}));
    EXPECT_EQ(r.progress, (std::vector<std::string>{"Processing Short Form #1", "Processing Short Form #2"}));
}
