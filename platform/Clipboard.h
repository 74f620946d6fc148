#pragma once
// The system clipboard's plain text, in the system's own form (Unicode, LF line ends). Callers
// that hold cp1252 text with CR LF convert at their edge (store/ui/ClipboardText.h).
#include <memory>
#include <optional>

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
};

// The clipboard of this process: the one set last, or by default the system clipboard when a
// Qt GUI application runs and an in-memory one otherwise.
Clipboard& currentClipboard();
void setCurrentClipboard(std::shared_ptr<Clipboard> clipboard);  // null: back to the default

} // namespace tv
