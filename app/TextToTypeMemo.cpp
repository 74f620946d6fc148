#include "app/TextToTypeMemo.h"

#include <QKeyEvent>
#include <QMimeData>

#include "platform/Clipboard.h"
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

// Typed characters that add to the text (not shortcuts, not deletions).
bool addsText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
    for (QChar c : text) {
        if (!c.isPrint() && !isBreak(c) && c != QLatin1Char('\t')) return false;
    }
    return true;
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

TextToTypeMemo::TextToTypeMemo(QWidget* parent) : QPlainTextEdit(parent) {}

size_t TextToTypeMemo::Room() const {
    const MemoText memo(const_cast<TextToTypeMemo*>(this));
    const size_t kept = memo.text().size() - memo.selectionLength();
    return kept >= kMaxBytes ? 0 : kMaxBytes - kept;
}

void TextToTypeMemo::PasteText(const QString& text) {
    QString fitted = FitMemoText(text, Room());
    // The document takes a lone CR as a break of its own: CR LF would become two.
    fitted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    fitted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (fitted.isEmpty() && !textCursor().hasSelection()) return;
    textCursor().insertText(fitted);
    ensureCursorVisible();
}

void TextToTypeMemo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) PasteText(currentClipboard().text().value_or(QString()));
        event->accept();
        return;
    }
    if (addsText(*event) && MemoTextBytes(event->text()) > Room()) {
        event->accept();   // full: the key is swallowed
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextToTypeMemo::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) PasteText(source->text());
}

} // namespace tv
