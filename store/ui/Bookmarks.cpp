#include "store/ui/Bookmarks.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <string>

#include "store/core/TextSearch.h"
#include "store/ui/EditSearch.h"

namespace tv {
namespace {

uint32_t bookmarkCounter = 0;   // user-interface thread only

std::string bookmarkMarker(uint32_t n) {
    return "{@BOOKMARK$" + QByteArray::number(n, 16).toUpper().toStdString() + "}";
}

} // namespace

uint32_t InsertBookmark(QPlainTextEdit* memo) {
    const uint32_t n = ++bookmarkCounter;
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(cursor.selectionStart());
    cursor.insertText(QString::fromLatin1(bookmarkMarker(n)));
    memo->setTextCursor(cursor);
    return n;
}

bool GotoBookmark(QPlainTextEdit* memo, uint32_t n) {
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(0);
    memo->setTextCursor(cursor);
    if (!FindTextInEdit(memo, bookmarkMarker(n), FindDown)) return false;
    // Removed through the text cursor: the caret stays where the marker stood, and undo brings
    // the marker back.
    cursor = memo->textCursor();
    cursor.removeSelectedText();
    memo->setTextCursor(cursor);
    return true;
}

} // namespace tv
