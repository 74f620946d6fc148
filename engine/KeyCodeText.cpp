/*
 * Encodes a shortcut as a three-byte press code and measures the run of whole-second pause codes
 * that opens a key-code text.
 */
#include "engine/KeyCodeText.h"

namespace tv {

QByteArray ShortcutToKeyCode(TShortCut shortcut) {
    const uint8_t modifierByte = static_cast<uint8_t>(shortcut >> 8);
    const uint8_t virtualKey = ShortcutKey(shortcut);
    if (shortcut == 0 || modifierByte == 0xFF || virtualKey == 0xFF) return {};
    QByteArray code(keycode::kCodeLength, keycode::kCodeStart);
    // Both bytes are stored plus one, so a zero modifier byte is never written as zero; e.g.
    // 0x2041 gives 0x01, 0x21, 0x42.
    code[1] = static_cast<char>(modifierByte + 1);
    code[2] = static_cast<char>(virtualKey + 1);
    return code;
}

qsizetype LeadingPauseLength(QByteArrayView keyCodeText) {
    qsizetype length = 0;
    while (length + keycode::kCodeLength <= keyCodeText.size() &&
           keyCodeText[length] == keycode::kCodeStart &&
           keyCodeText[length + 1] == keycode::kPauseSeconds && keyCodeText[length + 2] != 0) {
        length += keycode::kCodeLength;
    }
    return length;
}

} // namespace tv
