/*
 * Moves an entry's cp1252 text between MemoText controls, streams and the clipboard. MemoText
 * converts the line ends for the controls, while the clipboard path replaces CR LF with LF itself.
 */
#include "store/ui/EntryText.h"

#include "store/core/Cp1252Qt.h"

namespace tv {

void TextToMemo(const TDictionaryItem& item, MemoText memo) { memo.setText(item.GetText()); }

void SetTextFromMemo(TDictionaryItem& item, MemoText memo) { item.SetText(memo.text()); }

bool CopyTextToClipboard(const TDictionaryItem& item, Clipboard& clipboard) {
    std::string_view text = item.GetText();
    text = text.substr(0, text.find('\0'));
    QString plain = fromCp1252(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return clipboard.setText(plain);
}

void ControlTextToStream(MemoText control, MemoryStream& stream) {
    stream.clear();
    stream.writeBytes(control.text());
    // This zero is the terminator that StreamToClipboard expects as the stream's last byte.
    stream.writeBytes(std::string_view("\0", 1));
}

} // namespace tv
