#pragma once
// The main window's shortcut tables as the key classification of the engine requests reads them.
#include "store/core/KeyNames.h"

namespace tv {

class ShortcutTableQuery {
public:
    virtual ~ShortcutTableQuery() = default;
    // The whole shortcut value is one of the file shortcuts.
    virtual bool IsFileShortcut(TShortCut shortcut) const = 0;
    // The first row of the hot-key table with the shortcut's decimal text: 0 the hot key, above 0
    // an entry's shortcut; -1 when no row has it.
    virtual int HotKeyTableRow(TShortCut shortcut) const = 0;
};

} // namespace tv
