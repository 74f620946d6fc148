/*
 * Finds a cp1252 search string in a text, starting from the selection, one byte position per step.
 * FindTextInBuffer turns the selection and direction into a start position and a count of further
 * positions, then checks each position, comparing bytes exactly or after upper-casing both sides.
 * In whole-word mode each step first moves on to the next word start through FindNextWordStart,
 * and a match must also end at a word boundary.
 */
#include "store/core/TextSearch.h"

#include <cstdint>
#include <string>

#include "store/core/Cp1252.h"

namespace tv {
namespace {

uint8_t byteOf(char c) { return static_cast<uint8_t>(c); }

bool startsWord(std::string_view text, size_t position) {
    // Position 0 always counts as a word start.
    return position == 0 || IsWordDelimiter(text[position - 1]);
}

} // namespace

bool IsWordDelimiter(char c) { return !cp1252::isLetter(byteOf(c)) && !cp1252::isDigit(byteOf(c)); }

bool FindNextWordStart(std::string_view text, size_t& position, size_t& remaining, bool forward) {
    while (!startsWord(text, position)) {
        // The position itself is tested before any step; each step uses one of remaining, so a
        // backward search cannot move below 0 once that runs out.
        if (remaining == 0) return false;
        forward ? ++position : --position;
        --remaining;
    }
    return true;
}

std::optional<size_t> FindTextInBuffer(std::string_view text, size_t selectionStart,
                                       size_t selectionLength, std::string_view searchString,
                                       unsigned options) {
    const int64_t textLength = static_cast<int64_t>(text.size());
    const int64_t searchLength = static_cast<int64_t>(searchString.size());
    if (textLength == 0 || searchLength == 0) return std::nullopt;
    const bool forward = (options & FindDown) != 0;
    int64_t start, further;
    if (forward) {
        // Example: text length 10, selection at 2 of length 1, search length 3: start 3, further
        // 4, so positions 3 to 7 are tried and the last match ends at byte 10.
        start = static_cast<int64_t>(selectionStart) + static_cast<int64_t>(selectionLength);
        further = textLength - start - searchLength;
        if (further < 0) return std::nullopt;
    } else {
        // A backward match must end by the selection's start: selection start 8, search length 3
        // gives start 5 and further 5, so positions 5 down to 0; selection start 2 gives -1 and no
        // match.
        start = static_cast<int64_t>(selectionStart) - searchLength;
        if (start > textLength) return std::nullopt;
        // The first positions may be too close to the end for a match: start where one fits.
        if (start + searchLength > textLength) start = textLength - searchLength;
        further = start;
    }
    if (start < 0 || further < 0) return std::nullopt;

    const bool matchCase = (options & FindMatchCase) != 0;
    const bool wholeWord = (options & FindWholeWord) != 0;
    // The search string is upper-cased once; text bytes are upper-cased one at a time as they are
    // compared.
    const std::string wanted = matchCase ? std::string(searchString) : cp1252::upperCase(searchString);
    auto matchesAt = [&](size_t at) {
        for (size_t i = 0; i < wanted.size(); ++i) {
            const uint8_t c = byteOf(text[at + i]);
            if ((matchCase ? c : cp1252::toUpper(c)) != byteOf(wanted[i])) return false;
        }
        // Whole word: the match must end at the end of the text or just before a delimiter.
        return !wholeWord || at + wanted.size() == text.size() || IsWordDelimiter(text[at + wanted.size()]);
    };

    size_t position = static_cast<size_t>(start);
    size_t remaining = static_cast<size_t>(further);
    for (;;) {
        if (wholeWord && !FindNextWordStart(text, position, remaining, forward)) return std::nullopt;
        if (matchesAt(position)) return position;
        if (remaining == 0) return std::nullopt;
        forward ? ++position : --position;
        --remaining;
    }
}

} // namespace tv
