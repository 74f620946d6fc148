// The entry block: the exact bytes of one entry, round trips over the fields' extremes, and
// blocks that claim more than they hold or hold less than a count.
#include <gtest/gtest.h>

#include "store/core/EntryBlock.h"
#include "store/core/TDictionaryItem.h"

using namespace tv;

namespace {

TDictionaryItem entry(const std::string& keyword, const std::string& description, const std::string& text,
                      uint16_t shortcut = 0, uint16_t flags = 0) {
    TDictionaryItem item;
    item.SetKeyword(keyword);
    item.SetDescription(description);
    item.SetText(text);
    item.SetShortCut(shortcut);
    item.SetFlags(flags);
    return item;
}

// The bytes one item writes as a single record, used to build blocks by hand.
std::string record(const TDictionaryItem& item) {
    MemoryStream stream;
    EXPECT_TRUE(item.WriteToStream(stream));
    return stream.data();
}

// Little-endian, so int32(3) is 03 00 00 00.
std::string int32(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

} // namespace

// Traced, the block is 4 + 18 + 4 = 26 bytes: count 1, then four zero bytes, keyword "hi" with a
// length byte of 2, a zero description length, text length 6, "Hello", its zero, and a zero
// terminator. The text length 6 covers the five characters plus the zero.
TEST(EntryBlock, OneEntryIsCountRecordAndTerminator) {
    TDictionaryItem hi = entry("hi", "", "Hello");
    hi.SetLinkIndex(3);   // not carried
    const std::optional<std::string> block = WriteEntryBlock({&hi});
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, std::string("\x01\0\0\0" "\0\0\0\0\x02hi\0\x06\0\0\0Hello\0" "\0\0\0\0", 26));
    // No entries: a zero count and the terminator, eight zero bytes.
    EXPECT_EQ(*WriteEntryBlock({}), std::string(8, '\0'));
}

// The cases cover empty fields, 255-byte keyword and description, text with a zero byte, CP1252
// and line breaks, and all flag bits. Link index is not stored, so every entry reads back with 0.
TEST(EntryBlock, EntriesReadBackAsWritten) {
    const std::vector<TDictionaryItem> cases = {
        entry("hi", "greeting", "Hello", 0x2041, 0x0001),
        entry("", "", "", 0, 0xFFFF),
        entry(std::string(255, 'k'), std::string(255, 'd'), std::string(1000, 't'), 0xE07A, 0x8000),
        entry("nul", "", std::string("before\0after", 12), 0x74, 0),
        entry("\xE9t\xE9", "caf\xE9", "line 1\r\nline 2", 0x4046, 0x0002),
    };
    std::vector<const TDictionaryItem*> pointers;
    for (const TDictionaryItem& item : cases) pointers.push_back(&item);
    const std::optional<std::string> block = WriteEntryBlock(pointers);
    ASSERT_TRUE(block);

    EntryBlockReader reader(*block);
    ASSERT_EQ(reader.Count(), static_cast<int32_t>(cases.size()));
    for (const TDictionaryItem& expected : cases) {
        TDictionaryItem back;
        ASSERT_TRUE(reader.Next(back)) << expected.GetKeyword();
        EXPECT_EQ(back.GetKeyword(), expected.GetKeyword());
        EXPECT_EQ(back.GetDescription(), expected.GetDescription());
        EXPECT_EQ(back.GetText(), expected.GetText());
        EXPECT_EQ(back.GetShortCut(), expected.GetShortCut());
        EXPECT_EQ(back.GetFlags(), expected.GetFlags());
        EXPECT_EQ(back.GetLinkIndex(), 0);
    }
}

// Count reports what the block claims. Next returns false at the first record that does not fit in
// the data. A negative count is reported as-is, and the loop's max(count, 0) keeps it from
// reading.
TEST(EntryBlock, ReadingStopsWhereTheDataEnds) {
    const std::string a = record(entry("a", "", "one"));
    const std::string b = record(entry("b", "", "two"));
    struct Case {
        const char* name;
        std::string block;
        int32_t count;
        int whole;   // records read before the first failure
    };
    const std::vector<Case> cases = {
        {"three claimed, two present", int32(3) + a + b, 3, 2},
        {"three claimed, the third cut", int32(3) + a + b + record(entry("c", "", "three")).substr(0, 7), 3, 2},
        {"text length beyond the data", int32(1) + std::string("\0\0\0\0\x01x\0", 7) + int32(0x7FFFFFFF) +
                                            std::string(10, 'z'), 1, 0},
        {"negative count", int32(0xFFFFFFFF) + a, -1, 0},
    };
    for (const Case& c : cases) {
        EntryBlockReader reader(c.block);
        EXPECT_EQ(reader.Count(), c.count) << c.name;
        int read = 0;
        TDictionaryItem back;
        while (read < std::max(c.count, 0) && reader.Next(back)) ++read;
        EXPECT_EQ(read, c.whole) << c.name;
    }
}

// Four bytes would encode count 1, yet any block under five bytes reports 0. At five bytes the
// count is 1, but one byte cannot hold a record, so Next fails.
TEST(EntryBlock, BlocksUnderFiveBytesHoldNothing) {
    for (size_t size = 0; size <= 5; ++size) {
        const std::string block = std::string("\x01\0\0\0\0", 5).substr(0, size);
        EntryBlockReader reader(block);
        EXPECT_EQ(reader.Count(), size < 5 ? 0 : 1) << size;
        TDictionaryItem back;
        if (size == 5) {
            EXPECT_FALSE(reader.Next(back));
        }
    }
}
