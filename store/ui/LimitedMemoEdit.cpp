#include "store/ui/LimitedMemoEdit.h"

#include <QInputMethodEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QMimeData>

#include "platform/Desktop.h"
#include "platform/InstalledService.h"
#include "store/ui/MemoText.h"

namespace tv {
namespace {

bool isBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator;
}

// Length in UTF-16 units and in bytes of the character at i.
std::pair<qsizetype, size_t> unitAt(const QString& text, qsizetype i) {
    if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) return {2, 2};
    if (isBreak(text[i])) return {1, 2};
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) return {2, 1};
    return {1, 1};
}

// Bytes a key adds to the text, by the rule the text box inserts them with: Enter (or Shift+Enter)
// a line break, whatever text its event carries; another key its text unless Ctrl (alone or with
// Shift) makes it a command. Alt and Meta do not: Alt+Q types a "q" where no menu takes it.
size_t typedBytes(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) ? 0 : 2;
    }
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return 0;
    const QString text = event.text();
    for (QChar c : text) {
        if (!c.isPrint() && !isBreak(c) && c != QLatin1Char('\t')) return 0;
    }
    return MemoTextBytes(text);
}

} // namespace

size_t MemoTextBytes(const QString& text) {
    size_t bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const auto [units, size] = unitAt(text, i);
        bytes += size;
        i += units;
    }
    return bytes;
}

QString FitMemoText(const QString& text, size_t room) {
    size_t bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto [units, size] = unitAt(text, i);
        if (bytes + size > room) break;
        bytes += size;
        i += units;
    }
    return text.left(i);
}

LimitedMemoEdit::LimitedMemoEdit(size_t limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {}

size_t LimitedMemoEdit::Room() const {
    const MemoText memo(const_cast<LimitedMemoEdit*>(this));
    const size_t kept = memo.text().size() - memo.selectionLength();
    return kept >= limit_ ? 0 : limit_ - kept;
}

bool LimitedMemoEdit::Fits(const QString& removed, const QString& added) const {
    const size_t total = MemoText(const_cast<LimitedMemoEdit*>(this)).text().size();
    const size_t kept = total - std::min(total, MemoTextBytes(removed));
    return kept + MemoTextBytes(added) <= limit_;
}

void LimitedMemoEdit::Beep() {
    // The default beep, as an edit control gives at its limit.
    if (Desktop* desktop = InstalledService<Desktop>::get()) desktop->beep(0);
}

void LimitedMemoEdit::insert(QString text) {
    // The document takes a lone CR as a break of its own: CR LF would become two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor = textCursor();
    if (text.isEmpty() && !cursor.hasSelection()) return;
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void LimitedMemoEdit::PasteText(const QString& text) { insert(FitMemoText(text, Room())); }

bool LimitedMemoEdit::InsertWhole(const QString& text) {
    if (MemoTextBytes(text) > Room()) {
        Beep();
        return false;
    }
    insert(text);
    return true;
}

void LimitedMemoEdit::keyPressEvent(QKeyEvent* event) {
    const size_t added = isReadOnly() ? 0 : typedBytes(*event);
    if (added > 0 && added > Room()) {
        event->accept();   // full: the key is swallowed
        Beep();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedMemoEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!isReadOnly() && MemoTextBytes(event->commitString()) > Room()) {
        QInputMethodEvent dropped(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&dropped);
        Beep();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void LimitedMemoEdit::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly()) return;
    if (source && source->hasText()) PasteText(source->text());
}

} // namespace tv
