/*
 * Checks FindTextInBuffer against a table. It searches a byte string for a search string, starting
 * from a selection, and returns the match's offset or nothing. The rows cover direction, case
 * folding, whole-word matching and selections at or past the end. A second test checks which bytes
 * count as word delimiters and how FindNextWordStart moves a position and a remaining count.
 */
#include <gtest/gtest.h>

#include "store/core/TextSearch.h"

using namespace tv;

namespace {

// A backward search is the absence of the FindDown bit, so Up is 0, and options combine with OR.
constexpr unsigned Down = FindDown, Up = 0, Case = FindMatchCase, Whole = FindWholeWord;
// Stands for "not found" when the returned optional is empty.
constexpr size_t None = size_t(-1);

} // namespace

TEST(FindTextInBuffer, Table) {
    // 70000 'a's and a blank put the needle at offset 70001, beyond what a 16-bit offset can hold.
    const std::string longText = std::string(70000, 'a') + " needle";
    struct Row {
        const char* what;
        std::string text;
        size_t selStart, selLength;
        std::string search;
        unsigned options;
        size_t want;
    };
    // A forward search begins at selStart + selLength, so a selected match is skipped. A backward
    // match must end at or before selStart: "abc" from 2 finds nothing. A whole-word match needs a
    // delimiter or the text's edge on each side, so "{@INPUTTCL}" is passed over because "T"
    // follows.
    const Row rows[] = {
        {"selection at the end finds nothing", "abc abc", 7, 0, "abc", Down, None},
        {"caret just before an occurrence", "xx abc abc", 3, 0, "abc", Down, 3},
        {"after a selected match, the next one", "xx abc abc", 3, 3, "abc", Down, 7},
        {"upper-case string finds lower-case tag", "x {@input(a)}", 0, 0, "{@INPUT", Down, 2},
        {"lower-case string finds upper-case tag", "x {@INPUT(a)}", 0, 0, "{@input", Down, 2},
        {"accented letters fold", "\xC9t\xE9", 0, 0, "\xE9T\xC9", Down, 0},
        {"match case skips other case", "Abc abc", 0, 0, "abc", Down | Case, 4},
        {"match case finds none", "Abc", 0, 0, "abc", Down | Case, None},
        {"whole word at the text start", "word words", 0, 0, "word", Down | Whole, 0},
        {"whole word skips a longer word", "words word", 0, 0, "word", Down | Whole, 6},
        {"whole word at the text end", "a word", 0, 0, "word", Down | Whole, 2},
        {"whole word not inside a word", "sword", 0, 0, "word", Down | Whole, None},
        {"accented letters belong to words", "caf\xE9s caf\xE9", 0, 0, "caf\xE9", Down | Whole, 6},
        {"digits belong to words", "a1 1", 0, 0, "1", Down | Whole, 3},
        {"whole word of a tag", "{@INPUTTCL} {@INPUT(a)}", 0, 0, "{@INPUT", Down | Whole, 12},
        {"whole word from the caret", "one two", 1, 0, "one", Down | Whole, None},
        {"text over 65535 bytes", longText, 0, 0, "NEEDLE", Down, 70001},
        {"selection past the end", "abc", 5, 0, "a", Down, None},
        {"empty string", "abc", 0, 0, "", Down, None},
        {"empty text", "", 0, 0, "a", Down, None},
        {"backward from a selection", "abc abc abc", 8, 3, "ABC", Up, 4},
        {"backward up to the caret", "abc abc", 3, 0, "abc", Up, 0},
        {"backward needs room before the caret", "abc", 2, 0, "abc", Up, None},
        {"backward whole word", "word swords word", 16, 0, "word", Up | Whole, 12},
        {"backward whole word at the start", "word swords", 11, 0, "word", Up | Whole, 0},
        {"backward from past the end", "abcabc", 7, 0, "abc", Up, 3},
    };
    for (const auto& r : rows) {
        const auto found = FindTextInBuffer(r.text, r.selStart, r.selLength, r.search, r.options);
        // value_or(None) lets an empty result compare against the None sentinel.
        EXPECT_EQ(found.value_or(None), r.want) << r.what;
    }
}

TEST(FindTextInBuffer, WordDelimitersAndWordStarts) {
    // Letters, digits and some bytes above 127 are word characters. Blanks, braces, the
    // underscore, the hyphen, control bytes and other high bytes are delimiters.
    for (char c : {'a', 'Z', '7', '\xE9', '\x8A', '\xAA'}) EXPECT_FALSE(IsWordDelimiter(c)) << int(c);
    for (char c : {' ', '{', '_', '-', '\r', '\0', '\xB2', '\xD7'}) EXPECT_TRUE(IsWordDelimiter(c)) << int(c);

    const std::string text = "ab, cd";
    size_t position = 1, remaining = 4;
    // Forward from "b" with four bytes left, the position moves from 1 to 3 and remaining drops
    // from 4 to 2, by the same amount.
    EXPECT_TRUE(FindNextWordStart(text, position, remaining, true));
    EXPECT_EQ(position, 3u);   // after the comma
    EXPECT_EQ(remaining, 2u);
    position = 5;
    remaining = 5;
    // Backward from the last byte, the position lands on the first letter of the word.
    EXPECT_TRUE(FindNextWordStart(text, position, remaining, false));
    EXPECT_EQ(position, 4u);   // the first letter of "cd"
    position = 1;
    remaining = 1;
    // With only one byte left from "b", no word start is reached, so it reports false.
    EXPECT_FALSE(FindNextWordStart(text, position, remaining, true));
}
