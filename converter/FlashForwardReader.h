#pragma once
// Flash Forward lists: after a line starting with "Word List:", one entry per line of the form
// keyword = text with the " = " in a fixed column, and continuation lines below it; the list
// ends with a blank line and a line starting with "Endings List:" or "Ending Exceptions List:".
#include <optional>
#include <string>
#include <string_view>

#include "converter/SourceEntry.h"
#include "converter/TextSource.h"

namespace tv {

// A line whose first " = " starts at column (0-based): the keyword before it, trimmed, and the
// text from the second character after it (one character right after " = " is skipped). None
// when the first " = " stands elsewhere or nowhere. The keyword may be empty.
std::optional<SourceEntry> ParseFlashLine(std::string_view line, size_t column);

class FlashForwardReader {
public:
    explicit FlashForwardReader(TextSource source) : source_(std::move(source)) {}
    // The next entry; none when the list has no more.
    std::optional<SourceEntry> ReadFlashEntry();
    // The held line, else the next line with 0xFF dropped together with the byte after it. After
    // an "Endings List:" or "Ending Exceptions List:" line nothing more is read.
    std::string ReadFlashLine();

private:
    // The first line of an entry, once the word list and the keyword column are known; none at
    // the end.
    std::optional<SourceEntry> FindFlashEntry();

    TextSource source_;
    bool inWordList_ = false;
    std::optional<size_t> column_;
    std::optional<std::string> heldLine_;
};

} // namespace tv
