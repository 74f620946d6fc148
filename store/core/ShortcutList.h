#pragma once
// The caller's list of shortcut texts that a dictionary load registers every added entry's
// shortcut in (as unsigned decimal text, "0" for none).
#include <string>

namespace tv {

class ShortcutList {
public:
    virtual ~ShortcutList() = default;
    // False when the list refuses the text (it holds it already); the entry then loses its shortcut.
    virtual bool add(const std::string& text) = 0;
};

} // namespace tv
