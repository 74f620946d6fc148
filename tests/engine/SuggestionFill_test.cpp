/*
 * Tests SuggestionFill, which, for the word being typed, finds the keyword at or after it in the
 * dictionary's sorted order. It fills numbered slots with "[Fn]  keyword = text" labels while
 * keywords still start with the word, and keeps a top line and a top index. It then maps expand
 * keys (function keys plus modifiers from a shift state) back to the keyword shown. The fixture
 * fills a dictionary from rows given out of order and makes one active fill; the table test makes
 * a fresh fill per case, calling SetRules, SetActive, SetColumns and SetupExpandKeys before the
 * updates.
 */
#include <gtest/gtest.h>

#include "engine/SuggestionFill.h"
#include "tests/engine/HintWindowFakes.h"

using namespace tv;
using namespace tv::test;

namespace {

// Used as the shortcut of label [Fn]; SuggestionKey(0) is expected to equal F(1).
constexpr TShortCut F(int n) { return static_cast<TShortCut>(111 + n); }

// In keyword order: abc, abcd, abcde, abcx, abd, able, b.
const std::vector<DictionaryRow> kRows = {
    {"abd", "D"}, {"abc", "Alphabet"}, {"abcde", "Five"}, {"able", "Able to"},
    {"abcd", "", "four letters"}, {"abcx", "X"}, {"b", "Bee"},
};

class SuggestionFillTest : public testing::Test {
public:
    // AutoComplete stays off and columns are not set; tests that need them set them.
    SuggestionFillTest() {
        fillDictionary(dictionary, kRows);
        fill.SetRules({false, highestSortingChar(), {}});
        fill.SetActive(true);
    }
    // Every slot in label order, cut after the last non-empty one.
    std::vector<std::string> slotTexts() const {
        // Reads slots in their stored order, which is reading order across the columns.
        std::vector<std::string> texts;
        for (int slot = 0; slot < SuggestionFill::kSlots; ++slot) texts.push_back(fill.SlotText(slot));
        while (!texts.empty() && texts.back().empty()) texts.pop_back();
        return texts;
    }

