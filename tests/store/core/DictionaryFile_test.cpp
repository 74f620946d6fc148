/*
 * Exercises the dictionary file format end to end. It checks the CRC and header-scrambling
 * helpers, the exact bytes saved for an empty dictionary, and the refusal of damaged or unknown
 * headers. It also covers header-only files and loads, the move of version-5 header fields to
 * their version-7 offsets, files mixing format-5 and format-6 records, and saves that hit a short
 * write. Input bytes are built by the fixture helpers, wrapped in a MemoryStream and passed to
 * TDictionaryList::LoadFromStream. Saves go through SaveToStream into a MemoryStream and are
 * compared as raw bytes.
 */
#include <gtest/gtest.h>

#include "store/core/DictionaryFile.h"
#include "store/core/Exceptions.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "tests/store/core/DictionaryFixtures.h"
#include "tests/store/core/FileFixtures.h"
#include "tests/support/FailingStream.h"

using namespace tv;
using namespace tv::test;

namespace {

// The refusal test compares e.what() to this whole string, so any change to the refusal message
// must be made here too.
const std::string kRefused = "Unrecognized file header (you may need a newer version of Tavelkorn)";

// Saves into a fresh MemoryStream and returns every byte written, header first.
std::string savedBytes(const TDictionaryList& list) {
    MemoryStream stream;
    list.SaveToStream(stream);
    return stream.data();
}

} // namespace

// Scrambling is an XOR that starts with the key's high byte and then alternates: 0x01^0xA0=0xA1,
// 0x02^0x5F=0x5D, 0x03^0xA0=0xA3. Applying it a second time restores the input.
TEST(DictionaryFile, CrcCheckValueAndScrambling) {
    EXPECT_EQ(CalcCrc16("123456789", 9), 0x31C3);
    EXPECT_EQ(CalcCrc16("", 0), 0);
    std::string bytes = "\x01\x02\x03";
    ScrambleHeader(bytes.data(), bytes.size(), 0xA05F);
    EXPECT_EQ(bytes, "\xA1\x5D\xA3");
    ScrambleHeader(bytes.data(), bytes.size(), 0xA05F);
    EXPECT_EQ(bytes, "\x01\x02\x03");
}

// Traced: the cleared header's CRC 0x2461 is the scrambling key. Byte 0, the header size 212
// (0xD4), becomes 0xD4^0x24=0xF0, and byte 2, version 7, becomes 0x07^0x24=0x23. Bytes 4-5 hold
// the CRC itself, little-endian (0x61 0x24). Every zero byte turns into its key byte, which gives
// the 0x24 0x61 filler, and no records follow the 212 bytes.
TEST(DictionaryFile, EmptyDictionaryIsTheWorkedExample) {
    const TDictionaryHeader cleared;
    EXPECT_EQ(CalcCrc16(cleared.bytes().data(), cleared.bytes().size()), 0x2461);

    std::string expected = "\xF0\x61\x23\x61\x61\x24";
    while (expected.size() < 212) expected += "\x24\x61";
    const TDictionaryList list;
    EXPECT_EQ(savedBytes(list), expected);
    EXPECT_EQ(list.Header(), cleared);  // the save left the list's header as it was
}

