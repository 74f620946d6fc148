/*
 * Reads the control's text as cp1252 bytes, searches it from the selection's byte offset and
 * length, and selects the match by byte offset; MemoText converts both ways.
 */
#include "store/ui/EditSearch.h"

namespace tv {

bool FindTextInEdit(MemoText edit, std::string_view searchString, unsigned options) {
    if (searchString.empty()) return false;
    const std::string text = edit.text();
    if (text.empty()) return false;
    const auto found = FindTextInBuffer(text, edit.selectionStart(), edit.selectionLength(), searchString, options);
    if (!found) return false;
    edit.setSelection(*found, searchString.size());
    return true;
}

} // namespace tv
