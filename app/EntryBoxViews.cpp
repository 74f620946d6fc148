/*
 * Adapts the window's line edit and memo to the keyword-box and Text to Type views that the
 * entries behaviour works through, reading and writing their text through MemoText. It also turns
 * a Qt key event into the shortcut value that the key handlers take. Only ten navigation and
 * editing keys map to a shortcut; any other key gives 0, which the handlers treat as unknown.
 */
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
    case Qt::Key_PageUp: key = vk::Prior; break;
    case Qt::Key_PageDown: key = vk::Next; break;
    case Qt::Key_End: key = vk::End; break;
    case Qt::Key_Home: key = vk::Home; break;
    case Qt::Key_Left: key = vk::Left; break;
    case Qt::Key_Up: key = vk::Up; break;
    case Qt::Key_Right: key = vk::Right; break;
    case Qt::Key_Down: key = vk::Down; break;
    case Qt::Key_Insert: key = vk::Insert; break;
    case Qt::Key_Delete: key = vk::Delete; break;
    default: return 0;
    }
    // The virtual key fills the low bits and each held modifier ORs in its bit, so Ctrl+Home gives
    // vk::Home | vk::CtrlBit.
    TShortCut shortcut = key;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier) shortcut |= vk::ShiftBit;
    if (modifiers & Qt::ControlModifier) shortcut |= vk::CtrlBit;
    if (modifiers & Qt::AltModifier) shortcut |= vk::AltBit;
    return shortcut;
}

std::string KeywordBoxWidgetView::Text() const { return MemoText(edit_).text(); }

void KeywordBoxWidgetView::SetText(const std::string& text) {
    // An identical text is not written again, which keeps the box's rule of reporting a change
    // only when its text really changes.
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
    // After the write the caret is moved back to the start, so each new text begins with the caret
    // at its first character.
    QTextCursor cursor = memo_->textCursor();
    cursor.movePosition(QTextCursor::Start);
    memo_->setTextCursor(cursor);
}

} // namespace tv