    TDictionaryList dictionary;
    SuggestionFill fill{dictionary};
};

// Updates are applied in order, each as a text and an exact index (-1 when none is given).
// shiftState bits: 1 Shift, 2 Alt, 4 Ctrl.
struct FillCase {
    const char* name;
    std::vector<std::pair<std::string, int>> updates;   // text and exact index, in order
    std::string topLine;
    std::vector<std::string> slotTexts;
    int topIndex;
    int stripped = 0;
    bool noSuggestions = false;
    bool autoComplete = false;
    uint8_t shiftState = 0;
};

// Sorted order is abc 0, abcd 1, abcde 2, abcx 3, abd 4, able 5, b 6. Trace "(abc": the
// parenthesis is stripped (count 1), the top index is 0, and F1–F4 list abc to abcx. After exact
// index 0 the top line shows abc with [SPACE], and F1 starts at abcd with index 1. "bz" sorts
// after b, giving index 6 and nothing listed. In comma mode with AutoComplete on, "abc,," lists
// every keyword after abc.
TEST_F(SuggestionFillTest, OneColumnFill) {
    const FillCase cases[] = {
        {"a parenthesis before the word",
         {{"(abc", -1}},
         "abc",
         {"[F1]  abc = Alphabet", "[F2]  abcd = four letters", "[F3]  abcde = Five", "[F4]  abcx = X"},
         0,
         1},
        {"a typed keyword stands on the top line, F1 is the next entry",
         {{"abc", -1}, {"", 0}},
         "[SPACE]  abc = Alphabet",
         {"[F1]  abcd = four letters", "[F2]  abcde = Five", "[F3]  abcx = X"},
         1},
        {"Shift in the setting",
         {{"abcd", -1}},
         "abcd",
         {"[+F1]  abcd = four letters", "[+F2]  abcde = Five"},
         1, 0, false, false, 1},
        {"all three modifiers", {{"abcx", -1}}, "abcx", {"[+^%F1]  abcx = X"}, 3, 0, false, false, 7},
        {"the walk stops at the first keyword past the word and empties the rest",
         {{"ab", -1}, {"abd", -1}},
         "abd",
         {"[F1]  abd = D"},
         4},
        {"nothing starts with the word", {{"abca", -1}}, "abca", {}, 1, 0, true},
        {"a word past the last keyword lists nothing", {{"bz", -1}}, "bz", {}, 6, 0, true},
        {"an exact match with nothing after it", {{"abcx", -1}, {"", 3}}, "[SPACE]  abcx = X", {}, 4},
        {"comma mode lists on whatever the keywords",
         {{"abc,,", -1}},
         "abc,,",
         {"[F1]  abcd = four letters", "[F2]  abcde = Five", "[F3]  abcx = X", "[F4]  abd = D",
          "[F5]  able = Able to", "[F6]  b = Bee"},
         1, 0, false, true},
        {"two commas without AutoComplete", {{"abc,,", -1}}, "abc,,", {}, 1, 0, true},
        {"an empty word clears what was shown", {{"abc", -1}, {"", -1}}, "", {}, -1, 0, true},
    };
    for (const FillCase& c : cases) {
        // A fresh fill per case keeps slots and the top line from carrying over between cases.
        SuggestionFill fresh(dictionary);
        fresh.SetRules({c.autoComplete, highestSortingChar(), {}});
        fresh.SetActive(true);
        fresh.SetColumns(1);
        fresh.SetupExpandKeys(c.shiftState);
        for (const auto& [text, index] : c.updates) fresh.UpdateSuggestions(text, index);
        std::vector<std::string> shown;
        for (int slot = 0; slot < SuggestionFill::kSlots; ++slot) shown.push_back(fresh.SlotText(slot));
        std::vector<std::string> expected = c.slotTexts;
        // Padded with empty strings to every slot, so any stray label fails the comparison.
        expected.resize(SuggestionFill::kSlots);
        EXPECT_EQ(fresh.TopLine(), c.topLine) << c.name;
        EXPECT_EQ(shown, expected) << c.name;
        EXPECT_EQ(fresh.TopIndex(), c.topIndex) << c.name;
        EXPECT_EQ(fresh.Filled(), static_cast<int>(c.slotTexts.size())) << c.name;
        EXPECT_EQ(fresh.StrippedCount(), c.stripped) << c.name;
        EXPECT_EQ(fresh.NoSuggestionsShown(), c.noSuggestions) << c.name;
    }
}

// Labels number down the columns: F1 at slot 0, F2 at 3, F3 at 6, F4 at 1, so each column is three
// slots tall.
TEST_F(SuggestionFillTest, ThreeColumnsNumberDownTheColumns) {
    fill.SetColumns(3);
    fill.UpdateSuggestions("(abc", -1);
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{"[F1]  abc = Alphabet", "[F4]  abcx = X", "", "[F2]  abcd = four letters",
                                                 "", "", "[F3]  abcde = Five"}));
}

// While inactive an update is ignored for the top line, and the top index reads -1.
TEST_F(SuggestionFillTest, SwitchedOffShowsNothingNew) {
    fill.UpdateSuggestions("abc", -1);
    fill.SetActive(false);
    fill.UpdateSuggestions("abd", -1);
    EXPECT_EQ(fill.TopIndex(), -1);
    EXPECT_EQ(fill.TopLine(), "abc");
}

// With no keywords there is nothing to list, and no key maps to a keyword.
TEST_F(SuggestionFillTest, EmptyDictionaryListsNothing) {
    TDictionaryList empty;
    SuggestionFill none(empty);
    none.SetActive(true);
    none.UpdateSuggestions("abc", -1);
    EXPECT_EQ(none.TopIndex(), -1);
    EXPECT_EQ(none.KeywordOfKey(F(1)), "");
}

