/*
 * Checks how a dictionary entry is written to and read from a stream as one record: shortcut and
 * flags as 16-bit little-endian words, keyword and description each behind a length byte, a 32-bit
 * L that is the text length plus one, then the text and a terminator. Most tests put a second
 * record after the first, so a read that stops at the wrong position fails on the next read.
 * Damaged or cut records must fail and leave the entry empty. Records of formats 5 and 6 are read
 * when the caller passes true for an old file.
 */
#include <gtest/gtest.h>

#include "store/core/Stream.h"
#include "store/core/TDictionaryItem.h"
#include "tests/store/core/FileFixtures.h"
#include "tests/support/FailingStream.h"

using namespace tv;
using namespace tv::test;

namespace {

// The EXPECT only reports a failed write; the bytes written so far are still returned.
std::string written(const TDictionaryItem& item) {
    MemoryStream stream;
    EXPECT_TRUE(item.WriteToStream(stream));
    return stream.data();
}

} // namespace

TEST(EntryRecord, WritesTheWorkedExample) {
    TDictionaryItem item;
    item.SetKeyword("hi");
    item.SetText("Hello");
    // 18 bytes: shortcut 0 and flags 0 (4 bytes), length 2 and "hi", description length 0, L = 6
    // for the five letters plus one, "Hello", then the zero terminator.
    EXPECT_EQ(written(item), std::string("\0\0\0\0\x02hi\0\x06\0\0\0Hello\0", 18));

    TDictionaryItem empty;
    empty.SetShortCut(0x2041);
    empty.SetFlags(0x8001);
    // The words go low byte first, so shortcut 0x2041 is written as 41 20 and flags 0x8001 as 01
    // 80; keyword and description lengths are both zero.
    EXPECT_EQ(written(empty), std::string("\x41\x20\x01\x80\0\0\x01\0\0\0\0", 11));  // L = 1, one zero
}

TEST(EntryRecord, LongKeywordAndDescriptionAreCutSoTheRecordReadsBack) {
    TDictionaryItem item;
    // A length byte cannot hold 300 or 256, so the writer must cut both fields to 255 characters
    // to keep the length byte and the bytes that follow in step.
    item.SetKeyword(std::string(300, 'k'));
    item.SetDescription(std::string(256, 'd'));
    item.SetText("after");
    MemoryStream stream;
    ASSERT_TRUE(item.WriteToStream(stream));
    TDictionaryItem other;
    other.SetKeyword("next");
    ASSERT_TRUE(other.WriteToStream(stream));

    stream.seek(0);
    TDictionaryItem back;
    ASSERT_TRUE(back.ReadFromStream(stream, false));
    EXPECT_EQ(back.GetKeyword(), std::string(255, 'k'));
    EXPECT_EQ(back.GetDescription(), std::string(255, 'd'));
    EXPECT_EQ(back.GetText(), "after");
    // Reading "next" proves the first read consumed exactly the record that was written, cut
    // fields included.
    ASSERT_TRUE(back.ReadFromStream(stream, false));
    EXPECT_EQ(back.GetKeyword(), "next");
}

TEST(EntryRecord, ShortWriteAnywhereIsReported) {
    TDictionaryItem item;
    item.SetKeyword("key");
    item.SetDescription("desc");
    item.SetText("some text");
    const std::string full = written(item);
    // Each pass lets the stream take one byte fewer than the full record, from none up to all but
    // the last byte.
    for (size_t allowed = 0; allowed < full.size(); ++allowed) {
        MemoryStream inner;
        FailingStream failing(inner, static_cast<int64_t>(allowed));
        EXPECT_FALSE(item.WriteToStream(failing)) << allowed;
        // The bytes that reached the inner stream must be exactly the allowed prefix of the full
        // record.
        EXPECT_EQ(inner.data(), full.substr(0, allowed));
    }
}

TEST(EntryRecord, ReadsFormat7Records) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string keyword, description, text;
        int64_t endsAt;  // position after the record
    };
    const std::string next = record7("next", "n");
    const std::string zeroText("a\0b", 3);
    const Case cases[] = {
        {"plain", record7("kw", "Text\r\n", "Desc ", 0x4041, 0x0006), "kw", "Desc ", "Text\r\n", 0},
        {"L = 0: no text, no terminator", record7Raw(0, 0, "kw", "", 0, ""), "kw", "", "", 0},
        {"L negative: same", record7Raw(0, 0, "kw", "", -5, ""), "kw", "", "", 0},
        {"L = 1: terminator only", record7Raw(0, 0, "kw", "", 1, std::string(1, '\x7F')), "kw", "", "", 0},
        {"zero byte in the text is kept", record7("kw", zeroText), "kw", "", zeroText, 0},
        {"keyword and description end at a zero", record7(std::string("ab\0cd", 5), "t", std::string("x\0y", 3)),
         "ab", "x", "t", 0},
        {"keyword kept as read", record7("  Mixed ", "t"), "  Mixed ", "", "t", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream(c.bytes + next);
        TDictionaryItem item;
        item.SetFlags(0xFFFF);
        ASSERT_TRUE(item.ReadFromMemoryStream(stream));
        EXPECT_EQ(item.GetKeyword(), c.keyword);
        EXPECT_EQ(item.GetDescription(), c.description);
        EXPECT_EQ(item.GetText(), c.text);
        // After the first read the position must sit right after the case's bytes: with L = 0 or a
        // negative L nothing past the four L bytes is consumed, and with L = 1 only the one
        // terminator byte is taken, whatever its value.
        EXPECT_EQ(stream.position(), static_cast<int64_t>(c.bytes.size()));
        ASSERT_TRUE(item.ReadFromMemoryStream(stream));
        EXPECT_EQ(item.GetKeyword(), "next");
    }
    // Shortcut 0xA0B1 and flags 0x8001 must come back unchanged, top bits included.
    MemoryStream flagged(record7("kw", "t", "", 0xA0B1, 0x8001));
    TDictionaryItem item;
    ASSERT_TRUE(item.ReadFromStream(flagged, false));
    EXPECT_EQ(item.GetShortCut(), 0xA0B1);
    EXPECT_EQ(item.GetFlags(), 0x8001);
}

