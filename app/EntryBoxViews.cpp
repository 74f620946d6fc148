#include "app/EntryBoxViews.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/VirtualKeys.h"
#include "store/ui/MemoText.h"

namespace tv {

TShortCut ShortcutOfKeyEvent(const QKeyEvent& event) {
    uint8_t key = 0;
    switch (event.key()) {
    case Qt::Key_PageUp: key = 0x21; break;
    case Qt::Key_PageDown: key = 0x22; break;
    case Qt::Key_End: key = 0x23; break;
    case Qt::Key_Home: key = 0x24; break;
    case Qt::Key_Left: key = 0x25; break;
    case Qt::Key_Up: key = 0x26; break;
    case Qt::Key_Right: key = 0x27; break;
    case Qt::Key_Down: key = 0x28; break;
    case Qt::Key_Insert: key = 0x2D; break;
    case Qt::Key_Delete: key = 0x2E; break;
    default: return 0;
    }
    TShortCut shortcut = key;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier) shortcut |= vk::ShiftBit;
    if (modifiers & Qt::ControlModifier) shortcut |= vk::CtrlBit;
    if (modifiers & Qt::AltModifier) shortcut |= vk::AltBit;
    return shortcut;
}

std::string KeywordBoxWidgetView::Text() const { return MemoText(edit_).text(); }

void KeywordBoxWidgetView::SetText(const std::string& text) {
    if (Text() == text) return;
    MemoText(edit_).setText(text);
}

bool KeywordBoxWidgetView::HasFocus() const { return edit_->hasFocus(); }
void KeywordBoxWidgetView::SetFocus() { edit_->setFocus(); }
void KeywordBoxWidgetView::SelectAll() { edit_->selectAll(); }
void KeywordBoxWidgetView::SetCaretToEnd() { edit_->end(false); }

std::string TextToTypeWidgetView::Text() const { return MemoText(memo_).text(); }

void TextToTypeWidgetView::SetText(const std::string& text) {
    MemoText(memo_).setText(text);
    QTextCursor cursor = memo_->textCursor();
    cursor.movePosition(QTextCursor::Start);
    memo_->setTextCursor(cursor);
}

} // namespace tv
