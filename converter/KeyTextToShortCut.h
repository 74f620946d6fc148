#pragma once
// Key combinations written as PRD+ short forms, and the key texts they stand for.
#include <string_view>

#include "store/core/KeyNames.h"

namespace tv {

// A key text such as "ctrl+x", "F5" or "?": the menu-shortcut parse, or else a single character
// after its "shift+", "^", "ctrl+" and "alt+" through the layout's character lookup. A character
// that no key types leaves the parse's result.
TShortCut KeyTextToShortCut(std::string_view keyText, const KeyboardLayout& layout);

// The shortcut of a short form, as written, that names a key combination in braces: "{Ctrl x}",
// "{Alt x}", "{Shift x}", "{F1}" to "{F12}" (case ignored); 0 for any other short form.
TShortCut PrdShortFormShortCut(std::string_view shortForm, const KeyboardLayout& layout);

} // namespace tv
