/*
 * Reads and writes the system clipboard through Qt's application-wide QClipboard, in the CLIPBOARD
 * mode, except that setPasteText also fills the X11 primary selection. Every method first checks
 * that a clipboard exists. Without a QGuiApplication, reads give nullopt or false, writes report
 * false, and clear does nothing.
 */
#include "platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tv {
namespace {

// Null when there is no clipboard or it holds no data, so every caller tests the pointer before
// use.
const QMimeData* clipboardData() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

} // namespace

std::optional<QString> QtClipboard::text() {
    const QMimeData* held = clipboardData();
    if (!held || !held->hasText()) return std::nullopt;
    return held->text();
}

bool QtClipboard::setText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return true;
}

// Under X11 a terminal's Shift+Insert pastes the primary selection, other programs CLIPBOARD.
bool QtClipboard::setPasteText(const QString& text) {
    if (!setText(text)) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // setText has already returned false when there is no clipboard, so the pointer is non-null
    // here.
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
    return true;
}

std::optional<QByteArray> QtClipboard::data(const QString& format) {
    const QMimeData* held = clipboardData();
    if (!held || !held->hasFormat(format)) return std::nullopt;
    return held->data(format);
}

bool QtClipboard::setData(const QString& format, const QByteArray& bytes) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    // QClipboard::setMimeData takes ownership of the object, so it is allocated with new and not
    // deleted here. The clipboard then offers only this one format, replacing whatever it held
    // before.
    auto* offered = new QMimeData;
    offered->setData(format, bytes);
    clipboard->setMimeData(offered, QClipboard::Clipboard);
    return true;
}

bool QtClipboard::hasFormat(const QString& format) {
    const QMimeData* held = clipboardData();
    return held && held->hasFormat(format);
}

void QtClipboard::clear() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear(QClipboard::Clipboard);
}

} // namespace tv
