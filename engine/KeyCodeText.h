#pragma once
// Key-code text: the zero-ended bytes that the keyboard layer plays. Every byte is a character to
// type, except that 0x01 starts a three-byte code:
//   0x01, M + 1, V + 1    press and release virtual key V with modifier byte M
//   0x01, M + 4, V + 1    key down only
//   0x01, M + 6, V + 1    key up only
//   0x01, 0x02, S + 1     pause of S whole seconds, 0 to 254
//   0x01, 0x08, T + 1     pause of T milliseconds, 1 to 200
// M is the high byte of the key's shortcut value (0x20 Shift, 0x40 Ctrl, 0x80 Alt), V its low byte.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

#include "store/core/KeyNames.h"

namespace tv::keycode {

constexpr char kCodeStart = 0x01;
constexpr char kPauseSeconds = 0x02;
constexpr char kPauseMilliseconds = 0x08;
constexpr int kCodeLength = 3;
// Added to the second byte of a press code.
constexpr int kDownOffset = 3;
constexpr int kUpOffset = 5;
constexpr int kMaxPauseSeconds = 254;
constexpr int kMaxPauseMilliseconds = 200;

} // namespace tv::keycode

namespace tv {

// The three-byte press code of a shortcut; empty for 0 and for a value with a 0xFF byte, whose
// code would hold a zero byte and end the text early.
QByteArray ShortcutToKeyCode(TShortCut shortcut);

// Bytes taken by the whole-second pause codes (0x01, 0x02, a non-zero byte) at the very start.
qsizetype LeadingPauseLength(QByteArrayView keyCodeText);

} // namespace tv
