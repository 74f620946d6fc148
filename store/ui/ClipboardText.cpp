/*
 * Moves program text between cp1252 byte streams and the clipboard. On the way out, the stream is
 * copied, cleaned up to its first zero, cut there, decoded and given LF line ends. On the way in,
 * the clipboard text is encoded, cut at a zero, given CR LF and cleaned before it is written. Each
 * public function catches any exception and returns false.
 */
#include "store/ui/ClipboardText.h"

#include <algorithm>
#include <string>

#include "store/core/Cp1252Qt.h"

namespace tv {
namespace {

char cleaned(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 || c == '\t' || c == '\n' || c == '\r') return c;
    return ' ';
}

// LF that does not already follow a CR becomes CR LF.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // Example: "a\r\nb\nc" becomes "a\r\nb\r\nc"; a CR LF already there is not doubled.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

QString systemForm(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString clipboardTextOf(const MemoryStream& stream) {
    std::string block = stream.data();
    // The stream's last byte is the terminator and is skipped; an empty stream examines nothing.
    const size_t examined = block.empty() ? 0 : block.size() - 1;
    for (size_t i = 0; i < examined; ++i) {
        if (block[i] == '\0') break;
        block[i] = cleaned(block[i]);
    }
    // When there is no zero byte, find gives npos and min keeps the whole block.
    block.resize(std::min(block.size(), block.find('\0')));
    return systemForm(fromCp1252(block));
}

} // namespace

bool StreamToClipboard(const MemoryStream& stream, Clipboard& clipboard) {
    try {
        return clipboard.setText(clipboardTextOf(stream));
    } catch (...) {
        return false;
    }
}

bool StreamToPasteClipboard(const MemoryStream& stream, Clipboard& clipboard) {
    try {
        return clipboard.setPasteText(clipboardTextOf(stream));
    } catch (...) {
        return false;
    }
}

bool TextToClipboard(const QString& text, Clipboard& clipboard) {
    try {
        return clipboard.setText(systemForm(text));
    } catch (...) {
        return false;
    }
}

bool ClipboardToStream(Stream& stream, Clipboard& clipboard) {
    try {
        const std::optional<QString> text = clipboard.text();
        if (!text) return false;
        std::string bytes = toCp1252(*text);
        // The text is cut at the zero before conversion and cleaning, so nothing after a zero is
        // written.
        bytes.resize(std::min(bytes.size(), bytes.find('\0')));
        bytes = withCrLf(bytes);
        for (char& c : bytes) c = cleaned(c);
        // This is checked after the cut, so a clipboard text that starts with a zero also gives
        // false.
        if (bytes.empty()) return false;
        stream.writeBytes(bytes);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace tv
