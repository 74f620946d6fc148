/*
 * Tests how TDictionaryList loads and saves dictionary files. It covers damaged tails, format-7
 * length fields and zero bytes, and old formats surviving a save. It also covers duplicate
 * keywords, the header's Locked bit, linked dictionaries with shortcut registration, byte-exact
 * round trips, sorted saves, progress reporting and a list that changes during a save. Global
 * operator new is replaced so the hostile-file test can measure its largest allocation. The load
 * and saved helpers wrap MemoryStream, and the two sink classes record the shortcuts and progress
 * calls made by a load or save.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>

#include "store/core/Exceptions.h"
#include "store/core/ProgressSink.h"
#include "store/core/ShortcutList.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "tests/store/core/DictionaryFixtures.h"
#include "tests/store/core/FileFixtures.h"

// The largest single allocation since the last reset: shows that a hostile length allocates
// nothing large. Replaces the global allocation functions of this test program.
namespace {
// The hostile-file test resets this to zero before each case. The replacement operators below
// apply to every test in this program.
std::atomic<size_t> largestAllocation{0};
void noteAllocation(size_t n) {
    size_t seen = largestAllocation.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads `seen`, so the loop ends once the stored maximum is
    // at least n or the exchange succeeds. This also absorbs spurious failures and concurrent
    // allocations.
    while (n > seen && !largestAllocation.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {}
}
} // namespace

void* operator new(size_t n) {
    noteAllocation(n);
    // malloc(0) may return null, so a zero-size request asks for one byte; a null result then
    // always means out of memory.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
// Every block comes from malloc above, so all delete forms free it. The sized forms ignore the
// size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

using namespace tv;
using namespace tv::test;

namespace {

// Loads bytes into the list; the default options give a main load with no progress and no shortcut
// list.
LoadResult load(TDictionaryList& list, const std::string& bytes, const LoadOptions& options = {}) {
    MemoryStream stream(bytes);
    return list.LoadFromStream(stream, options);
}

std::string saved(const TDictionaryList& list, ProgressSink* progress = nullptr) {
    MemoryStream stream;
    list.SaveToStream(stream, progress);
    return stream.data();
}

// Records each text passed to add, in order. It refuses any text it has already seen, so it
// accepts only the first claim on a shortcut.
class RefusingShortcuts : public ShortcutList {
public:
    bool add(const std::string& text) override {
        added.push_back(text);
        return seen.insert(text).second;
    }
    std::set<std::string> seen;
    std::vector<std::string> added;
};

// Records the range, every position and the number of processEvents calls. onEvents lets a test
// run code in the middle of a load or save.
class RecordingProgress : public ProgressSink {
public:
    void setRange(int minimum, int maximum) override {
        this->minimum = minimum;
        this->maximum = maximum;
    }
    void setPosition(int position) override { positions.push_back(position); }
    void processEvents() override {
        ++steps;
        if (onEvents) onEvents();
    }
    int minimum = -1, maximum = -1, steps = 0;
    std::vector<int> positions;
    std::function<void()> onEvents;

    // The range must be 0 to expectedMaximum, with no more processEvents calls than that.
    // Positions must stay inside the range and never decrease.
    void expectWellFormed(int expectedMaximum) const {
        EXPECT_EQ(minimum, 0);
        EXPECT_EQ(maximum, expectedMaximum);
        EXPECT_LE(steps, expectedMaximum);
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_GE(positions[i], 0);
            EXPECT_LE(positions[i], expectedMaximum);
            if (i > 0) {
                EXPECT_GE(positions[i], positions[i - 1]);
            }
        }
    }
};

// A version-7 file of `entries` records with texts of length i % 50. The zero-padded keywords sort
// in file order, so saving the loaded list reproduces the file exactly.
std::string fileOf(int entries) {
    std::string file = header();
    char keyword[16];
    for (int i = 0; i < entries; ++i) {
        std::snprintf(keyword, sizeof keyword, "k%05d", i);
        file += record7(keyword, std::string(static_cast<size_t>(i % 50), 't'));
    }
    return file;
}

} // namespace

TEST(DictionaryLoad, DamagedTailEndsTheLoadQuietly) {
    const std::string records = record7("alpha", "a") + record7("beta", "b");
    const std::string cut = record7("gamma", "the lost text");
    struct Case {
        const char* name;
        std::string tail;
    };
    const Case cases[] = {
        {"three stray bytes", "\x01\x02\x03"},
        {"a cut-off text", cut.substr(0, cut.size() - 4)},
        {"a record without its terminator", cut.substr(0, cut.size() - 1)},
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDictionaryList list;
        const LoadResult result = load(list, header() + records + c.tail);
        EXPECT_EQ(keywordsOf(list), "alpha|beta");
        // stoppedAt is the end of the last whole record: 212 plus both good records. Everything
        // after it is counted in bytesLeft, and no exception is raised.
        EXPECT_EQ(result.stoppedAt, static_cast<int64_t>(212 + records.size()));
        EXPECT_EQ(result.bytesLeft, static_cast<int64_t>(c.tail.size()));
    }
}

// The keyword "kw\0junk" is cut at its zero byte and sorts as "kw". A text length of 1 whose only
// byte is zero reads as empty text. The zero in the middle of "a\0b" is kept.
TEST(DictionaryLoad, Format7LengthsAndZeroBytes) {
    const std::string file = header() + record7Raw(0, 0, "empty", "", 0, "") + record7Raw(0, 0, "one", "", 1, std::string(1, '\0')) +
                             record7("zero", std::string("a\0b", 3)) + record7(std::string("kw\0junk", 7), "t");
    TDictionaryList list;
    EXPECT_EQ(load(list, file).bytesLeft, 0);
    ASSERT_EQ(keywordsOf(list), "empty|kw|one|zero");
    EXPECT_EQ(list.GetItem(0)->GetText(), "");
    EXPECT_EQ(list.GetItem(2)->GetText(), "");
    EXPECT_EQ(list.GetItem(3)->GetText(), std::string("a\0b", 3));
}

// Old records are read, saved as format 7 and read again, and the second read must match the
// first. In the first case "ab\0x" is cut to "ab" and dropped as a duplicate. In the last case
// "b\0a" becomes "b" and sorts after "ab".
TEST(DictionaryLoad, OldFilesReadTheSameEntriesAfterASave) {
    // Keywords and descriptions with zero bytes in them, in records of both old formats.
    struct Case {
        const char* name;
        uint16_t headerVersion;
        std::string records;
        std::string keywords;
    };
    const Case cases[] = {
        {"two keywords that agree up to a zero", 5,
         oldRecord(OldRecord(5, "ab", "text one").withDescription("first")) +
             oldRecord(OldRecord(5, std::string("ab\0x", 4), "text two").withDescription(std::string("de\0sc", 5))),
         "ab"},
        {"descriptions with zero bytes", 6,
         oldRecord(OldRecord(6, "old0", "t0").withDescription(std::string("des\0", 4))) +
             oldRecord(OldRecord(5, "old1", "t1").withDescription(std::string("\0\0\0\x04" "d", 5))),
         "old0|old1"},
        {"a keyword that ends at a zero sorts by what is kept", 6,
         oldRecord(OldRecord(6, std::string("b\0a", 3), "t")) + oldRecord(OldRecord(6, "ab", "t")), "ab|b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file =
            (c.headerVersion == 5 ? scrambled(clearHeader5()) : scrambled(clearHeader(6))) + c.records;
        TDictionaryList first;
        load(first, file);
        EXPECT_EQ(keywordsOf(first), c.keywords);
        TDictionaryList again;
        load(again, saved(first));
        ASSERT_EQ(keywordsOf(again), keywordsOf(first));
        for (int i = 0; i < first.Count(); ++i) {
            EXPECT_EQ(again.GetItem(i)->GetDescription(), first.GetItem(i)->GetDescription()) << i;
            EXPECT_EQ(again.GetItem(i)->GetText(), first.GetItem(i)->GetText()) << i;
        }
    }
}

// "SAME " matches "Same", so it is dropped: the kept keyword is stored lower-case, holds the first
// text, and the dropped entry adds nothing to TotalChars.
TEST(DictionaryLoad, FirstOfTwoCaseVariantsWins) {
    TDictionaryList list;
    load(list, header() + record7("Same", "first") + record7("SAME ", "second") + record7("other", "o"));
    EXPECT_EQ(keywordsOf(list), "other|same");
    EXPECT_EQ(list.GetItem(1)->GetText(), "first");
    EXPECT_EQ(list.TotalChars(), (4 + 5 + 5) + (5 + 1 + 1));
}

// An entry's own bit 0 is replaced by the header's, and its other bits are kept. Record "a" with
// flags 0x0001 loads as 0x0000 under header flags 0, and record "b" loads as 0x8001 under header
// flags 1.
TEST(DictionaryLoad, EveryEntryTakesTheHeaderLockedBit) {
    for (uint16_t headerFlags : {uint16_t{0x0000}, uint16_t{0x0001}}) {
        SCOPED_TRACE(headerFlags);
        TDictionaryList list;
        load(list, header(7, headerFlags) + record7("a", "", "", 0, 0x0001) + record7("b", "", "", 0, 0x8000));
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.GetItem(0)->GetFlags(), 0x0000 | headerFlags);
        EXPECT_EQ(list.GetItem(1)->GetFlags(), 0x8000 | headerFlags);
    }
}

// The first load has no shortcut list, so the own entry's 0x2041 is registered by hand.
TEST(DictionaryLoad, LinkedDictionaryOnlyAddsEntries) {
    TDictionaryList list;
    load(list, scrambled(clearHeader(7, 0x0001, "Own dictionary", "own.tpf")) + record7("shared", "own") +
                   record7("mine", "m", "", 0x2041));
    const TDictionaryHeader ownHeader = list.Header();

    RefusingShortcuts shortcuts;
    shortcuts.add("8257");  // 0x2041, the own entry's shortcut
    const std::string linkedFile = scrambled(clearHeader(7, 0, "Linked", "link.tpf")) +
                                   record7("SHARED", "linked") + record7("theirs", "t", "", 0x2041) +
                                   record7("more", "m2", "", 0xA042) + record7("plain", "p");
    // A linked load keeps the own header, drops "SHARED" as a duplicate of the own "shared", and
    // tags the rest with link index 2.
    const LoadResult result = load(list, linkedFile, {.linkIndex = 2, .shortcuts = &shortcuts});
    EXPECT_EQ(result.headerVersion, 7);
    EXPECT_EQ(list.Header(), ownHeader);
    EXPECT_EQ(keywordsOf(list), "mine|more|plain|shared|theirs");
    EXPECT_EQ(list.GetItem(3)->GetText(), "own");
    EXPECT_EQ(list.GetItem(3)->GetLinkIndex(), 0);
    for (int i : {1, 2, 4}) {
        EXPECT_EQ(list.GetItem(i)->GetLinkIndex(), 2);
        EXPECT_TRUE(list.GetItem(i)->Locked());  // the Locked bit of the list it joined
    }
    EXPECT_EQ(list.GetItem(4)->GetShortCut(), 0);       // refused: the own entry has it
    EXPECT_EQ(list.GetItem(1)->GetShortCut(), 0xA042);  // accepted
    // Registered as unsigned decimal, "0" for none; the dropped duplicate registers nothing.
    EXPECT_EQ(shortcuts.added, (std::vector<std::string>{"8257", "8257", "41026", "0"}));

    // A save writes the own entries only.
    TDictionaryList reread;
    load(reread, saved(list));
    EXPECT_EQ(keywordsOf(reread), "mine|shared");
}

// Within one file the first record read keeps a shortcut; "a" asks for the same 0x0070 later and
// gets 0. Item 0 is "a", 1 is "b" and 2 is "c".
TEST(DictionaryLoad, ShortcutListRefusingDuplicatesWithinOneFile) {
    RefusingShortcuts shortcuts;
    TDictionaryList list;
    load(list, header() + record7("b", "", "", 0x0070) + record7("a", "", "", 0x0070) + record7("c", "", "", 0),
         {.shortcuts = &shortcuts});
    EXPECT_EQ(list.GetItem(1)->GetShortCut(), 0x0070);  // "b", read first
    EXPECT_EQ(list.GetItem(0)->GetShortCut(), 0);
    EXPECT_EQ(list.GetItem(2)->GetShortCut(), 0);
}

// Reserved words, reserved fields and stray bytes after a string's characters must all come back
// unchanged. A save must therefore write the loaded header bytes as they are, not rebuild them
// from the strings. The records reach the limits: 255-byte keyword and description, a 70000-byte
// text, and all flag bits set.
TEST(DictionarySave, Version7FileWithReservedFieldsRoundTripsByteForByte) {
    std::string clear = clearHeader(7, 0xF0F1, "Info line one", "ROUND.TPF");
    for (size_t offset : {8, 10, 12}) clear.replace(offset, 2, le16(static_cast<uint16_t>(0x1234 + offset)));
    putField(clear, 55, 40, "two");
    putField(clear, 96, 40, std::string(40, '3'));
    putField(clear, 137, 16, "reserved one");
    putField(clear, 195, 16, std::string(16, 'R'));
    // Offset 14 holds the first info line's length byte, followed by its 13 characters; this byte
    // lies 2 past them.
    clear[14 + 1 + 13 + 2] = '\x55';  // bytes after an information line's characters
    clear[154 + 1 + 9 + 5] = '\x66';
    const std::string file = scrambled(clear) +
                             record7("alpha", "line\r\nline\t{@KEY Enter}", "  spaced description  ", 0x2041, 0x8001) +
                             record7("beta", "", "", 0, 0x0001) +
                             record7("gamma", std::string("zero\0inside", 11), std::string(255, 'D'), 0xFFFF, 0xFFFF) +
                             record7(std::string(255, 'k'), std::string(70000, 'T'), "", 0, 0x0003);
    TDictionaryList list;
    load(list, file);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(saved(list), file);
}

TEST(DictionarySave, SavesInKeywordOrderWhateverTheFileOrder) {
    TDictionaryList list;
    load(list, header() + record7("zulu", "z") + record7("alpha", "a") + record7("mike", "m"));
    EXPECT_EQ(saved(list), header() + record7("alpha", "a") + record7("mike", "m") + record7("zulu", "z"));
}

// Load progress runs 0..10 and starts at 1, while save progress runs 0..25 and starts at 0. The
// entry counts go from one to thousands, including 24, 25 and 26 around the save range's maximum.
TEST(DictionaryProgress, LoadAndSaveStayInRangeAndNeverFall) {
    for (int entries : {1, 3, 24, 25, 26, 400, 3000}) {
        SCOPED_TRACE(entries);
        const std::string file = fileOf(entries);
        TDictionaryList list;
        RecordingProgress loading;
        load(list, file, {.progress = &loading});
        ASSERT_EQ(list.Count(), entries);
        loading.expectWellFormed(10);
        ASSERT_FALSE(loading.positions.empty());
        EXPECT_EQ(loading.positions.front(), 1);

        RecordingProgress saving;
        EXPECT_EQ(saved(list, &saving), file);
        saving.expectWellFormed(25);
        ASSERT_FALSE(saving.positions.empty());
        EXPECT_EQ(saving.positions.front(), 0);
    }
}

// Only exact halves go to the even neighbour (2.5 to 2, -1.5 to -2); 2.4999 and 2.5001 round as
// usual.
TEST(DictionaryProgress, RoundingHalvesToEven) {
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {-1.5, -2}, {7.0, 7}};
    for (const auto& [x, rounded] : cases) EXPECT_EQ(RoundHalfToEven(x), rounded) << x;
}

// Each progress event removes up to 30 entries from the end and adds one new entry. The saved file
// must still hold only whole records and keep the progress within its range.
TEST(DictionaryProgress, EventsThatChangeTheListDuringASave) {
    TDictionaryList list;
    load(list, fileOf(200));
    RecordingProgress progress;
    int round = 0;
    progress.onEvents = [&] {
        // Another command runs meanwhile: it removes entries and adds one.
        for (int i = 0; i < 30 && list.Count() > 0; ++i) list.RemoveAt(list.Count() - 1);
        auto extra = makeEntry("added" + std::to_string(round++), "x");
        list.Add(extra);
    };
    const std::string file = saved(list, &progress);
    progress.expectWellFormed(25);
    TDictionaryList reread;
    const LoadResult result = load(reread, file);
    EXPECT_EQ(result.bytesLeft, 0);  // every record written is whole
    EXPECT_GT(reread.Count(), 0);
}

// Each file claims a length larger than its data or has a wrong format field. The load must end
// without throwing, keep the good entries read before the damage, and allocate under 256 KiB at
// any one time.
TEST(DictionaryLoad, HostileFilesEndTheLoadWithoutLargeAllocations) {
    struct Case {
        const char* name;
        std::string file;
        int entriesKept;
    };
    const std::string good = record7("good", "g");
    const std::string goodOld = oldRecord(OldRecord(6, "good", "g"));
    const Case cases[] = {
        {"format 7 with L = 2^31-1", header() + good + record7Raw(0, 0, "evil", "", 0x7FFFFFFF, "tiny"), 1},
        {"format 7 with L just above what is left", header() + good + record7Raw(0, 0, "evil", "", 70000, std::string(60000, 'x')), 1},
        {"format 6 with L = 2^31-1", header(6) + goodOld + oldRecord(OldRecord(6, "evil").withLengthPlusOne(0x7FFFFFFF)) + "xx", 1},
        {"format 5 with a negative L", header(6) + goodOld + oldRecord(OldRecord(5, "evil").withLengthPlusOne(-7)), 1},
        {"format 6 with length bytes of 255", header(6) + oldRecord(OldRecord(6, "abc", "t").withLengthBytes(255, 255)) + goodOld, 2},
        {"format 5 with a wrong size word", header(6) + goodOld + oldRecord(OldRecord(5, "evil").withSizeWord(0xFFFF)), 1},
        {"version word 7 in a version-6 file", header(6) + goodOld + record7("evil", "t") + goodOld, 1},
        {"format 7 keyword length beyond the end", header() + good + std::string("\0\0\0\0\xFF", 5), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDictionaryList list;
        largestAllocation = 0;
        EXPECT_NO_THROW(load(list, c.file));
        // A 2^31-1 length, if trusted, would ask for about 2 GiB here.
        EXPECT_LT(largestAllocation.load(), size_t{256 * 1024});
        EXPECT_EQ(list.Count(), c.entriesKept);
    }
}
