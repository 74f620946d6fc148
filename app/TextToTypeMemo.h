#pragma once
// The Text to Type box's edit control: what the user types or pastes is held to 32000 bytes (a
// line break counting two, as the program's byte texts hold it); text set from code is never
// cut. Pastes come from the program's clipboard.
#include <QPlainTextEdit>
#include <cstddef>

namespace tv {

// The bytes a text stands for in a memo: a line break (CR LF, CR, LF or a block break) two, a
// surrogate pair one.
size_t MemoTextBytes(const QString& text);
// The longest start of text that takes at most room bytes; a break is never split.
QString FitMemoText(const QString& text, size_t room);

class TextToTypeMemo : public QPlainTextEdit {
public:
    static constexpr size_t kMaxBytes = 32000;

    explicit TextToTypeMemo(QWidget* parent = nullptr);

    // Inserts text at the caret, replacing the selection, cut to what fits.
    void PasteText(const QString& text);
    // Bytes the user may still add in place of the selection.
    size_t Room() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace tv
