#pragma once
// Characters and X keysyms: Latin-1 keysyms are their code points, others 0x01000000 plus the
// code point; the older keysyms that keymaps still use for the cp1252 characters (EuroSign,
// Scaron, the quotation marks, ...) are known too. BackSpace, Tab, Return and Escape stand for
// their control characters.
#include <cstdint>

namespace tv::keysyms {

// The character a keysym types; 0 for none (function keys, keypad keys, dead keys).
char32_t codePointOf(uint32_t keysym);
// The keysym to bind when a character has no key; 0 for none.
uint32_t keysymOf(char32_t codePoint);

} // namespace tv::keysyms
