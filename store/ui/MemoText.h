#pragma once
// The text and selection of a QPlainTextEdit or a QLineEdit as the program's code sees them: a
// cp1252 byte string with CR LF line ends, and selection start and length in those bytes.
//
// A memo's block break is one cursor position and two bytes (CR LF); every CR LF, lone CR or
// lone LF that is set becomes one break, so it comes back as CR LF. A line edit keeps its text
// as it is, and a text set from code is never cut by its maxLength, which limits typing only.
// Characters without a cp1252 byte read as '?'.
#include <cstddef>
#include <string>
#include <string_view>

class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

namespace tv {

class MemoText {
public:
    // Not explicit: the operations on edit controls take either widget directly.
    MemoText(QPlainTextEdit* edit);
    MemoText(QLineEdit* edit);

    QWidget* widget() const;

    std::string text() const;
    void setText(std::string_view bytes);

    size_t selectionStart() const;
    size_t selectionLength() const;
    // Selects length bytes from start (clamped to the text); the caret goes to the end of it.
    void setSelection(size_t start, size_t length);

private:
    QString widgetText() const;
    size_t byteOffset(const QString& text, int cursorPosition) const;
    int cursorPosition(const QString& text, size_t byteOffset) const;

    QPlainTextEdit* memo_ = nullptr;
    QLineEdit* line_ = nullptr;
};

} // namespace tv
