/*
 * Tests a sorted list that owns dictionary entries. Add normalises each keyword, takes the entry
 * only when no equal keyword is present, and returns its position or -1. IndexOfKeyword,
 * FindNearest, GetItem and GetKeyword look entries up by keyword or by index. The small edge cases
 * run as one parameterised suite, each on a fresh empty list. Two of the larger tests compare the
 * list, over thousands of random operations, against a std::map model or against a second list
 * built with plain Add and RemoveAt. TotalChars, the info lines, the file name, the locked flag
 * and the header are checked as state kept by Add, Remove, Clear and the setters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "store/core/Exceptions.h"
#include "store/core/KeywordCollator.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "tests/store/core/DictionaryFixtures.h"

using namespace tv;
using tv::test::addKeywords;
using tv::test::keywordsOf;
using tv::test::makeEntry;

namespace {

// A named case for the parameterised suite. The name becomes the test's own name, so it must stay
// a valid gtest identifier made of letters, digits and underscores.
struct EdgeCase {
    const char* name;
    std::function<void(TDictionaryList&)> run;  // given an empty list
};

// The Holds test hands each case a newly built list, so no case sees entries left by another.
const EdgeCase kEdgeCases[] = {
    {"AddNormalisesAndRefusesCaseVariants", [](TDictionaryList& list) {
         addKeywords(list, {"apple", "zebra"});
         // Read from a record, so the keyword reaches Add untrimmed and in upper case.
         MemoryStream record(std::string("\0\0\0\0\x06Hello \0\x04\0\0\0one\0", 20));
         auto first = std::make_unique<TDictionaryItem>();
         ASSERT_TRUE(first->ReadFromMemoryStream(record));
         ASSERT_EQ(first->GetKeyword(), "Hello ");
         // "Hello " from the record is trimmed and lower-cased to "hello", which falls between
         // "apple" and "zebra" at position 1.
         EXPECT_EQ(list.Add(first), 1);
         // On success Add takes ownership and sets the caller's unique_ptr to null.
         EXPECT_EQ(first, nullptr);
         auto second = makeEntry("hello", "two");
         // "hello" equals the stored keyword, so Add refuses it with -1 and leaves the pointer
         // with the caller.
         EXPECT_EQ(list.Add(second), -1);
         ASSERT_NE(second, nullptr);  // still the caller's
         EXPECT_EQ(list.Count(), 3);
         EXPECT_EQ(keywordsOf(list), "apple|hello|zebra");
         EXPECT_EQ(list.GetItem(1)->GetText(), "one");
     }},
    {"AddLowerCasesAccentedCapitals", [](TDictionaryList& list) {
         // An empty keyword is accepted and, because it sorts first, takes position 0.
         auto item = makeEntry("");
         EXPECT_EQ(list.Add(item), 0);
         auto accented = std::make_unique<TDictionaryItem>();
         // The capital is lower-cased on the item itself, as kept shows after the add, and not
         // only in the list.
         accented->SetKeyword("\xC9" "COLE");
         TDictionaryItem* kept = accented.get();
         EXPECT_EQ(list.Add(accented), 1);
         EXPECT_EQ(kept->GetKeyword(), "\xE9" "cole");
         // Lookups fold case in the same way, so the capital form still finds index 1.
         EXPECT_EQ(list.IndexOfKeyword("\xC9" "cole"), 1);
     }},
    {"EmptyKeywordIsAccepted", [](TDictionaryList& list) {
         // "" sorts before "b", giving the order "|b". IndexOfKeyword trims its argument, so two
         // blanks look up the empty keyword.
         addKeywords(list, {"b", ""});
         EXPECT_EQ(keywordsOf(list), "|b");
         EXPECT_EQ(list.IndexOfKeyword("  "), 0);
     }},
    {"TotalCharsFollowsAddAndRemoveOnly", [](TDictionaryList& list) {
         auto described = makeEntry("abc", "12345", "  Desc ");     // 3 + 4 + 5
         // Without a description the text is counted a second time, cut to 80 characters. The 100
         // x's therefore add 100 + 80, plus 2 for "de".
         auto plain = makeEntry("de", std::string(100, 'x'));       // 2 + 80 + 100
         TDictionaryItem* plainEntry = plain.get();
         list.Add(described);
         list.Add(plain);
         EXPECT_EQ(list.TotalChars(), 12 + 182);
         // "ABC" normalises to the stored "abc" and is refused, so the total stays at 194.
         auto duplicate = makeEntry("ABC", "zzzzzzzz");
         list.Add(duplicate);
         EXPECT_EQ(list.TotalChars(), 194);
         plainEntry->SetText("y");  // in place: not counted until removed
         EXPECT_EQ(list.TotalChars(), 194);
         // Remove subtracts the entry's current sizes: keyword 2, text "y" 1 and its description
         // 1. The total drops by 4 rather than by the 182 that were added, because the running
         // total follows only Add and Remove.
         auto back = list.Remove(plainEntry);
         EXPECT_EQ(back.get(), plainEntry);
         EXPECT_EQ(list.TotalChars(), 194 - (2 + 1 + 1));
     }},
    {"FindNearestOnAnEmptyList", [](TDictionaryList& list) {
         // With no entries there is nothing to point at, so any key gives -1, the empty key
         // included.
         EXPECT_EQ(list.FindNearest(""), -1);
         EXPECT_EQ(list.FindNearest("abc"), -1);
     }},
    {"FindNearestWithAnEmptyKey", [](TDictionaryList& list) {
         addKeywords(list, {"b", "c"});
         // An empty key sorts before every keyword and gives the first entry.
         EXPECT_EQ(list.FindNearest(""), 0);
         addKeywords(list, {"!", ""});
         // Once "" has been added it becomes entry 0, and "!" sorts after it, so the answer is
         // still 0.
         EXPECT_EQ(list.FindNearest(""), 0);
         EXPECT_EQ(list.GetKeyword(0), "");
     }},
    {"FindNearestPastTheEndGivesTheLast", [](TDictionaryList& list) {
         addKeywords(list, {"alpha", "beta", "gamma"});
         // A key past every keyword gives the last index, not -1 or Count().
         EXPECT_EQ(list.FindNearest("zzz"), 2);
     }},
    {"FindNearestOfAKeywordOrAPrefix", [](TDictionaryList& list) {
         addKeywords(list, {"alpha", "hello", "help", "helpful", "zeta"});
         // An exact match gives its own slot, with case folded.
         EXPECT_EQ(list.FindNearest("help"), 2);
         EXPECT_EQ(list.FindNearest("HELP"), 2);
         // "hel" is not a keyword, so the first entry not sorting before it, "hello", is chosen.
         // "b" likewise falls on "hello", just after "alpha".
         EXPECT_EQ(list.FindNearest("hel"), 1);
         EXPECT_EQ(list.FindNearest("helpf"), 3);
         EXPECT_EQ(list.FindNearest("b"), 1);
     }},
    {"FindNearestLooksOneEntryAhead", [](TDictionaryList& list) {
         // "\xE1" (a acute) sorts after "a" but before "ab": the entry after it begins with "a".
         addKeywords(list, {"\xE1", "ab", "b"});
         EXPECT_EQ(keywordsOf(list), "\xE1|ab|b");
         // FindNearest("a") first lands on entry 0, the first entry not sorting before "a". Entry
         // 1 begins with "a", so the result moves on to 1.
         EXPECT_EQ(list.FindNearest("a"), 1);
         // No further than one entry.
         addKeywords(list, {"\xE1\xE1"});
         EXPECT_EQ(keywordsOf(list), "\xE1|\xE1\xE1|ab|b");
         // Entry 1 no longer begins with "a", and "ab", two entries on, is not considered, so the
         // answer stays 0.
         EXPECT_EQ(list.FindNearest("a"), 0);
     }},
    {"BlanksAroundAKey", [](TDictionaryList& list) {
         addKeywords(list, {"abc", "zz"});
         // IndexOfKeyword trims blanks and tabs and folds case before it compares. A mere prefix
         // such as "ab" is not a match.
         EXPECT_EQ(list.IndexOfKeyword("  Abc \t"), 0);
         EXPECT_EQ(list.IndexOfKeyword("ab"), -1);
         EXPECT_EQ(list.FindNearest("zz"), 1);
         EXPECT_EQ(list.FindNearest("  zz"), 0);  // searched with its blanks, which sort first
     }},
    {"RemoveOfAForeignEntryChangesNothing", [](TDictionaryList& list) {
         addKeywords(list, {"one", "two"});
         const int64_t total = list.TotalChars();
         // A separate item with an equal keyword is not one of the list's entries. Remove goes by
         // the object, so this item and nullptr both give nullptr and leave Count and TotalChars
         // unchanged.
         TDictionaryItem stranger;
         stranger.SetKeyword("one");
         EXPECT_EQ(list.Remove(&stranger), nullptr);
         EXPECT_EQ(list.Remove(nullptr), nullptr);
         EXPECT_EQ(list.Count(), 2);
         EXPECT_EQ(list.TotalChars(), total);
     }},
    {"FileNameOfFortyOneCharacters", [](TDictionaryList& list) {
         // 37 n's plus ".tpf" make 41 characters, one more than the limit.
         const std::string name41 = std::string(37, 'n') + ".tpf";
         ASSERT_EQ(name41.size(), 41u);
         try {
             list.SetFileName(name41);
             ADD_FAILURE() << "no error";
         } catch (const EListError& e) {
             EXPECT_STREQ(e.what(), "Filename cannot exceed 40 characters.");
         }
         // The setter keeps the first 40 characters even though it throws, so the stored name ends
         // up truncated rather than unchanged.
         EXPECT_EQ(list.GetFileName(), name41.substr(0, 40));
         // A name of exactly 40 characters is within the limit.
         EXPECT_NO_THROW(list.SetFileName(name41.substr(0, 40)));
     }},
    {"ClearRestoresANewList", [](TDictionaryList& list) {
         addKeywords(list, {"a", "b"});
         list.SetInfoLines("one", "two", "three");
         list.SetFileName("x.tpf");
         list.SetLocked(true);
         // Clear resets the entries, the total, the info lines, the file name, the lock and the
         // header together, so the header compares equal to a default-built one.
         list.Clear();
         EXPECT_EQ(list.Count(), 0);
         EXPECT_EQ(list.TotalChars(), 0);
         EXPECT_EQ(list.GetInfoLines(), (std::array<std::string, 3>{"", "", ""}));
         EXPECT_EQ(list.GetFileName(), "");
         EXPECT_FALSE(list.Locked());
         EXPECT_EQ(list.Header(), TDictionaryHeader());
         EXPECT_EQ(list.Header().word(0), 212);
         EXPECT_EQ(list.Header().word(2), 7);
     }},
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class ListEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ListEdgeCase, Holds) {
    TDictionaryList list;
    GetParam().run(list);
}

// The name generator appends each case's name to the test, so a failure reports e.g.
// TDictionaryList/ListEdgeCase.Holds/EmptyKeywordIsAccepted.
INSTANTIATE_TEST_SUITE_P(TDictionaryList, ListEdgeCase, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(TDictionaryList, IndexErrorsNameTheIndex) {
    TDictionaryList list;
    addKeywords(list, {"a", "b"});
    // With two entries only 0 and 1 are valid. Each of -1, 2 and 100 must throw EListError naming
    // that index, and RemoveAt must remove nothing.
    for (int bad : {-1, 2, 100}) {
        const std::string message = "List index out of bounds (" + std::to_string(bad) + ")";
        try {
            list.GetItem(bad);
            ADD_FAILURE();
        } catch (const EListError& e) {
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_THROW(list.GetKeyword(bad), EListError);
        EXPECT_THROW(list.RemoveAt(bad), EListError);
    }
    EXPECT_EQ(list.Count(), 2);
}

TEST(TDictionaryList, EntryChangedInPlaceKeepsItsSlot) {
    TDictionaryList list;
    addKeywords(list, {"apple", "mango", "zebra"});
    TDictionaryItem* mango = list.GetItem(1);
    // The list keeps the keyword each entry was added with. Changing the item afterwards neither
    // moves it nor changes what GetKeyword and IndexOfKeyword see.
    mango->SetKeyword("aaa");
    EXPECT_EQ(list.GetKeyword(1), "mango");
    EXPECT_EQ(list.IndexOfKeyword("mango"), 1);
    EXPECT_EQ(list.IndexOfKeyword("aaa"), -1);
    // Remove and add again: now sorted by its new keyword.
    auto item = list.Remove(mango);
    EXPECT_EQ(list.Add(item), 0);
    EXPECT_EQ(keywordsOf(list), "aaa|apple|zebra");
}

TEST(TDictionaryList, HeaderFieldsOfTheList) {
    TDictionaryList list;
    const std::string long50(50, 'L');
    // Info lines longer than 40 characters are cut without an error, unlike the file name, which
    // throws.
    list.SetInfoLines("first", long50, "");
    EXPECT_EQ(list.GetInfoLines(), (std::array<std::string, 3>{"first", long50.substr(0, 40), ""}));
    list.SetFileName("Work.tpf");
    EXPECT_EQ(list.GetFileName(), "Work.tpf");
    EXPECT_EQ(list.Header().bytes()[154], 8);

    list.SetLocked(true);
    EXPECT_TRUE(list.Locked());
    // The locked state is held in the header's flags: 1 when set and 0 when cleared.
    EXPECT_EQ(list.Header().flags(), 1);
    list.SetLocked(false);
    EXPECT_EQ(list.Header().flags(), 0);
}

// Many adds and removals in random order against a model of the same collation: catches slots
// that lose their order or their positions as blocks split and merge.
TEST(TDictionaryList, StaysSortedThroughRandomAddsAndRemovals) {
    // A fixed seed makes a failure repeat with the same sequence of keywords.
    std::mt19937 random(12345);
    auto randomKeyword = [&] {
        // The alphabet mixes cases, digits, a blank, a hyphen and bytes above 127, so case
        // folding, trimming and collation all come into play. sizeof - 1 leaves out the
        // terminating zero.
        static const char alphabet[] = "abcdeEFG019 -\xE9\xC9\xE1";
        // Keywords are 1 to 7 characters long.
        std::string k(1 + random() % 7, 'a');
        for (char& c : k) c = alphabet[random() % (sizeof alphabet - 1)];
        return k;
    };
    const KeywordCollator& collator = KeywordCollator::instance();
    // The map is keyed by the collator's sort key. Keywords the list counts as equal collapse to
    // one model entry, and the map's iteration order is the order the list must keep.
    std::map<std::string, std::string> model;  // sort key -> normalised keyword
    TDictionaryList list;
    for (int round = 0; round < 6000; ++round) {
        const std::string k = randomKeyword();
        const std::string normal = TDictionaryItem::NormaliseKeyword(k);
        auto item = makeEntry(k);
        const int position = list.Add(item);
        const bool fresh = model.emplace(collator.sortKey(normal), normal).second;
        // Add must succeed exactly when the model gained a new key, and must return -1 otherwise.
        ASSERT_EQ(position >= 0, fresh) << k;
        // Every third round also removes a random slot, so the list both grows and shrinks.
        if (round % 3 == 2 && list.Count() > 0) {
            const int at = static_cast<int>(random() % static_cast<unsigned>(list.Count()));
            const std::string gone = list.GetKeyword(at);
            list.RemoveAt(at);
            model.erase(collator.sortKey(gone));
        }
    }
    // Empty most of it again so that blocks merge.
    while (list.Count() > 300) {
        const int at = static_cast<int>(random() % static_cast<unsigned>(list.Count()));
        model.erase(collator.sortKey(list.GetKeyword(at)));
        list.RemoveAt(at);
    }
    // The final walk checks every slot three ways: the keyword by index, the item's own keyword,
    // and the index found from the keyword.
    ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    int i = 0;
    for (const auto& [key, keyword] : model) {
        ASSERT_EQ(list.GetKeyword(i), keyword) << i;
        ASSERT_EQ(list.GetItem(i)->GetKeyword(), keyword);
        ASSERT_EQ(list.IndexOfKeyword(keyword), i);
        ++i;
    }
}

TEST(TDictionaryList, LargeListsKeepPositionsAcrossBlocks) {
    TDictionaryList list;
    // Holds "k", five digits and the terminator.
    char buffer[16];
    // Descending adds: every insertion goes to the front.
    for (int n = 4999; n >= 0; --n) {
        // Zero padding makes text order match numeric order, so "k" plus n ends up at index n.
        std::snprintf(buffer, sizeof buffer, "k%05d", n);
        auto item = makeEntry(buffer);
        ASSERT_EQ(list.Add(item), 0);
    }
    // Samples positions 0, 997, 1994, 2991, 3988 and 4985 across the list.
    for (int n = 0; n < 5000; n += 997) {
        std::snprintf(buffer, sizeof buffer, "k%05d", n);
        EXPECT_EQ(list.IndexOfKeyword(buffer), n);
        EXPECT_EQ(list.GetKeyword(n), buffer);
        EXPECT_EQ(list.FindNearest(buffer), n);
    }
    // "k02500x" sorts after "k02500" and before "k02501", so the nearest entry is at 2501.
    EXPECT_EQ(list.FindNearest("k02500x"), 2501);
    auto taken = list.RemoveAt(2500);
    EXPECT_EQ(taken->GetKeyword(), "k02500");
    // Removing slot 2500 shifts every later entry down by one.
    EXPECT_EQ(list.IndexOfKeyword("k02501"), 2500);
}

// Merging with one lookup ends exactly as IndexOfKeyword, RemoveAt and Add would: the same
// order, entries and TotalChars, across block boundaries (the last slot of a block included).
TEST(TDictionaryList, AddOrFindAndReplaceAtMatchTheThreeStepMerge) {
    // A fixed seed keeps the sequence of keywords and texts repeatable.
    std::mt19937 random(777);
    TDictionaryList merged, stepwise;
    for (int round = 0; round < 12000; ++round) {
        char keyword[16];
        // There are only 4000 distinct keywords over 12000 rounds, so most later rounds hit an
        // existing entry. The leading blank and the capital K check that both paths normalise in
        // the same way.
        std::snprintf(keyword, sizeof keyword, " K%04u", static_cast<unsigned>(random() % 4000));
        // A text of 0 to 29 bytes plus the round number makes every text unique. Comparing texts
        // therefore proves which entry sits in each slot, and TotalChars changes with each
        // replacement.
        const std::string text(random() % 30, 't');
        auto one = makeEntry(keyword, text + std::to_string(round));
        auto other = makeEntry(keyword, text + std::to_string(round));
        bool added = false;
        // AddOrFind either inserts the entry and sets added, or leaves the entry with the caller
        // and returns the slot of the equal keyword.
        const int position = merged.AddOrFind(one, added);
        const int found = stepwise.IndexOfKeyword(keyword);
        ASSERT_EQ(added, found < 0);
        if (added) {
            ASSERT_EQ(stepwise.Add(other), position);
            continue;
        }
        ASSERT_EQ(position, found);
        ASSERT_NE(one, nullptr);   // still the caller's
        // ReplaceAt takes the new entry, hands back the old one and keeps the slot, since the
        // keyword is the same.
        auto old = merged.ReplaceAt(position, one);
        EXPECT_EQ(one, nullptr);
        EXPECT_EQ(old->GetText(), stepwise.GetItem(found)->GetText());
        stepwise.RemoveAt(found);
        ASSERT_EQ(stepwise.Add(other), found);
    }
    ASSERT_EQ(merged.Count(), stepwise.Count());
    // The totals must agree, so ReplaceAt has to subtract the old entry and add the new one, as
    // RemoveAt followed by Add does.
    EXPECT_EQ(merged.TotalChars(), stepwise.TotalChars());
    for (int i = 0; i < merged.Count(); ++i) {
        ASSERT_EQ(merged.GetKeyword(i), stepwise.GetKeyword(i));
        ASSERT_EQ(merged.GetItem(i)->GetText(), stepwise.GetItem(i)->GetText());
        ASSERT_EQ(merged.IndexOfKeyword(merged.GetKeyword(i)), i);
        ASSERT_EQ(merged.GetItem(i)->GetKeyword(), merged.GetKeyword(i));
    }
}

TEST(TDictionaryList, ReplaceAtRefusesAnotherKeyword) {
    TDictionaryList list;
    addKeywords(list, {"apple", "pear"});
    const int64_t chars = list.TotalChars();
    auto stranger = makeEntry("plum", "p");
    // A different keyword or an index past the end throws, and the entry stays with the caller.
    EXPECT_THROW(list.ReplaceAt(0, stranger), EListError);
    EXPECT_THROW(list.ReplaceAt(2, stranger), EListError);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(keywordsOf(list), "apple|pear");
    EXPECT_EQ(list.TotalChars(), chars);
    // "  PEAR " normalises to "pear", so it may replace slot 1.
    auto same = makeEntry("  PEAR ", "a longer text than before");
    // The old text "text of pear" is 12 bytes and the new one 25, and each counts twice in
    // TotalChars.
    EXPECT_EQ(list.ReplaceAt(1, same)->GetText(), "text of pear");
    EXPECT_EQ(list.GetItem(1)->GetKeyword(), "pear");
    EXPECT_EQ(list.TotalChars(), chars - 2 * 12 + 2 * 25);   // the text is also the display description
    bool added = true;
    auto duplicate = makeEntry("Apple");
    // "Apple" finds "apple" at 0 and sets added to false, and the entry is not taken.
    EXPECT_EQ(list.AddOrFind(duplicate, added), 0);
    EXPECT_FALSE(added);
    EXPECT_NE(duplicate, nullptr);
}
