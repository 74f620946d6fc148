#pragma once
// A memo whose text stops at a limit of the stored text's bytes (a line break counting two, as
// MemoText holds it), whichever way the user's text comes in: typed, composed, pasted, dropped
// or inserted by a command. Typing, composing and commands are refused whole with a beep; a
// paste or drop is cut to what fits. Text set from code is never cut.
#include <QPlainTextEdit>
#include <cstddef>

namespace tv {

// The bytes a text stands for in a memo: a line break (CR LF, CR, LF or a block break) two, a
// surrogate pair one.
size_t MemoTextBytes(const QString& text);
// The longest start of text that takes at most room bytes; a break is never split.
QString FitMemoText(const QString& text, size_t room);

class LimitedMemoEdit : public QPlainTextEdit {
public:
    LimitedMemoEdit(size_t limit, QWidget* parent = nullptr);

    // Inserts text at the caret, replacing the selection, cut to what fits.
    void PasteText(const QString& text);
    // Inserts text at the caret, replacing the selection, when all of it fits; otherwise nothing
    // changes and the memo beeps. True when it went in.
    bool InsertWhole(const QString& text);
    // Bytes the user may still add in place of the selection.
    size_t Room() const;
    // added fits in place of removed (a part of the text).
    bool Fits(const QString& removed, const QString& added) const;
    // The beep of a refused insertion.
    static void Beep();

protected:
    // A typed character that does not fit is swallowed.
    void keyPressEvent(QKeyEvent* event) override;
    // Composed text (dead keys, input methods) that does not fit is dropped.
    void inputMethodEvent(QInputMethodEvent* event) override;
    // A paste is cut to what fits.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void insert(QString text);

    size_t limit_;
};

} // namespace tv
