/*
 * Tests the two conversions between zero-terminated byte streams and the clipboard, using an
 * in-memory clipboard that can be told to refuse writes. StreamToClipboard reads up to the first
 * zero byte, turns CR LF into LF, keeps a lone CR or LF, replaces the other control bytes except
 * tab with blanks, and converts the remaining bytes from the single-byte code page.
 * ClipboardToStream writes the text at the stream's position with line breaks as CR LF, control
 * characters as blanks and characters outside the code page as '?'. Both return false when nothing
 * was transferred.
 */
#include <gtest/gtest.h>

#include "platform/MemoryClipboard.h"
#include "store/core/Stream.h"
#include "store/ui/ClipboardText.h"

using namespace tv;

namespace {

// Appends the zero byte at which the reader stops.
MemoryStream textStream(std::string_view text) { return MemoryStream(std::string(text) + '\0'); }

} // namespace

TEST(StreamToClipboard, CleansAndConvertsLineEnds) {
    struct Case { std::string stream; QString want; };
    const Case cases[] = {
        {std::string("a\x07" "b\0", 4), "a b"},
        {std::string("x\r\ny\rz\n\0", 8), "x\ny\rz\n"},
        {std::string("tab\there\0", 9), "tab\there"},
        {std::string("\x01\x08\x0B\x0C\x0E\x1F\0", 7), "      "},
        {std::string("ab\0cd\0", 6), "ab"},
        {std::string("\x80 \xE9\0", 4), QString::fromUtf8("\xE2\x82\xAC \xC3\xA9")},
        {std::string("\0", 1), ""},
    };
    for (const auto& c : cases) {
        MemoryClipboard clipboard;
        EXPECT_TRUE(StreamToClipboard(MemoryStream(c.stream), clipboard));
        EXPECT_EQ(clipboard.text().value_or("<none>"), c.want) << c.stream;
    }
    MemoryClipboard refusing;
    refusing.setRefuseWrites(true);
    // A clipboard that refuses the write makes StreamToClipboard return false.
    EXPECT_FALSE(StreamToClipboard(textStream("a"), refusing));
}

TEST(ClipboardToStream, AppendsCleanedTextWithCrLf) {
    MemoryClipboard clipboard;
    MemoryStream stream(std::string("[", 1));
    // The stream already holds "[" and is positioned after it, to show that new text is written
    // from there.
    stream.seek(1);
    EXPECT_FALSE(ClipboardToStream(stream, clipboard));   // no text at all
    clipboard.setText("");
    EXPECT_FALSE(ClipboardToStream(stream, clipboard));   // an empty text
    // The failed calls leave the stream as it was.
    EXPECT_EQ(stream.data(), "[");

    clipboard.setText(QString::fromUtf8("a\nb\r\nc\x07\t\xE2\x82\xAC\xE4\xB8\xAD"));
    // LF and CR LF both become CR LF, the bell becomes a blank, the tab stays, and the last
    // character, which is outside the code page, becomes '?'.
    EXPECT_TRUE(ClipboardToStream(stream, clipboard));
    EXPECT_EQ(stream.data(), "[a\r\nb\r\nc \t\x80?");   // no terminator added

    clipboard.setText(QString("cut") + QChar(0) + "off");
    MemoryStream cut;
    EXPECT_TRUE(ClipboardToStream(cut, clipboard));
    // A zero character in the clipboard text ends what is written.
    EXPECT_EQ(cut.data(), "cut");
}

TEST(ClipboardText, RoundTripKeepsCrLfInsideAndLfOutside) {
    MemoryClipboard clipboard;
    ASSERT_TRUE(StreamToClipboard(textStream("line 1\r\nline 2\r\n"), clipboard));
    // The stream's CR LF appears as LF on the clipboard and comes back as CR LF.
    EXPECT_EQ(*clipboard.text(), "line 1\nline 2\n");
    MemoryStream back;
    ASSERT_TRUE(ClipboardToStream(back, clipboard));
    EXPECT_EQ(back.data(), "line 1\r\nline 2\r\n");
}
