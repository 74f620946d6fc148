/*
 * Reads quoted lists one entry at a time. ParseQuotedLine finds the quoted keyword and text on a
 * line, and ReadQuotedEntry keeps calling it in continuation mode until a closing quote appears,
 * joining the parts with CR LF. decodeQuotes runs on every keyword and text part after the quotes
 * are found, so an encoded quote never ends a part.
 */
#include "converter/QuotedTextReader.h"

#include "store/core/TDictionaryItem.h"

namespace tv {
namespace {

constexpr std::string_view kEncodedQuote = "<222,1>";

std::string decodeQuotes(std::string_view text) {
    std::string out;
    size_t from = 0;
    // Each match copies the text before it plus a quote, and the search resumes after the code;
    // e.g. "a<222,1>b" becomes a"b, with the remainder appended below.
    for (size_t at; (at = text.find(kEncodedQuote, from)) != std::string_view::npos; from = at + kEncodedQuote.size()) {
        out.append(text, from, at - from);
        out += '"';
    }
    out.append(text, from);
    return out;
}

} // namespace

QuotedLine ParseQuotedLine(std::string_view line, bool keywordMode) {
    QuotedLine parsed;
    size_t textStart = 0;
    if (keywordMode) {
        const size_t open = line.find('"');
        if (open == std::string_view::npos) return parsed;
        const size_t close = line.find('"', open + 1);
        parsed.keyword = decodeQuotes(TDictionaryItem::Trim(line.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1)));
        // Without a quote that opens the text, the text stays open and the next line goes on.
        const size_t textOpen = close == std::string_view::npos ? close : line.find('"', close + 1);
        if (textOpen == std::string_view::npos) return parsed;
        textStart = textOpen + 1;
    }
    const size_t textEnd = line.find('"', textStart);
    parsed.closed = textEnd != std::string_view::npos;
    parsed.textPart = decodeQuotes(line.substr(textStart, parsed.closed ? textEnd - textStart : std::string_view::npos));
    return parsed;
}

std::optional<SourceEntry> QuotedTextReader::ReadQuotedEntry() {
    QuotedLine first;
    // Lines without a keyword, blank ones included, are skipped; an empty quoted keyword counts as
    // none.
    while (first.keyword.empty()) {
        if (source_.AtEnd()) return std::nullopt;
        first = ParseQuotedLine(source_.ReadTextLine(), true);
    }
    SourceEntry entry{std::move(first.keyword), std::move(first.textPart)};
    bool closed = first.closed;
    while (!closed && !source_.AtEnd()) {
        const QuotedLine next = ParseQuotedLine(source_.ReadTextLine(), false);
        // A continuation line always adds CR LF first, even when its text part is empty.
        entry.text += "\r\n";
        entry.text += next.textPart;
        closed = next.closed;
    }
    return entry;
}

} // namespace tv
