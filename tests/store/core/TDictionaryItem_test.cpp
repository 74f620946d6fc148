/*
 * Checks TDictionaryItem: how SetKeyword and SetDescription clean up text, how the display
 * description is taken from the description or from the text, which fields Clear resets and Assign
 * copies, the lock bit in the flags, and copying text to and from a stream with a trailing zero
 * byte.
 */
#include <gtest/gtest.h>

#include "store/core/Stream.h"
#include "store/core/TDictionaryItem.h"

using tv::MemoryStream;
using tv::TDictionaryItem;

TEST(TDictionaryItem, SettersNormaliseKeywordAndDescription) {
    struct Case {
        std::string given;
        std::string keyword;      // stored by SetKeyword
        std::string description;  // stored by SetDescription
    };
    // Both setters trim blanks and control bytes and end the text at a zero byte; SetKeyword also
    // lower-cases, byte 0xC9 included. The cut comes after the leading zeros are trimmed, so
    // "\0\0Ab\0" keeps "Ab" rather than nothing.
    const Case cases[] = {
        {"  Hello ", "hello", "Hello"},
        {std::string("\0\t\r\nAbC\x1F ", 10), "abc", "AbC"},
        {"\xC9" "COLE", "\xE9" "cole", "\xC9" "COLE"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},   // a no-break space is no control byte
        {"   ", "", ""},
        {"In Side", "in side", "In Side"},
        // A record's reader ends both at a zero byte: what is kept is what a save keeps.
        {std::string("Ab\0Cd", 5), "ab", "Ab"},
        {std::string(" Ab \0 x", 7), "ab", "Ab"},
        {std::string("\0\0Ab\0", 5), "ab", "Ab"},
    };
    for (const Case& c : cases) {
        TDictionaryItem item;
        item.SetKeyword(c.given);
        item.SetDescription(c.given);
        EXPECT_EQ(item.GetKeyword(), c.keyword);
        EXPECT_EQ(item.GetDescription(), c.description);
    }
}

TEST(TDictionaryItem, DisplayDescription) {
    struct Case {
        std::string description;
        std::string text;
        std::string shown;
    };
    // A blank-only description is stored empty, and then the text is shown with CR, LF and tab
    // each as one blank, cut to 80 bytes and not trimmed afterwards; "line one\r\nline two" gets
    // two blanks. A description that is not empty is shown as it is.
    const Case cases[] = {
        {"", "line one\r\nline two", "line one  line two"},
        {"  ", "\tx ", " x "},                       // not trimmed afterwards
        {"Greeting", "Hello", "Greeting"},
        {"", std::string(100, 'x'), std::string(80, 'x')},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        TDictionaryItem item;
        item.SetText(c.text);
        item.SetDescription(c.description);
        EXPECT_EQ(item.GetDisplayDescription(), c.shown);
        EXPECT_EQ(item.DisplayDescriptionLength(), c.shown.size());
    }
}

TEST(TDictionaryItem, ClearKeepsFlagsAndAssignCopiesAsIs) {
    TDictionaryItem source;
    source.SetKeyword("Key");
    source.SetDescription("desc");
    source.SetText("text");
    source.SetShortCut(0x2041);
    source.SetFlags(0x8005);
    source.SetLinkIndex(3);

    TDictionaryItem copy;
    // Assign copies all six fields; the keyword is already lower case because SetKeyword lowered
    // it.
    copy.Assign(source);
    EXPECT_EQ(copy.GetKeyword(), "key");
    EXPECT_EQ(copy.GetDescription(), "desc");
    EXPECT_EQ(copy.GetText(), "text");
    EXPECT_EQ(copy.GetShortCut(), 0x2041);
    EXPECT_EQ(copy.GetFlags(), 0x8005);
    EXPECT_EQ(copy.GetLinkIndex(), 3);

    // Clear empties keyword and text and zeroes shortcut and link index, but flags keep 0x8005.
    copy.Clear();
    EXPECT_EQ(copy.GetKeyword(), "");
    EXPECT_EQ(copy.GetText(), "");
    EXPECT_EQ(copy.GetShortCut(), 0);
    EXPECT_EQ(copy.GetLinkIndex(), 0);
    EXPECT_EQ(copy.GetFlags(), 0x8005);

    // Locked is bit 0 of the flags: clearing it turns 0x8005 into 0x8004 and leaves the other
    // bits.
    copy.SetLocked(false);
    EXPECT_EQ(copy.GetFlags(), 0x8004);
    EXPECT_FALSE(copy.Locked());
    copy.SetLocked(true);
    EXPECT_EQ(copy.GetFlags(), 0x8005);
    EXPECT_TRUE(copy.Locked());
}

TEST(TDictionaryItem, TextStreams) {
    TDictionaryItem item;
    item.SetText(std::string("a\0b\r\n", 5));
    // The text may hold zero bytes; TextLength counts all 5, and TextBuffer has one more zero
    // after them.
    EXPECT_EQ(item.TextLength(), 5);
    EXPECT_EQ(item.TextBuffer()[5], '\0');

    MemoryStream stream(std::string("XYZ"));
    stream.seek(1);
    // TextToStream writes at the stream position, over existing bytes, and adds a zero: from
    // position 1 in "XYZ" the result is "X", the text, then the zero.
    item.TextToStream(stream);
    EXPECT_EQ(stream.data(), std::string("Xa\0b\r\n\0", 7));

    // Read back from position 0 whatever the position, leaving out the last byte.
    MemoryStream text(std::string("Hi there\0", 9));
    text.seek(4);
    TDictionaryItem back;
    // SetTextFromStream reads from position 0 whatever the current position, and drops the last
    // byte as the terminator.
    back.SetTextFromStream(text);
    EXPECT_EQ(back.GetText(), "Hi there");

    MemoryStream empty;
    // An empty stream or one holding a lone zero gives empty text, replacing whatever text was set
    // before.
    back.SetTextFromStream(empty);
    EXPECT_EQ(back.GetText(), "");
    MemoryStream zeroOnly(std::string("\0", 1));
    back.SetText("old");
    back.SetTextFromStream(zeroOnly);
    EXPECT_EQ(back.GetText(), "");
}
