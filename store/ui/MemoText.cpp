/*
 * Shows either a plain-text memo or a one-line edit as cp1252 bytes with byte offsets. In a memo
 * each block or line break counts as CR LF, and a surrogate pair counts as one byte. byteOffset
 * and cursorPosition convert between these byte offsets and the widget's UTF-16 positions, and the
 * selection is read and set through them. Each constructor sets one of memo_ and line_, and the
 * methods choose their branch by memo_.
 */
#include "store/ui/MemoText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "store/core/Cp1252Qt.h"

namespace tv {
namespace {

// The raw text of a document separates blocks by U+2029; U+2028 breaks a line inside one.
bool isBreak(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

// Bytes that one UTF-16 unit stands for: a break is CR LF, a surrogate pair is one '?'.
size_t bytesOfUnit(const QString& text, qsizetype i, bool memo) {
    // Breaks count only in a memo; a line edit's characters each count one.
    if (memo && isBreak(text[i])) return 2;
    // The low half of a pair adds nothing, so the pair counts once. Example: in "a😀b", position 3
    // (before b) is byte offset 2.
    if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) return 0;
    return 1;
}

} // namespace

MemoText::MemoText(QPlainTextEdit* edit) : memo_(edit) {}

MemoText::MemoText(QLineEdit* edit) : line_(edit) {}

QWidget* MemoText::widget() const {
    return memo_ ? static_cast<QWidget*>(memo_) : static_cast<QWidget*>(line_);
}

QString MemoText::widgetText() const {
    // toRawText, unlike toPlainText, keeps no-break spaces as they are.
    return memo_ ? memo_->document()->toRawText() : line_->text();
}

std::string MemoText::text() const {
    const QString raw = widgetText();
    if (!memo_) return toCp1252(raw);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(raw.size()) + 16);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && !isBreak(raw[i])) continue;
        bytes += toCp1252(raw.mid(runStart, i - runStart));
        if (i < raw.size()) bytes += "\r\n";
        runStart = i + 1;
    }
    return bytes;
}

void MemoText::setText(std::string_view bytes) {
    QString text = fromCp1252(bytes);
    if (memo_) {
        // CR LF is replaced first, then a lone CR, so each stored break becomes exactly one '\n'.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        memo_->setPlainText(text);
        return;
    }
    // The limit is raised so that setText does not cut a text longer than maxLength.
    if (text.size() > line_->maxLength()) line_->setMaxLength(static_cast<int>(text.size()));
    line_->setText(text);
}

size_t MemoText::byteOffset(const QString& text, int cursorPosition) const {
    size_t bytes = 0;
    // A position past the text is clamped to its length.
    const qsizetype end = std::min<qsizetype>(cursorPosition, text.size());
    for (qsizetype i = 0; i < end; ++i) bytes += bytesOfUnit(text, i, memo_ != nullptr);
    return bytes;
}

int MemoText::cursorPosition(const QString& text, size_t byteOffset) const {
    size_t bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const size_t characterBytes = memo_ && isBreak(text[i]) ? 2 : 1;
        // An offset between the CR and the LF of a break stays before the break.
        if (bytes + characterBytes > byteOffset) break;
        bytes += characterBytes;
        i += pair ? 2 : 1;
    }
    return static_cast<int>(i);
}

size_t MemoText::selectionStart() const {
    const QString text = widgetText();
    if (memo_) return byteOffset(text, memo_->textCursor().selectionStart());
    // A line edit without a selection reports its caret as the start.
    return byteOffset(text, line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition());
}

size_t MemoText::selectionLength() const {
    const QString text = widgetText();
    if (memo_) {
        const QTextCursor cursor = memo_->textCursor();
        // The length is a difference of byte offsets, so a selected break counts two.
        return byteOffset(text, cursor.selectionEnd()) - byteOffset(text, cursor.selectionStart());
    }
    if (!line_->hasSelectedText()) return 0;
    return byteOffset(text, line_->selectionEnd()) - byteOffset(text, line_->selectionStart());
}

void MemoText::setSelection(size_t start, size_t length) {
    const QString text = widgetText();
    const int from = cursorPosition(text, start);
    // The end is capped so that start + length cannot overflow, for example when length is
    // size_t(-1).
    const int to = cursorPosition(text, start + std::min(length, size_t(-1) - start));
    if (memo_) {
        QTextCursor cursor = memo_->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        memo_->setTextCursor(cursor);
        return;
    }
    line_->setSelection(from, to - from);
}

} // namespace tv
