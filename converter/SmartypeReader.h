#pragma once
// Smartype lists: of all their lines only those of the form "+ keyword=text" are read.
#include <optional>
#include <string_view>

#include "converter/SourceEntry.h"
#include "converter/TextSource.h"

namespace tv {

// A line that starts with "+", holds "=" and no "<=>": the keyword from the third character
// (the blank after the plus sign is not checked) to the first "=", and the text after it, both
// trimmed. None for any other line.
std::optional<SourceEntry> ParseSmartypeLine(std::string_view line);

class SmartypeReader {
public:
    explicit SmartypeReader(TextSource source) : source_(std::move(source)) {}
    // The next line that gives a keyword; none at the end of the file.
    std::optional<SourceEntry> ReadSmartypeEntry();

private:
    TextSource source_;
};

} // namespace tv