struct KeyMarkCase {
    uint8_t shiftState;
    std::string mark;
    std::string hint;
    TShortCut modifiers;
};

// The mark lists Shift, Ctrl, Alt in that order whatever the bits; SuggestionKey(i) is F(i+1) with
// the state's modifiers.
TEST_F(SuggestionFillTest, ExpandKeysFollowTheShiftState) {
    const KeyMarkCase cases[] = {
        {0, "", "Press Function (F) Key to expand the suggestion.", 0},
        {1, "+", "Press Shift+Function (F) Key to expand the suggestion.", scShift},
        {2, "%", "Press Alt+Function (F) Key to expand the suggestion.", scAlt},
        {4, "^", "Press Ctrl+Function (F) Key to expand the suggestion.", scCtrl},
        {7, "+^%", "Press Shift+Ctrl+Alt+Function (F) Key to expand the suggestion.", scShift | scCtrl | scAlt},
    };
    for (const KeyMarkCase& c : cases) {
        fill.SetupExpandKeys(c.shiftState);
        EXPECT_EQ(fill.KeyMark(), c.mark) << int(c.shiftState);
        EXPECT_EQ(fill.KeyHint(), c.hint) << int(c.shiftState);
        EXPECT_EQ(fill.SuggestionKey(0), F(1) | c.modifiers) << int(c.shiftState);
        EXPECT_EQ(fill.SuggestionKey(8), F(9) | c.modifiers) << int(c.shiftState);
    }
}

// SlotOfKey answers in label numbering (F2 gives 1), not in reading order, and only for slots that
// hold a suggestion.
TEST_F(SuggestionFillTest, KeysPickTheNumberShown) {
    fill.SetColumns(3);
    fill.UpdateSuggestions("abcd", -1);   // abcd, abcde
    ASSERT_EQ(fill.Filled(), 2);
    EXPECT_EQ(fill.SlotOfKey(F(2)), 1);
    EXPECT_EQ(fill.KeywordOfKey(F(2)), "abcde");
    // F4 would be the label beside F1 in reading order; that label is empty.
    EXPECT_EQ(fill.SlotOfKey(F(4)), -1);
    EXPECT_EQ(fill.KeywordOfKey(F(4)), "");
    EXPECT_EQ(fill.SlotOfKey(F(3)), -1);   // an empty slot is not claimed

    // Once Shift is required, plain F1 no longer picks a slot.
    fill.SetupExpandKeys(1);
    EXPECT_EQ(fill.KeywordOfKey(F(1) | scShift), "abcd");
    EXPECT_EQ(fill.SlotOfKey(F(1)), -1);

    fill.SetActive(false);   // hidden temporarily: what the slots show is stale
    EXPECT_EQ(fill.SlotOfKey(F(1) | scShift), -1);
    EXPECT_EQ(fill.KeywordOfKey(F(1) | scShift), "");
}

// A capital first letter makes only the first letter capital, all capitals make the whole keyword
// capital, and lower case stays as stored.
TEST_F(SuggestionFillTest, KeywordTakesTheCaseOfTheTypedWord) {
    const std::pair<std::string, std::string> cases[] = {{"Abc", "Abcd"}, {"ABC", "ABCD"}, {"abc", "abcd"}};
    for (const auto& [typed, keyword] : cases) {
        fill.UpdateSuggestions(typed, -1);
        EXPECT_EQ(fill.KeywordOfKey(F(2)), keyword) << typed;
    }
}

// Once the dictionary is emptied after the fill, the key gives an empty keyword, not the one shown
// when the fill was made.
TEST_F(SuggestionFillTest, KeyOfAnEntryGoneSinceTheFillPicksNothing) {
    fill.UpdateSuggestions("b", -1);
    ASSERT_EQ(fill.KeywordOfKey(F(1)), "b");
    dictionary.Clear();
    EXPECT_EQ(fill.KeywordOfKey(F(1)), "");
}

} // namespace
