/*
 * Splits ShortKeys lists into entries with one keyword of lookahead. ReadShortKeysText stops at
 * the next item line and stores its keyword in heldKeyword_. The following NextShortKeysKeyword
 * returns that keyword before reading any further lines.
 */
#include "converter/ShortKeysReader.h"

#include <utility>

namespace tv {
namespace {

constexpr std::string_view kItemName = "<ITEM NAME>";

} // namespace

ShortKeysLine ParseShortKeysLine(std::string_view line) {
    // Lines shorter than the marker, or with the marker in another case, are plain text.
    if (line.substr(0, kItemName.size()) != kItemName) return {};
    ShortKeysLine item{ShortKeysLine::Item, std::string(TDictionaryItem::Trim(line.substr(kItemName.size())))};
    if (item.keyword.empty()) item.kind = ShortKeysLine::EmptyItem;
    return item;
}

std::optional<std::string> ShortKeysReader::NextShortKeysKeyword() {
    if (heldKeyword_) return std::exchange(heldKeyword_, std::nullopt);
    while (!source_.AtEnd()) {
        ShortKeysLine line = ParseShortKeysLine(source_.ReadTextLine());
        if (line.kind == ShortKeysLine::Item) return std::move(line.keyword);
    }
    return std::nullopt;
}

std::string ShortKeysReader::ReadShortKeysText() {
    std::string text;
    for (int i = 0; !source_.AtEnd(); ++i) {
        const std::string line = source_.ReadTextLine();
        ShortKeysLine parsed = ParseShortKeysLine(line);
        if (parsed.kind == ShortKeysLine::Item) {
            heldKeyword_ = std::move(parsed.keyword);
            // i counts every line read, including the item line; e.g. text then item gives i 1 and
            // no CR LF, while text, blank, item gives i 2 and one trailing CR LF.
            if (i >= 2) text += "\r\n";
            break;
        }
        if (parsed.kind == ShortKeysLine::Text && !line.empty()) {
            if (i > 0) text += "\r\n";
            text += line;
        }
    }
    return text;
}

std::optional<SourceEntry> ShortKeysReader::ReadShortKeysEntry() {
    std::optional<std::string> keyword = NextShortKeysKeyword();
    if (!keyword) return std::nullopt;
    return SourceEntry{std::move(*keyword), ReadShortKeysText()};
}

} // namespace tv
