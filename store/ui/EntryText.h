#pragma once
// An entry's text to and from the edit controls and the clipboard.
#include "platform/Clipboard.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryItem.h"
#include "store/ui/MemoText.h"

namespace tv {

// The entry's text becomes the control's whole text.
void TextToMemo(const TDictionaryItem& item, MemoText memo);
// The entry's text becomes the control's whole text, as cp1252 bytes with CR LF.
void SetTextFromMemo(TDictionaryItem& item, MemoText memo);
// Puts the text (up to a first zero byte) on the clipboard as plain text, unchanged but for the
// line ends the system clipboard expects; false when the clipboard refused it.
bool CopyTextToClipboard(const TDictionaryItem& item, Clipboard& clipboard = currentClipboard());
// Empties the stream and fills it with the control's whole text and one zero byte.
void ControlTextToStream(MemoText control, MemoryStream& stream);

} // namespace tv
