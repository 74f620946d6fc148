/*
 * Tests MemoText and FindTextInEdit, on both a QPlainTextEdit and a QLineEdit. MemoText reads and
 * writes an edit control's text as bytes in which every line break is CR LF, and maps selections
 * between byte offsets and the control's cursor positions. FindTextInEdit searches from the
 * current selection, selects the match, and leaves the selection as it was when nothing is found.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "store/ui/EditSearch.h"
#include "store/ui/MemoText.h"

using namespace tv;

namespace {

// Three lines joined by CR LF. Each break is 2 bytes in text() but one position in the document.
const std::string kLines = "line one\r\nline two\r\nTarget \xE9t\xE9\xA0here";

QString selected(QPlainTextEdit& memo) {
    // selectedText reports block breaks as U+2029, and replacing them with '|' keeps the expected
    // strings readable.
    return memo.textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("|"));
}

} // namespace

TEST(MemoText, MemoKeepsCrLfBytesAndMapsSelections) {
    QPlainTextEdit memo;
    MemoText text(&memo);
    text.setText(kLines);
    EXPECT_EQ(text.text(), kLines);
    EXPECT_EQ(memo.document()->blockCount(), 3);

    // "line one\r\n" is 10 bytes, so "two" starts at byte 15, and 3 + 2 + 4 bytes reach through
    // "Targ".
    text.setSelection(15, 9);   // "two", the break and "Targ"
    EXPECT_EQ(selected(memo), "two|Targ");
    EXPECT_EQ(text.selectionStart(), 15u);
    EXPECT_EQ(text.selectionLength(), 9u);

    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(9);   // the start of the second line: past one block break
    memo.setTextCursor(cursor);
    // Cursor position 9 lies past "line one" and one block break. That break is two bytes, so the
    // byte offset is 10.
    EXPECT_EQ(text.selectionStart(), 10u);
    EXPECT_EQ(text.selectionLength(), 0u);

    text.setText("a\rb\nc");   // lone breaks come back as CR LF
    EXPECT_EQ(text.text(), "a\r\nb\r\nc");
}

TEST(MemoText, LineEditTakesLongTextsFromCode) {
    QLineEdit line;
    line.setMaxLength(4);
    MemoText text(&line);
    // A maximum length of 4 does not cut text set through MemoText, and the high byte survives the
    // round trip.
    text.setText("longer than four \x80");
    EXPECT_EQ(text.text(), "longer than four \x80");
    text.setSelection(7, 4);
    EXPECT_EQ(line.selectedText(), "than");
    EXPECT_EQ(text.selectionStart(), 7u);
    EXPECT_EQ(text.selectionLength(), 4u);
    line.setCursorPosition(3);
    EXPECT_EQ(text.selectionStart(), 3u);
    EXPECT_EQ(text.selectionLength(), 0u);
}

TEST(FindTextInEdit, SelectsTheMatchInAMemo) {
    QPlainTextEdit memo;
    MemoText text(&memo);
    text.setText(kLines);
    // Each search starts after the current selection, so the second call finds the "line" on line
    // two, at byte 10.
    EXPECT_TRUE(FindTextInEdit(&memo, "LINE", FindDown));
    EXPECT_EQ(selected(memo), "line");
    EXPECT_TRUE(FindTextInEdit(&memo, "LINE", FindDown));   // the next one, on line two
    EXPECT_EQ(text.selectionStart(), 10u);
    EXPECT_TRUE(FindTextInEdit(&memo, "\xC9T\xC9", FindDown));
    EXPECT_EQ(selected(memo), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
    // "Target " starts at byte 20, so the accented word begins at 27.
    EXPECT_EQ(text.selectionStart(), 27u);

    // Not found: the selection stays.
    EXPECT_FALSE(FindTextInEdit(&memo, "line", FindDown));
    EXPECT_FALSE(FindTextInEdit(&memo, "", FindDown));
    EXPECT_EQ(text.selectionStart(), 27u);
    EXPECT_EQ(text.selectionLength(), 3u);

    // Backward, and a whole word with match case.
    EXPECT_TRUE(FindTextInEdit(&memo, "two\r\nT", 0));
    EXPECT_EQ(selected(memo), "two|T");
    text.setSelection(0, 0);
    EXPECT_FALSE(FindTextInEdit(&memo, "LINE", FindDown | FindMatchCase));
    // Match case rejects "LINE", while whole word with match case accepts "line" at 0, which a
    // blank follows.
    EXPECT_TRUE(FindTextInEdit(&memo, "line", FindDown | FindMatchCase | FindWholeWord));
    EXPECT_EQ(text.selectionStart(), 0u);
    // Searching only moves the selection and never changes the text.
    EXPECT_EQ(text.text(), kLines);

    QPlainTextEdit empty;
    EXPECT_FALSE(FindTextInEdit(&empty, "x", FindDown));
}

TEST(FindTextInEdit, SelectsTheMatchInALineEdit) {
    QLineEdit line;
    line.setText("{@input(a)} {@INPUT(b)}");
    line.setCursorPosition(0);
    // Case folding lets "{@INPUT" find "{@input" first.
    EXPECT_TRUE(FindTextInEdit(&line, "{@INPUT", FindDown));
    EXPECT_EQ(line.selectedText(), "{@input");
    EXPECT_TRUE(FindTextInEdit(&line, "{@INPUT", FindDown));
    EXPECT_EQ(line.selectionStart(), 12);
    EXPECT_EQ(line.selectedText(), "{@INPUT");
    // There is no third occurrence, so the search reports false.
    EXPECT_FALSE(FindTextInEdit(&line, "{@INPUT", FindDown));

    // A character outside the code page is one '?' byte but two cursor positions.
    line.setText(QString::fromUtf8("\xF0\x9F\x98\x80 x"));
    line.setCursorPosition(0);
    EXPECT_EQ(MemoText(&line).text(), "? x");
    // The match is at byte 2, but the control's selection starts at 3, because the character
    // before it takes two cursor positions.
    EXPECT_TRUE(FindTextInEdit(&line, "x", FindDown));
    EXPECT_EQ(line.selectionStart(), 3);
    EXPECT_EQ(line.selectedText(), "x");
}
