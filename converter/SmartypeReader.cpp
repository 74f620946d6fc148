/*
 * Picks keyword-text pairs out of Smartype lists, one line per entry; the reader skips lines that
 * give no entry or an empty keyword.
 */
#include "converter/SmartypeReader.h"

namespace tv {

std::optional<SourceEntry> ParseSmartypeLine(std::string_view line) {
    if (line.empty() || line.front() != '+' || line.find("<=>") != std::string_view::npos) return std::nullopt;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // An "=" at the second or third character gives an empty keyword, which the reader then skips;
    // e.g. "+=x".
    const std::string_view keyword = equals > 2 ? line.substr(2, equals - 2) : std::string_view();
    return SourceEntry{std::string(TDictionaryItem::Trim(keyword)), std::string(TDictionaryItem::Trim(line.substr(equals + 1)))};
}

std::optional<SourceEntry> SmartypeReader::ReadSmartypeEntry() {
    while (!source_.AtEnd()) {
        std::optional<SourceEntry> entry = ParseSmartypeLine(source_.ReadTextLine());
        if (entry && !entry->keyword.empty()) return entry;
    }
    return std::nullopt;
}

} // namespace tv
