#pragma once
// The converter's hidden memo: a cp1252 byte string with a selection, searched and edited as an
// edit control is, but without rewriting line breaks and without a length limit.
#include <string>
#include <string_view>

#include "store/core/TextSearch.h"

namespace tv {

class EditBuffer {
public:
    EditBuffer() = default;
    explicit EditBuffer(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    // The new text with the caret at its start.
    void SetText(std::string text);

    size_t SelStart() const { return selStart_; }
    size_t SelLength() const { return selLength_; }
    std::string_view SelText() const { return std::string_view(text_).substr(selStart_, selLength_); }
    // Both kept within the text.
    void SetSel(size_t start, size_t length);

    // FindTextInBuffer from the selection (case ignored unless FindMatchCase); a match becomes
    // the selection: true. Otherwise the selection stays: false.
    bool Find(std::string_view searchString, unsigned options = FindDown);
    // The text in place of the selection; the caret after it.
    void ReplaceSel(std::string_view replacement);

private:
    std::string text_;
    size_t selStart_ = 0;
    size_t selLength_ = 0;
};

} // namespace tv