// Each case must be refused with the one message above. This covers short input, unknown versions,
// a wrong size byte, a version-5 header of the wrong length, and a mismatched CRC.
TEST(DictionaryFile, RefusedHeaders) {
    struct Case {
        std::string name;
        std::string bytes;
    };
    const std::string valid = header(7) + record7("kw", "text");
    std::vector<Case> cases = {
        {"empty", ""},
        {"five bytes", valid.substr(0, 5)},
        {"cut header", valid.substr(0, 211)},
        {"version 8", scrambled(clearHeader(8))},
        {"version 4", scrambled(clearHeader(4))},
        {"header size 211", [] { std::string h = clearHeader(7); h[0] = char(211); return scrambled(h); }()},
        {"version-5 header of 212 bytes", [] { std::string h = clearHeader(5); return scrambled(h); }()},
        {"version-5 header cut short", scrambled(clearHeader5()).substr(0, 207)},
        {"crc byte 4 changed", [&] { std::string b = valid; b[4] ^= 0x01; return b; }()},
        {"crc byte 5 changed", [&] { std::string b = valid; b[5] ^= 0x80; return b; }()},
    };
    // Flipping one bit anywhere else in the scrambled header changes a decoded byte, so the CRC no
    // longer matches and the header is refused. Bytes 4 and 5 are skipped because the CRC cases
    // above already cover them.
    for (size_t offset = 0; offset < 212; ++offset) {
        if (offset == 4 || offset == 5) continue;
        std::string b = valid;
        b[offset] ^= 0x10;
        cases.push_back({"byte " + std::to_string(offset) + " flipped", b});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDictionaryList list;
        addKeywords(list, {"existing"});
        MemoryStream stream(c.bytes);
        // A refusal thrown as EListError counts as a failure even with the right message; only
        // other Exception types pass.
        try {
            list.LoadFromStream(stream);
            ADD_FAILURE() << "accepted";
        } catch (const EListError&) {
            ADD_FAILURE() << "wrong exception class";
        } catch (const Exception& e) {
            EXPECT_EQ(e.what(), kRefused);
        }
        // A main load has cleared the list before the header failed, and read nothing.
        EXPECT_EQ(list.Count(), 0);

        // A load into a link index must also throw, but it leaves the entries already in the list
        // untouched.
        TDictionaryList linked;
        addKeywords(linked, {"existing"});
        MemoryStream again(c.bytes);
        EXPECT_THROW(linked.LoadFromStream(again, {.linkIndex = 1}), Exception);
        EXPECT_EQ(keywordsOf(linked), "existing");
    }
}

// The info lines sit at offsets 14, 55 and 96, each a 40-byte field.
TEST(DictionaryFile, HeaderOnlyFileLoadsAsAnEmptyDictionary) {
    std::string clear = clearHeader(7, 0x0002, "First line", "Mine.tpf");
    putField(clear, 55, 40, "Second");
    putField(clear, 96, 40, "Third");
    MemoryStream stream(scrambled(clear));
    TDictionaryList list;
    addKeywords(list, {"gone"});
    const LoadResult result = list.LoadFromStream(stream);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetInfoLines(), (std::array<std::string, 3>{"First line", "Second", "Third"}));
    EXPECT_EQ(list.GetFileName(), "Mine.tpf");
    EXPECT_EQ(list.Header().flags(), 0x0002);
    EXPECT_EQ(list.Header().word(4), 0);  // CRC field zero in memory
    EXPECT_EQ(result.headerVersion, 7);
    // The load stops right after the 212-byte header, with nothing left over.
    EXPECT_EQ(result.stoppedAt, 212);
    EXPECT_EQ(result.bytesLeft, 0);
}

// The file is version 6, yet the loaded header's word 2 reads 7: the header is kept in memory in
// version-7 form. result.headerVersion still reports the version read from the file.
TEST(DictionaryFile, HeaderOnlyLoadReadsNoRecords) {
    MemoryStream stream(header(6) + oldRecord(OldRecord(6, "kw", "text")));
    TDictionaryList list;
    const LoadResult result = list.LoadFromStream(stream, {.headerOnly = true});
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(result.headerVersion, 6);
    EXPECT_EQ(list.Header().word(2), 7);
    EXPECT_EQ(result.stoppedAt, 212);
    // The one unread old record is counted as left over.
    EXPECT_EQ(result.bytesLeft, 126 + 5);
}

