#pragma once
// ShortKeys lists: a line that starts with "<ITEM NAME>" names a keyword, and the lines after
// it, up to the next such line, are its text.
#include <optional>
#include <string>
#include <string_view>

#include "converter/SourceEntry.h"
#include "converter/TextSource.h"

namespace tv {

struct ShortKeysLine {
    enum Kind { Text, Item, EmptyItem } kind = Text;
    std::string keyword;   // Item only
};
// "<ITEM NAME>" in the first 11 characters (case as shown): an item whose keyword is the rest
// trimmed, or, when that is empty, a line that is neither item nor text.
ShortKeysLine ParseShortKeysLine(std::string_view line);

class ShortKeysReader {
public:
    explicit ShortKeysReader(TextSource source) : source_(std::move(source)) {}
    // The next keyword with its text; none when no item is left.
    std::optional<SourceEntry> ReadShortKeysEntry();

private:
    // The keyword held from the previous text, or the next item's; lines before it are skipped.
    std::optional<std::string> NextShortKeysKeyword();
    // The lines up to the next item or the end: non-empty text lines joined by CR LF, with a
    // final CR LF when the next item comes two or more lines down.
    std::string ReadShortKeysText();

    TextSource source_;
    std::optional<std::string> heldKeyword_;
};

} // namespace tv
