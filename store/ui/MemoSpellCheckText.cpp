/*
 * Gives the spell check a memo's document and keeps marks on it as QTextCursors under rising ids.
 * Each mark moves with later edits, so its start, end and text are read from it when asked. A
 * replacement goes through the mark's cursor and is refused with a beep when it would pass a
 * LimitedMemoEdit's limit. The document and the memo are held through QPointer, so they read as
 * null once destroyed.
 */
#include "store/ui/MemoSpellCheckText.h"

#include "store/ui/LimitedMemoEdit.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace tv {

MemoSpellCheckText::MemoSpellCheckText(QPlainTextEdit* memo) : document_(memo->document()), plainMemo_(memo) {}

MemoSpellCheckText::MemoSpellCheckText(QTextEdit* memo) : document_(memo->document()), richMemo_(memo) {}

QString MemoSpellCheckText::text() const {
    // Same length as the document's positions: block breaks become one '\n' each.
    return document_ ? document_->toPlainText() : QString();
}

int MemoSpellCheckText::createMark(qsizetype start, qsizetype end) {
    QTextCursor cursor;
    if (document_) {
        // characterCount includes the final block's terminator, so last is the largest valid
        // position. Example: for "ab", last is 2, and a mark asked for (1, 9) covers 1 to 2.
        const int last = std::max(0, document_->characterCount() - 1);
        cursor = QTextCursor(document_);
        cursor.setPosition(static_cast<int>(std::clamp<qsizetype>(start, 0, last)));
        cursor.setPosition(static_cast<int>(std::clamp<qsizetype>(end, start, last)), QTextCursor::KeepAnchor);
    }
    // Without a document the mark is a null cursor but still gets an id; replaceMarked then does
    // nothing for it.
    marks_.emplace(nextId_, cursor);
    return nextId_++;
}

void MemoSpellCheckText::destroyMark(int id) { marks_.erase(id); }

// at raises std::out_of_range for an id that is unknown or destroyed.
qsizetype MemoSpellCheckText::markStart(int id) const { return marks_.at(id).selectionStart(); }

qsizetype MemoSpellCheckText::markEnd(int id) const { return marks_.at(id).selectionEnd(); }

QString MemoSpellCheckText::markedText(int id) const {
    QString selected = marks_.at(id).selectedText();
    // selectedText gives U+2029 for a block break; '\n' makes it match text().
    selected.replace(QChar::ParagraphSeparator, u'\n');
    return selected;
}

void MemoSpellCheckText::replaceMarked(int id, const QString& replacement) {
    QTextCursor& cursor = marks_.at(id);
    if (cursor.isNull() || !document_) return;
    // A memo with a limit keeps it: a longer word that does not fit leaves the old one.
    if (const auto* limited = dynamic_cast<const LimitedMemoEdit*>(plainMemo_.data());
        limited && !limited->Fits(markedText(id), replacement)) {
        LimitedMemoEdit::Beep();
        return;
    }
    // Insertion leaves the cursor collapsed after the new text, so the mark is selected again from
    // start. Example: replacing "teh" at 10 with "the" leaves the mark on 10 to 13.
    const int start = cursor.selectionStart();
    if (replacement.isEmpty()) cursor.removeSelectedText();
    else cursor.insertText(replacement);
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(replacement.size()), QTextCursor::KeepAnchor);
}

void MemoSpellCheckText::showMarked(int id) {
    const QTextCursor& cursor = marks_.at(id);
    // Moves the memo's caret onto the mark, selecting the marked word.
    if (plainMemo_) plainMemo_->setTextCursor(cursor);
    if (richMemo_) richMemo_->setTextCursor(cursor);
}

} // namespace tv