TEST(EntryRecord, DamagedRecordsFailAndLeaveTheEntryCleared) {
    const std::string good = record7("keyword", "the text", "desc");
    struct Case {
        const char* name;
        std::string bytes;
        bool oldFile;
    };
    // The hostile length claims 0x7FFFFFFF bytes of text with five present, and the 0xFF keyword
    // length claims 255 bytes with three present; both must fail rather than read past the end.
    std::vector<Case> cases = {
        {"empty stream", "", false},
        {"cut-off text", good.substr(0, good.size() - 3), false},
        {"missing terminator", good.substr(0, good.size() - 1), false},
        {"hostile length", record7Raw(0, 0, "kw", "", 0x7FFFFFFF, "short"), false},
        {"keyword longer than the bytes left", std::string("\0\0\0\0\xFF" "abc", 8), false},
        {"version word 7 in an old file", good, true},
        {"old record with a negative length", oldRecord(OldRecord(6, "k").withLengthPlusOne(-1)), true},
        {"old record with a wrong size word", oldRecord(OldRecord(5, "k").withSizeWord(126)), true},
        {"old record with an unknown version", oldRecord(OldRecord(6, "k").withVersionWord(4)), true},
        {"old record cut in its fixed part", oldRecord(OldRecord(6, "k")).substr(0, 100), true},
        {"old record with a hostile length", oldRecord(OldRecord(6, "k").withLengthPlusOne(0x7FFFFFFF)), true},
    };
    // Adds every prefix of the good record, from empty to one byte short.
    for (size_t cut = 0; cut < good.size(); ++cut) cases.push_back({"cut anywhere", good.substr(0, cut), false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream(c.bytes);
        TDictionaryItem item;
        item.SetText("old");
        item.SetKeyword("old");
        EXPECT_FALSE(item.ReadFromStream(stream, c.oldFile));
        // The fields were set to "old" before the read, so these checks show that a failed read
        // clears the entry instead of leaving earlier or partial values.
        EXPECT_EQ(item.GetKeyword(), "");
        EXPECT_EQ(item.GetText(), "");
        EXPECT_EQ(item.GetDescription(), "");
        EXPECT_EQ(item.GetShortCut(), 0);
    }
}

TEST(EntryRecord, ReadsFormats5And6WithLengthBytesClamped) {
    struct Case {
        const char* name;
        OldRecord record;
        std::string keyword, description;
    };
    // Format 5 has a 102-byte fixed part with an 8-character keyword, format 6 a 126-byte part
    // with 32 characters, both with an 80-character description; a length byte above the capacity,
    // such as 200 for an 8-character keyword, must be read as the capacity.
    const Case cases[] = {
        {"format 5", OldRecord(5, "abbrev", "t5").withShortCut(0x2070).withFlags(0x0100).withDescription("Five"),
         "abbrev", "Five"},
        {"format 6", OldRecord(6, std::string(32, 'k'), "t5").withShortCut(0x2070).withFlags(0x0100)
                         .withDescription("Six"),
         std::string(32, 'k'), "Six"},
        {"format 5 keyword length byte above 8",
         OldRecord(5, "12345678", "t5").withDescription("D").withLengthBytes(200, -1), "12345678", "D"},
        {"format 6 length bytes above 32 and 80",
         OldRecord(6, std::string(32, 'k'), "t5").withDescription(std::string(80, 'd')).withLengthBytes(255, 255),
         std::string(32, 'k'), std::string(80, 'd')},
        // As in format 7: a save writes the record that way, and the reopened file must agree.
        {"format 5 keyword and description end at a zero",
         OldRecord(5, std::string("ab\0x", 4), "t5").withDescription(std::string("de\0sc", 5)), "ab", "de"},
        {"format 6 keyword and description end at a zero",
         OldRecord(6, std::string("k\0\0\0long", 8), "t5").withDescription(std::string("\0d", 2)), "k", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The format-5 record after each case checks that reading resumes right after the text
        // terminator.
        MemoryStream stream(oldRecord(c.record) + oldRecord(OldRecord(5, "next")));
        TDictionaryItem item;
        ASSERT_TRUE(item.ReadFromStream(stream, true));
        EXPECT_EQ(item.GetKeyword(), c.keyword);
        EXPECT_EQ(item.GetText(), "t5");
        EXPECT_EQ(item.GetShortCut(), c.record.shortCut);
        EXPECT_EQ(item.GetFlags(), c.record.flags);
        EXPECT_EQ(item.GetDescription(), c.description);
        ASSERT_TRUE(item.ReadFromStream(stream, true));
        EXPECT_EQ(item.GetKeyword(), "next");
    }
}
