#pragma once
// Shortcut values and their names. A shortcut is 16 bits: the low byte the virtual key,
// 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt; 0 means none. Names are cp1252 byte strings such as
// "Shift+Ins", "Ctrl+Alt+NumPad1"; parsing ignores letter case.
//
// Two name sets meet here. The menu-shortcut names ("BkSp", "PgUp", "F5", letters, digits and
// the layout's own names for everything else) are what a menu shows and parses. The system's own
// names ("Pause", "Caps", "NumPad7", "NumLock", ...) take precedence for display, and the parser
// falls back to them, and to the layout's character lookup, where the menu parse finds nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/core/KeyboardLayout.h"

namespace tv {

using TShortCut = uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scModifiers = scShift | scCtrl | scAlt;

constexpr uint8_t ShortcutKey(TShortCut shortcut) { return static_cast<uint8_t>(shortcut & 0xFF); }

// The menu-shortcut text: "Shift+", "Ctrl+", "Alt+" in that order, then the menu name of the
// key; empty, prefixes included, when the key has no name.
std::string MenuShortcutToText(TShortCut shortcut, const KeyboardLayout& layout);
// The menu-shortcut parse: any number of leading "Shift+", "^", "Ctrl+", "Alt+" (case ignored),
// then the first key from 8 to 255 whose menu name equals the rest (case ignored); 0 when none.
TShortCut MenuTextToShortcut(std::string_view text, const KeyboardLayout& layout);

// When text starts with prefix (case ignored over the prefix's length), removes it: true.
bool StripPrefixText(std::string& text, std::string_view prefix);

// The key and modifiers that type one character on the layout; none when no key types it.
std::optional<TShortCut> CharacterToShortcut(uint8_t character, const KeyboardLayout& layout);

// Display text of a shortcut; empty when its key has no name (a modifier alone, 0).
std::string ShortcutToKeyName(TShortCut shortcut, const KeyboardLayout& layout);
std::string ShortcutToKeyName(TShortCut shortcut);  // on the current layout
// Parses a key text; 0 when nothing is recognised.
TShortCut KeyNameToShortcut(std::string_view text, const KeyboardLayout& layout);
TShortCut KeyNameToShortcut(std::string_view text);  // on the current layout

} // namespace tv
