#pragma once
// A shortcut value as a Qt key sequence, for the menu items that carry one: letters, digits,
// F1 to F24, the editing, cursor and keypad keys and the US punctuation keys; any other key
// has none.
#include <QKeySequence>

#include "store/core/KeyNames.h"

namespace tv {

QKeySequence ShortcutToKeySequence(TShortCut shortcut);

} // namespace tv
