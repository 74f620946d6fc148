/*
 * Reads Flash Forward word lists one entry at a time. FindFlashEntry skips lines up to "Word
 * List:" and fixes the keyword column from the first line with a " = " past its start.
 * ReadFlashEntry then joins the lines below an entry with CR LF until a line parses at that
 * column. That line is kept in heldLine_ so the next call starts from it. Once an end-of-list line
 * is read, the rest of the source is skipped.
 */
#include "converter/FlashForwardReader.h"

#include <utility>

namespace tv {
namespace {

constexpr std::string_view kSeparator = " = ";
constexpr size_t kTextOffset = 4;   // " = " and the character after it

bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

bool isEndOfWordList(std::string_view line) {
    return startsWith(line, "Endings List:") || startsWith(line, "Ending Exceptions List:");
}

} // namespace

std::optional<SourceEntry> ParseFlashLine(std::string_view line, size_t column) {
    if (line.find(kSeparator) != column) return std::nullopt;
    // For "abc = xhello" at column 3, the text starts at 3 + 4 and is "hello". A line no longer
    // than column + 4 gives an empty text.
    const std::string_view text = line.size() > column + kTextOffset ? line.substr(column + kTextOffset) : std::string_view();
    return SourceEntry{std::string(TDictionaryItem::Trim(line.substr(0, column))), std::string(text)};
}

std::string FlashForwardReader::ReadFlashLine() {
    if (heldLine_) return *std::exchange(heldLine_, std::nullopt);
    std::string line = source_.ReadTextLineDroppingFF();
    if (isEndOfWordList(line)) source_.SkipRest();
    return line;
}

std::optional<SourceEntry> FlashForwardReader::FindFlashEntry() {
    while (heldLine_ || !source_.AtEnd()) {
        const std::string line = ReadFlashLine();
        // The line that ends the list is never part of it.
        if (isEndOfWordList(line)) continue;
        if (!inWordList_) {
            inWordList_ = startsWith(line, "Word List:");
            continue;
        }
        if (!column_) {
            const size_t separator = line.find(kSeparator);
            // A " = " at position 0 leaves no keyword, so the column stays unset until a later
            // line has one further right.
            if (separator == std::string::npos || separator == 0) continue;
            column_ = separator;
        }
        std::optional<SourceEntry> entry = ParseFlashLine(line, *column_);
        if (entry && !entry->keyword.empty()) return entry;
    }
    return std::nullopt;
}

std::optional<SourceEntry> FlashForwardReader::ReadFlashEntry() {
    std::optional<SourceEntry> entry = FindFlashEntry();
    if (!entry) return std::nullopt;
    while (!source_.AtEnd()) {
        std::string line = ReadFlashLine();
        if (isEndOfWordList(line)) break;
        if (ParseFlashLine(line, *column_)) {
            heldLine_ = std::move(line);
            return entry;
        }
        entry->text += "\r\n";
        entry->text += line;
    }
    // At the end of the list: the CR LF of the blank line that ends it does not belong to the
    // text.
    if (entry->text.ends_with("\r\n")) entry->text.resize(entry->text.size() - 2);
    return entry;
}

} // namespace tv
