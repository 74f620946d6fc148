/*
 * Catches the paste shortcut so text comes from the program's clipboard through PasteText; a
 * read-only memo swallows it.
 */
#include "app/TextToTypeMemo.h"

#include <QKeyEvent>

#include "platform/Clipboard.h"

namespace tv {

void TextToTypeMemo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) PasteText(currentClipboard().text().value_or(QString()));
        event->accept();
        return;
    }
    LimitedMemoEdit::keyPressEvent(event);
}

} // namespace tv
