#pragma once
// Bookmarks in a memo: a marker "{@BOOKMARK$n}" (n in upper-case hexadecimal) put at the caret
// and later found again and removed, so that an edit can come back to the same place after the
// text around it was rewritten. n counts up over the whole run, from 1.
#include <cstdint>

class QPlainTextEdit;

namespace tv {

// Collapses the selection to its start and inserts the next marker there; its number.
uint32_t InsertBookmark(QPlainTextEdit* memo);

// Searches the marker from the start of the text; found: removes it, the caret where it stood,
// true. Otherwise false, the caret at the start.
bool GotoBookmark(QPlainTextEdit* memo, uint32_t n);

} // namespace tv
