// Copy and paste of entries over the fake views and an in-memory clipboard: what Copy places,
// how Paste renames keywords and drops shortcuts that are taken, and what it leaves after a
// damaged or empty block.
#include <gtest/gtest.h>

#include <set>

#include "app/EntryClipboard.h"
#include "platform/MemoryClipboard.h"
#include "store/core/EntryBlock.h"
#include "tests/app/EntryViewFakes.h"

namespace tv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr TShortCut kF5 = 0x74;
constexpr TShortCut kF6 = 0x75;
constexpr TShortCut kF10 = 0x79;   // the default hot key

// Entry blocks are stored in the memory clipboard under this name, apart from its plain text.
const QString kFormat = QString::fromLatin1(kEntryClipboardFormat);

// Builds the entry a block is expected to hold; by default the text is empty and the shortcut and
// flags are 0.
TDictionaryItem item(const std::string& keyword, const std::string& text = {}, TShortCut shortcut = 0,
                     uint16_t flags = 0) {
    TDictionaryItem entry;
    entry.SetKeyword(keyword);
    entry.SetText(text);
    entry.SetShortCut(shortcut);
    entry.SetFlags(flags);
    return entry;
}

// The pointers point into items, which outlives the WriteEntryBlock call; the result is
// dereferenced, so the block is expected to be written.
std::string block(const std::vector<TDictionaryItem>& items) {
    std::vector<const TDictionaryItem*> pointers;
    for (const TDictionaryItem& entry : items) pointers.push_back(&entry);
    return *WriteEntryBlock(pointers);
}

class EntryClipboardTest : public ::testing::Test {
protected:
    EntryScene scene;
    MemoryClipboard memory;
    // The clipboard is built from scene and memory, so both must stay declared above it.
    EntryClipboard clipboard{scene.window, *scene.controller, *scene.entries, *scene.commands, scene.hotKeys, memory};

    // Row is 1-based and RefreshGrid takes an entry index; the cleared lines leave only those of
    // the action under test.
    void rebuild(int row = 1) {
        scene.entries->RefreshGrid(row - 1);
        scene.lines.clear();
    }
    void offer(const std::string& bytes) { memory.setData(kFormat, QByteArray::fromStdString(bytes)); }
    // Reads "none" when the format is absent, so a comparison with a block fails with a readable
    // value.
    std::string held() { return memory.data(kFormat).value_or(QByteArray("none")).toStdString(); }
    TDictionaryItem& entry(const std::string& keyword) {
        const int index = scene.list().IndexOfKeyword(keyword);
        EXPECT_GE(index, 0) << keyword;
        return *scene.list().GetItem(index);
    }
};

TEST_F(EntryClipboardTest, CopyPlacesTheCurrentRowOrTheWholeSelectionAndNothingElse) {
    scene.add("aa", "one");
    scene.add("bb", "two", kF5, TDictionaryItem::kLockedFlag, 1);
    scene.add("cc", "three");
    rebuild(2);
    // The clipboard first holds plain text, and after Copy the text is gone: Copy replaces the
    // clipboard's whole content.
    memory.setText("user text");
    EXPECT_TRUE(clipboard.Copy1Click());
    EXPECT_EQ(held(), block({item("bb", "two", kF5, TDictionaryItem::kLockedFlag)}));
    EXPECT_FALSE(memory.text());
    EXPECT_TRUE(clipboard.HoldsEntries());

    // Clicking row 1 and Shift-clicking row 3 selects three entries, and Copy writes all of them
    // in row order.
    scene.grid.click(1);
    scene.grid.shiftClick(3);
    EXPECT_TRUE(clipboard.Copy1Click());
    EXPECT_EQ(held(), block({item("aa", "one"), item("bb", "two", kF5, 1), item("cc", "three")}));
}

