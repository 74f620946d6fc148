/*
 * Tests bookmark markers in a plain-text edit. InsertBookmark places a "{@BOOKMARK$n}" marker,
 * with n in upper-case hex, at the caret and returns a number one higher each time. GotoBookmark
 * removes the marker as an undoable edit, puts the caret where the marker was and reports whether
 * it was found.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>

#include "store/ui/Bookmarks.h"

using namespace tv;

namespace {

// Builds the expected marker text, in hex without padding.
QString marker(uint32_t n) { return "{@BOOKMARK$" + QString::number(n, 16).toUpper() + "}"; }

// Selects from anchor to position. Without an anchor the caret is placed with no selection.
void placeCaret(QPlainTextEdit& memo, int position, int anchor = -1) {
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
}

} // namespace

TEST(Bookmarks, InsertTwoFindTheFirstAndMissTheGoneOne) {
    QPlainTextEdit memo;
    memo.setPlainText("Hello world\nsecond line");
    placeCaret(memo, 11, 6);   // "world" selected: the selection collapses to its start
    const uint32_t first = InsertBookmark(&memo);
    placeCaret(memo, memo.toPlainText().size());
    const uint32_t second = InsertBookmark(&memo);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(memo.toPlainText(), "Hello " + marker(first) + "world\nsecond line" + marker(second));

    placeCaret(memo, 3);
    // Going to the bookmark removes the marker and leaves an empty selection at its former offset
    // 6.
    EXPECT_TRUE(GotoBookmark(&memo, first));
    EXPECT_EQ(memo.toPlainText(), "Hello world\nsecond line" + marker(second));
    EXPECT_EQ(memo.textCursor().position(), 6);
    EXPECT_FALSE(memo.textCursor().hasSelection());

    // Undo brings the marker back.
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), "Hello " + marker(first) + "world\nsecond line" + marker(second));
    memo.redo();

    placeCaret(memo, 8);
    // After the redo the first marker is gone again, so the search fails and the caret is expected
    // at 0 rather than staying at 8.
    EXPECT_FALSE(GotoBookmark(&memo, first));
    EXPECT_EQ(memo.textCursor().position(), 0);
    EXPECT_TRUE(GotoBookmark(&memo, second));
    EXPECT_EQ(memo.toPlainText(), "Hello world\nsecond line");
}

TEST(Bookmarks, NumbersAreUpperCaseHexWithoutPadding) {
    QPlainTextEdit memo;
    uint32_t n = InsertBookmark(&memo);
    while (n % 16 != 10) n = InsertBookmark(&memo);
    EXPECT_TRUE(memo.toPlainText().endsWith(marker(n)));
    EXPECT_TRUE(marker(n).endsWith("A}"));
    EXPECT_TRUE(GotoBookmark(&memo, n));
}
