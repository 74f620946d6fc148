#pragma once
// A memo whose typing and pasting stop at a limit of the stored text's bytes (a line break
// counting two, as MemoText holds it); text set from code is never cut.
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
    // Bytes the user may still add in place of the selection.
    size_t Room() const;

protected:
    // A typed character that does not fit is swallowed.
    void keyPressEvent(QKeyEvent* event) override;
    // A paste is cut to what fits.
    void insertFromMimeData(const QMimeData* source) override;

private:
    size_t limit_;
};

} // namespace tv