TEST_F(EntryClipboardTest, CopyOfNoEntryLeavesTheClipboardEmpty) {
    rebuild(1);   // the one blank row of an empty list
    // A block offered beforehand shows that a Copy with no entry leaves none on the clipboard.
    offer(block({item("old")}));
    EXPECT_FALSE(clipboard.Copy1Click());
    EXPECT_FALSE(clipboard.HoldsEntries());

    // With writes refused, Copy reports failure even though an entry exists.
    memory.setRefuseWrites(true);
    scene.add("aa");
    rebuild(1);
    EXPECT_FALSE(clipboard.Copy1Click());

    memory.setRefuseWrites(false);
    // A hidden window does nothing for a menu item, while the same command sent from code still
    // copies.
    scene.window.visible = false;   // a menu item of a hidden window does nothing
    EXPECT_FALSE(clipboard.Copy1Click(CommandSender::MenuItem));
    EXPECT_TRUE(clipboard.Copy1Click(CommandSender::Code));
}

// Only a suffix of a blank, "(", digits and ")" is dropped before " (n)" is added, and the stem is
// cut so that the result fits 32 characters: 28 k's plus " (1)" make 32, and 24 plus " (30000)"
// make 32.
TEST_F(EntryClipboardTest, RenamedKeywordDropsOnlyANumericSuffix) {
    const std::string long32(32, 'k');
    const struct {
        std::string keyword;
        int attempt;
        std::string renamed;
    } cases[] = {
        {"k", 1, "k (1)"},
        {"k (1)", 2, "k (2)"},
        {"abc (7)", 1, "abc (1)"},
        {"abc (123)", 4, "abc (4)"},
        {"x (1a)", 1, "x (1a) (1)"},
        {"x(12)", 1, "x(12) (1)"},     // no blank before "("
        {"ab ()", 1, "ab () (1)"},     // no digit after "("
        {"word)", 1, "word) (1)"},
        {long32, 1, std::string(28, 'k') + " (1)"},
        {long32, 30000, std::string(24, 'k') + " (30000)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EntryClipboard::RenamedKeyword(c.keyword, c.attempt), c.renamed) << c.keyword << " " << c.attempt;
    }
}

// The first paste gives "k (1)", "abc (1)", "x (1a) (1)", the 28-character "w" name with " (1)",
// and "new" as it is; the second gives the (2) names and "new (1)". Each paste counts all five.
TEST_F(EntryClipboardTest, PasteRenamesTakenKeywordsAndCountsEveryRecordTaken) {
    scene.add("k");
    scene.add("abc (7)");
    scene.add("x (1a)");
    scene.add(std::string(32, 'w'));
    rebuild();
    offer(block({item("k"), item("abc (7)"), item("x (1a)"), item(std::string(32, 'w')), item("new")}));
    EXPECT_EQ(clipboard.PasteEntries(), 5);
    EXPECT_EQ(clipboard.PasteEntries(), 5);
    for (const char* keyword : {"k (1)", "k (2)", "abc (1)", "abc (2)", "x (1a) (1)", "x (1a) (2)", "new (1)"}) {
        EXPECT_GE(scene.list().IndexOfKeyword(keyword), 0) << keyword;
    }
    EXPECT_GE(scene.list().IndexOfKeyword(std::string(28, 'w') + " (1)"), 0);
    EXPECT_GE(scene.list().IndexOfKeyword(std::string(28, 'w') + " (2)"), 0);
    EXPECT_GE(scene.list().IndexOfKeyword("new"), 0);
}

// The names a paste gives, as a search from (1) for every entry over the taken keywords.
std::set<std::string> namesSearchedFromOne(std::set<std::string> taken, const std::vector<std::string>& pasted) {
    for (std::string keyword : pasted) {
        // Each attempt renames the current candidate, but RenamedKeyword drops the numeric suffix
        // first, so every attempt starts from the same stem.
        for (int attempt = 1; attempt <= 30000 && taken.count(keyword); ++attempt) {
            // Keywords are compared as the dictionary stores them, so each candidate is normalised
            // before it is checked.
            keyword = TDictionaryItem::NormaliseKeyword(EntryClipboard::RenamedKeyword(keyword, attempt));
        }
        // A name still taken after the last attempt adds nothing, since inserting into the set
        // again has no effect.
        taken.insert(keyword);
    }
    return taken;
}

// Thirty w's with " (1)" make 34 characters, so the stem is cut to 28, and from " (10)" on it is
// cut to 27. The 30-character "blanks" name cut to 28 ends at its second blank.
TEST_F(EntryClipboardTest, PasteOfOneKeywordManyTimesNamesEachAsASearchFromOneWould) {
    const std::string w30(30, 'w');
    const std::string blanks = "ab cdefghijklmnopqrstuvwxyz ab";   // a cut ends at a blank
    const struct {
        const char* name;
        std::vector<std::string> dictionary;
        std::vector<std::string> pasted;
    } cases[] = {
        {"gaps in the numbers", {"k", "k (2)", "k (5)"}, {"k", "k", "k", "k", "k (1)", "k", "k (3)", "k", "k", "k"}},
        {"a suffix that grows a digit shortens the name", {w30}, std::vector<std::string>(12, w30)},
        {"a cut that ends at a blank", {blanks}, std::vector<std::string>(11, blanks)},
        {"numbered keywords share the search of their stem", {"ab (1)"},
         {"ab (1)", "ab", "ab (1)", "ab", "ab (7)", "ab (1)"}},
        {"keywords of the same paste", {}, {"x", "x", "y", "x (1)", "x", "y", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, so names never carry over from one case to the next; only
        // the memory clipboard is shared.
        EntryScene fresh;
        EntryClipboard pasting{fresh.window, *fresh.controller, *fresh.entries, *fresh.commands, fresh.hotKeys, memory};
        for (const std::string& keyword : c.dictionary) fresh.add(keyword);
        fresh.entries->RefreshGrid(0);
        std::vector<TDictionaryItem> items;
        for (const std::string& keyword : c.pasted) items.push_back(item(keyword));
        offer(block(items));
        EXPECT_EQ(pasting.PasteEntries(), static_cast<int>(c.pasted.size()));
        std::set<std::string> names;
        for (int i = 0; i < fresh.list().Count(); ++i) names.insert(fresh.list().GetKeyword(i));
        EXPECT_EQ(names, namesSearchedFromOne({c.dictionary.begin(), c.dictionary.end()}, c.pasted));
    }
}

TEST_F(EntryClipboardTest, EveryRenamedEntryLosesTheShortcutOfItsKeyword) {
    scene.add("aa", "", kF5);
    rebuild();
    offer(block({item("aa", "", kF5), item("aa", "", kF5), item("aa", "", kF5)}));
    EXPECT_EQ(clipboard.PasteEntries(), 3);
    EXPECT_EQ(entry("aa").GetShortCut(), kF5);
    for (const char* renamed : {"aa (1)", "aa (2)", "aa (3)"}) EXPECT_EQ(entry(renamed).GetShortCut(), 0) << renamed;
}

// Rows "k (1)" to "k (29999)" are taken, so the first "k" becomes "k (30000)". The other two run
// out of attempts and add nothing, yet still count, which leaves 30000 + 1 entries.
TEST_F(EntryClipboardTest, PastePastTheLastAttemptCountsTheEntryYetAddsNothing) {
    scene.add("k");
    for (int n = 1; n < 30000; ++n) scene.add("k (" + std::to_string(n) + ")");
    rebuild();
    offer(block({item("k"), item("k"), item("k")}));
    EXPECT_EQ(clipboard.PasteEntries(), 3);
    EXPECT_EQ(scene.list().Count(), 30001);
    EXPECT_GE(scene.list().IndexOfKeyword("k (30000)"), 0);
}

// F10 is the hot key and F5 belongs to "aa", so both are dropped; "first" keeps F6 and loses only
// the locked bit, keeping 0x0100; "second" finds F6 already taken by this paste.
TEST_F(EntryClipboardTest, PastedEntriesLoseTakenShortcutsAndTheLockedBit) {
    scene.add("aa", "", kF5);
    rebuild();
    const uint16_t lockedAndMore = TDictionaryItem::kLockedFlag | 0x0100;
    offer(block({item("hot", "", kF10), item("taken", "", kF5), item("first", "", kF6, lockedAndMore),
                 item("second", "", kF6), item("aa", "", kF5)}));
    EXPECT_EQ(clipboard.PasteEntries(), 5);
    EXPECT_EQ(entry("hot").GetShortCut(), 0);
    EXPECT_EQ(entry("taken").GetShortCut(), 0);
    EXPECT_EQ(entry("first").GetShortCut(), kF6);
    EXPECT_EQ(entry("first").GetFlags(), 0x0100);
    EXPECT_EQ(entry("second").GetShortCut(), 0);   // first of this paste holds F6 already
    EXPECT_EQ(entry("aa (1)").GetShortCut(), 0);   // renamed, so F5 belongs to another keyword
    EXPECT_EQ(entry("aa").GetShortCut(), kF5);
}

// The refresh goes to the last entry added: after "bb" and "zz", "bb (1)" sorts to index 1, and
// the damaged block adds only "zz (2)", which sorts to index 5.
TEST_F(EntryClipboardTest, PasteMarksModifiedAndShowsTheLastEntryAdded) {
    scene.add("mm");
    rebuild();
    const std::string a = block({item("zz"), item("bb")});
    // Cutting six bytes off leaves the first record whole and the second incomplete, so only "zz"
    // is pasted.
    const std::string damaged = a.substr(0, a.size() - 6);   // the second record cut off
    const std::string blankKeyword = block({item("   ")});
    const struct {
        const char* name;
        std::optional<std::string> bytes;
        int count;
        Lines lines;
    } cases[] = {
        {"nothing on the clipboard", std::nullopt, 0, {}},
        {"four bytes", std::string("\x01\0\0\0", 4), 0, {"modified", "refresh 0"}},
        {"two entries", a, 2, {"modified", "refresh 0"}},   // bb sorts first
        {"the same again: renamed", a, 2, {"modified", "refresh 1"}},
        {"second record cut off", damaged, 1, {"modified", "refresh 5"}},
        {"keyword blank after trimming", blankKeyword, 0, {"modified", "refresh 0"}},
    };
    for (const auto& c : cases) {
        memory.clear();
        if (c.bytes) offer(*c.bytes);
        // Clearing the flag first shows that each case marks the file modified exactly when any
        // bytes were offered, even when none of them became an entry.
        scene.controller->SetModified(false);
        scene.lines.clear();
        EXPECT_EQ(clipboard.PasteEntries(), c.count) << c.name;
        EXPECT_EQ(scene.lines, c.lines) << c.name;
        EXPECT_EQ(scene.controller->Modified(), c.bytes.has_value()) << c.name;
    }
    EXPECT_EQ(scene.keywords(), "bb|bb (1)|mm|zz|zz (1)|zz (2)");
}

// The current file is marked read-only, yet the paste still adds its entry.
TEST_F(EntryClipboardTest, PasteIgnoresAddRulesButWaitsForAFileOperation) {
    scene.steps.readOnly.insert(EntryScene::kCurrentFile);
    rebuild();
    offer(block({item("one")}));
    EXPECT_EQ(clipboard.PasteEntries(), 1);

    // While the guard is held the controller is busy, so the paste adds nothing and returns 0.
    BusyGuard::Hold busy(scene.controller->Busy());
    offer(block({item("two")}));
    EXPECT_EQ(clipboard.PasteEntries(), 0);
    EXPECT_EQ(scene.keywords(), "one");
}

} // namespace
} // namespace tv::test