// The version-5 info lines at 10, 51 and 92, the reserved field at 133 and the file name at 167
// move to 14, 55, 96, 137 and 154. Word 8 stays where it is, and the field at 150 is dropped.
TEST(DictionaryFile, Version5HeaderMovesToTheVersion7Places) {
    std::string old = clearHeader5(0x8001);
    old.replace(8, 2, le16(0xBEEF));
    putField(old, 10, 40, "Info one");
    putField(old, 51, 40, std::string(40, 'x'), 60);  // a length byte above the field: cut to 40
    putField(old, 92, 40, "Info three");
    putField(old, 133, 16, "reserved");
    putField(old, 150, 16, "dropped");
    putField(old, 167, 40, "OLD.TPF");
    const std::string file = scrambled(old) + oldRecord(OldRecord(5, "five", "text 5").withFlags(0x0100)) +
                             oldRecord(OldRecord(6, "six", "text 6").withDescription("Sixth"));
    MemoryStream stream(file);
    TDictionaryList list;
    const LoadResult result = list.LoadFromStream(stream);
    EXPECT_EQ(result.headerVersion, 5);
    EXPECT_EQ(result.bytesLeft, 0);

    TDictionaryHeader expected;
    expected.setFlags(0x8001);
    expected.setWord(8, 0xBEEF);
    expected.setString(14, 40, "Info one");
    expected.setString(55, 40, std::string(40, 'x'));
    expected.setString(96, 40, "Info three");
    expected.setString(137, 16, "reserved");
    expected.setString(154, 40, "OLD.TPF");
    EXPECT_EQ(list.Header(), expected);
    // Records are kept in keyword order, and each takes the header's Locked bit: 0x0100 | 0x0001 =
    // 0x0101.
    EXPECT_EQ(keywordsOf(list), "five|six");
    EXPECT_EQ(list.GetItem(0)->GetFlags(), 0x0101);  // the header's Locked bit, other bits as read

    // Saved, it is a version-7 file of format-7 records.
    const std::string saved = savedBytes(list);
    TDictionaryList again;
    MemoryStream savedStream(saved);
    EXPECT_EQ(again.LoadFromStream(savedStream).headerVersion, 7);
    EXPECT_EQ(again.Header(), expected);
    // The format-6 record had no flags, so it saves with 1, the header's Locked bit.
    EXPECT_EQ(saved.substr(212), record7("five", "text 5", "", 0, 0x0101) + record7("six", "text 6", "Sixth", 0, 1));
}

// The file order is beta, alpha, delta, gamma, epsilon, while the list sorts them. The two old
// record formats may follow each other in any order within a version-6 file.
TEST(DictionaryFile, Version6FileMixesFormat5And6Records) {
    const std::string file = header(6) + oldRecord(OldRecord(6, "beta", "b6").withShortCut(0x2042)) +
                             oldRecord(OldRecord(5, "alpha", "a5").withDescription("First")) +
                             oldRecord(OldRecord(5, "delta", "")) +
                             oldRecord(OldRecord(6, "gamma", "g6").withLengthPlusOne(0)) +
                             oldRecord(OldRecord(6, "epsilon", "e6"));
    MemoryStream stream(file);
    TDictionaryList list;
    const LoadResult result = list.LoadFromStream(stream);
    EXPECT_EQ(result.headerVersion, 6);
    EXPECT_EQ(result.bytesLeft, 0);
    EXPECT_EQ(keywordsOf(list), "alpha|beta|delta|epsilon|gamma");
    EXPECT_EQ(list.GetItem(0)->GetDescription(), "First");
    EXPECT_EQ(list.GetItem(1)->GetShortCut(), 0x2042);
    EXPECT_EQ(list.GetItem(1)->GetText(), "b6");
    EXPECT_EQ(list.GetItem(4)->GetText(), "");  // L = 0: no text and no terminator
    EXPECT_EQ(list.GetItem(3)->GetText(), "e6");
}

// FailingStream passes `allowed` bytes on to `inner` and then fails. The cut points are the start,
// mid-header, the header's end, inside the first record, and one byte short of the whole file. At
// each one the save throws, and the bytes already passed on are exactly the prefix of a full save.
TEST(DictionaryFile, ShortWriteRaisesAndKeepsWhatWasWritten) {
    TDictionaryList list;
    addKeywords(list, {"one", "two"});
    const std::string full = savedBytes(list);
    for (int64_t allowed : {int64_t{0}, int64_t{100}, int64_t{212}, int64_t{220}, static_cast<int64_t>(full.size()) - 1}) {
        SCOPED_TRACE(allowed);
        MemoryStream inner;
        FailingStream failing(inner, allowed);
        try {
            list.SaveToStream(failing);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Error writing to file");
        }
        EXPECT_EQ(inner.data(), full.substr(0, static_cast<size_t>(allowed)));
    }
}
