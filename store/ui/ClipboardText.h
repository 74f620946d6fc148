#pragma once
// Plain text between memory streams and the clipboard. The program's texts are cp1252 with
// CR LF line ends; the system clipboard holds Unicode with LF, so CR LF becomes LF on the way
// out and LF becomes CR LF on the way in. Control bytes other than TAB, LF and CR become spaces.
#include "platform/Clipboard.h"
#include "store/core/Stream.h"

namespace tv {

// Puts a text stream (a text and its terminating zero) on the clipboard: the text up to its
// first zero byte, cleaned; the stream's last byte is taken for the terminator and not examined.
// False when anything fails; never raises.
bool StreamToClipboard(const MemoryStream& stream, Clipboard& clipboard = currentClipboard());

// The same for a text that a paste key then types (Clipboard::setPasteText).
bool StreamToPasteClipboard(const MemoryStream& stream, Clipboard& clipboard = currentClipboard());
// Puts a text with CR LF line ends on the clipboard in the system's form (LF). False when the
// clipboard refused it; never raises.
bool TextToClipboard(const QString& text, Clipboard& clipboard = currentClipboard());

// Appends the clipboard's text, up to a first zero and cleaned, at the stream's position,
// without a terminator. False when the clipboard holds no text or an empty one, or anything
// fails; never raises.
bool ClipboardToStream(Stream& stream, Clipboard& clipboard = currentClipboard());

} // namespace tv
