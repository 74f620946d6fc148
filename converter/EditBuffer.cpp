/*
 * Holds the text and a selection that the methods keep inside it: SetText resets the selection,
 * SetSel clamps it, Find moves it onto a match and ReplaceSel puts the caret after the new text.
 */
#include "converter/EditBuffer.h"

#include <algorithm>

namespace tv {

void EditBuffer::SetText(std::string text) {
    text_ = std::move(text);
    selStart_ = 0;
    selLength_ = 0;
}

void EditBuffer::SetSel(size_t start, size_t length) {
    // The start is clamped first, so the length is bounded by what is left. With a 10-byte text,
    // SetSel(8, 5) gives start 8 and length 2.
    selStart_ = std::min(start, text_.size());
    selLength_ = std::min(length, text_.size() - selStart_);
}

bool EditBuffer::Find(std::string_view searchString, unsigned options) {
    const std::optional<size_t> found = FindTextInBuffer(text_, selStart_, selLength_, searchString, options);
    if (!found) return false;
    selStart_ = *found;
    selLength_ = searchString.size();
    return true;
}

void EditBuffer::ReplaceSel(std::string_view replacement) {
    text_.replace(selStart_, selLength_, replacement);
    selStart_ += replacement.size();
    selLength_ = 0;
}

} // namespace tv
