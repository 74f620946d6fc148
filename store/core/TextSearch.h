#pragma once
// Searching a cp1252 text from a selection, as the find commands of edit controls do. The
// whole text is searched, however long.
#include <cstddef>
#include <optional>
#include <string_view>

namespace tv {

// Find options, with the values of the find-dialog option set.
constexpr unsigned FindDown = 1;          // forward from the selection's end; else backward
constexpr unsigned FindMatchCase = 0x20;  // else case is ignored through the code page's tables
constexpr unsigned FindWholeWord = 0x800;

// True when the byte's character is neither a letter nor a decimal digit.
bool IsWordDelimiter(char c);

// Moves position, at most `remaining` steps in the search direction (remaining counts down),
// to the nearest position where a whole word may start: the start of the text or a position
// right after a delimiter; the position itself counts. False when there is none in reach.
bool FindNextWordStart(std::string_view text, size_t& position, size_t& remaining, bool forward);

// The position of the first match of searchString: forward, starting at the selection's end;
// backward, ending at the latest at the selection's start. With FindWholeWord a match must
// start at the text start or after a delimiter and end at the text end or before one. None for
// an empty text or search string.
std::optional<size_t> FindTextInBuffer(std::string_view text, size_t selectionStart,
                                       size_t selectionLength, std::string_view searchString,
                                       unsigned options);

} // namespace tv
