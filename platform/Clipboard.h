#pragma once
// The system clipboard's plain text, in the system's own form (Unicode, LF line ends). Callers
// that hold cp1252 text with CR LF convert at their edge (store/ui/ClipboardText.h). Besides
// text it carries bytes under a named format, which every program that knows the name reads.
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

namespace tv {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The text on the clipboard; none when it holds no text at all.
    virtual std::optional<QString> text() = 0;
    // Replaces the clipboard's contents by the text; false when the clipboard refused it.
    virtual bool setText(const QString& text) = 0;
    // Puts the text where the paste keys of all programs take it from: the clipboard and, where
    // the system has one, the selection that terminals paste. By default the clipboard alone.
    virtual bool setPasteText(const QString& text) { return setText(text); }

    // The bytes held under the format; none when the clipboard does not offer it.
    virtual std::optional<QByteArray> data(const QString& format) = 0;
    // Replaces the clipboard's contents: afterwards it holds this one format only.
    virtual bool setData(const QString& format, const QByteArray& bytes) = 0;
    virtual bool hasFormat(const QString& format) = 0;
    // Empties the clipboard.
    virtual void clear() = 0;
};

// The clipboard of this process: the one set last, or by default the system clipboard when a
// Qt GUI application runs and an in-memory one otherwise.
Clipboard& currentClipboard();
void setCurrentClipboard(std::shared_ptr<Clipboard> clipboard);  // null: back to the default

} // namespace tv
