/*
 * Tests moving an entry's text between the item, edit controls, a stream and a clipboard. A memo
 * round trip keeps the exact bytes. ControlTextToStream replaces the stream's contents with the
 * control's text and a zero byte. CopyTextToClipboard reports whether the clipboard took the text.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/MemoryClipboard.h"
#include "store/ui/EntryText.h"

using namespace tv;

TEST(EntryText, MemoRoundTripKeepsCrLfBytes) {
    QPlainTextEdit memo;
    TDictionaryItem item;
    item.SetText("Dear \xC9lise,\r\n\r\n\tthanks\r\n");
    TextToMemo(item, &memo);
    TDictionaryItem back;
    SetTextFromMemo(back, &memo);
    EXPECT_EQ(back.GetText(), item.GetText());

    MemoryStream stream;
    stream.writeBytes("stale contents");
    ControlTextToStream(&memo, stream);
    // The stale bytes are gone: the stream holds only the text and its terminator.
    EXPECT_EQ(stream.data(), item.GetText() + std::string(1, '\0'));
}

TEST(EntryText, EmptyControlGivesTheSingleZeroByte) {
    QLineEdit edit;
    MemoryStream stream;
    stream.writeBytes("x");
    ControlTextToStream(&edit, stream);
    EXPECT_EQ(stream.data(), std::string(1, '\0'));
}

TEST(EntryText, CopyTextToClipboardReportsTheOutcome) {
    MemoryClipboard clipboard;
    TDictionaryItem item;
    item.SetText(std::string("line 1\r\nline\x07 2\0tail", 19));
    EXPECT_TRUE(CopyTextToClipboard(item, clipboard));
    // The copy stops at the zero byte and turns CR LF into LF. Unlike StreamToClipboard, it is
    // expected to keep the bell byte.
    EXPECT_EQ(clipboard.text().value_or(QString()), QString("line 1\nline\x07 2"));

    clipboard.setRefuseWrites(true);
    EXPECT_FALSE(CopyTextToClipboard(item, clipboard));
}
