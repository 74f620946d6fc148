/*
 * Tests ExtractLastWord, which reads a byte text, skips the codes in it, and writes the word that
 * stands before the trigger into an output buffer, using a caller-supplied predicate for word
 * characters. An optional lead character is put in front of a word that begins the text, and every
 * call empties it. With keepLast set, the word must end the text itself. The text ends at its
 * first zero byte, and texts shorter than two bytes leave the output alone.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "engine/LastWord.h"
#include "store/core/Cp1252.h"

using namespace tv;

namespace {

// cp1252 letters and digits plus the underscore; most rows use this predicate.
bool isWordChar(char c) {
    const auto byte = static_cast<uint8_t>(c);
    return cp1252::isLetter(byte) || cp1252::isDigit(byte) || c == '_';
}

} // namespace

TEST(ExtractLastWord, TakesTheWordBeforeTheTrigger) {
    struct Row {
        const char* name;
        QByteArray text;
        bool keepLast;
        std::optional<char> lead;
        QByteArray word;
    };
    const std::optional<char> none;
    // The lead character is used only when the word starts the text after any codes: "pple " with
    // lead 'a' gives "apple", but in "an apple " lead 'x' is dropped. Only the single trailing
    // trigger is removed, so "one two. " and "word\r\n" end in a non-word byte and give an empty
    // word.
    const Row rows[] = {
        {"plain backspaces at the start", "\x01\x01\x09\x01\x01\x09" "hello ", false, none, "hello"},
        {"plain code before the word", "ab\x01\x01\x09" "cd ", false, none, "cd"},
        {"modified code before the word", "x\x01\x21\x42" "cd ", false, none, "cd"},
        {"pause code before the word", "x\x01\x08\x65" "cd ", false, none, "cd"},
        {"modified codes at the start", "\x01\x21\x42\x01\x41\x44" "cd.", false, none, "cd"},
        {"a code as the trigger", "one two\x01\x01\x0E", false, none, "two"},
        {"keep last: the word ends the text", "one two", true, none, "two"},
        {"keep last: a trailing blank", "one two ", true, none, ""},
        {"keep last: a trailing code", "one two\x01\x01\x0E", true, none, ""},
        {"only the trigger goes", "one two. ", false, none, ""},
        {"only LF of CR LF goes", "word\r\n", false, none, ""},
        {"word characters of the code page", "caf\xE9_2 ", false, none, "caf\xE9_2"},
        {"underscore joins", "a_b ", false, none, "a_b"},
        {"lead character at the start", "\x01\x01\x09" "pple ", false, 'a', "apple"},
        {"lead character, word not at the start", "an apple ", false, 'x', "apple"},
        {"lead character, trigger alone after the codes", "\x01\x01\x09 ", false, 'a', "a"},
        {"nothing but codes", "\x01\x01\x09\x01\x01\x0E", false, 'a', ""},
        {"the text ends at a zero byte", QByteArray("ab \0cd ", 7), false, none, "ab"},
    };
    for (const Row& row : rows) {
        // Preset so that an expected empty word shows the function overwrote the buffer.
        QByteArray word = "previous";
        std::optional<char> lead = row.lead;
        ExtractLastWord(row.text, row.keepLast, word, isWordChar, lead);
        EXPECT_EQ(word, row.word) << row.name;
        // The lead is consumed whether or not it was used.
        EXPECT_FALSE(lead.has_value()) << row.name;
    }
}

TEST(ExtractLastWord, TextOfOneByteLeavesTheWord) {
    // "\0abc" has length zero up to its zero byte, so it counts like the empty text.
    for (const QByteArray& text : {QByteArray("a"), QByteArray(), QByteArray("\0abc", 4)}) {
        QByteArray word = "previous";
        std::optional<char> lead = 'x';
        ExtractLastWord(text, false, word, isWordChar, lead);
        EXPECT_EQ(word, "previous");
        EXPECT_FALSE(lead.has_value());
    }
}

// The predicate alone sets the word's limits: by default the hyphen splits "e-mail", and once the
// hyphen counts as a word character it is kept.
TEST(ExtractLastWord, UsesTheGivenWordCharacters) {
    QByteArray word;
    std::optional<char> lead;
    ExtractLastWord("see e-mail ", false, word, isWordChar, lead);
    EXPECT_EQ(word, "mail");
    ExtractLastWord("see e-mail ", false, word, [](char c) { return c == '-' || isWordChar(c); }, lead);
    EXPECT_EQ(word, "e-mail");
}
