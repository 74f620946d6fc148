#pragma once
// Quoted lists (.ABR, .ABB): per entry the keyword in double quotes, then the text in double
// quotes, which may run over several lines. "<222,1>" inside either stands for a double quote.
#include <optional>
#include <string>
#include <string_view>

#include "converter/SourceEntry.h"
#include "converter/TextSource.h"

namespace tv {

struct QuotedLine {
    std::string keyword;    // keyword mode only; empty when the line has none
    std::string textPart;
    bool closed = false;    // a double quote ended the text part
};

// Keyword mode: the keyword between the first two double quotes (or to the end of the line),
// trimmed, and the text part after the next double quote. Continuation mode: the text part
// from the line's start. The text part runs to the next double quote or to the end of the line.
QuotedLine ParseQuotedLine(std::string_view line, bool keywordMode);

class QuotedTextReader {
public:
    explicit QuotedTextReader(TextSource source) : source_(std::move(source)) {}
    // The next entry; none at the end of the file. A text still open at the end of the file
    // keeps what was read.
    std::optional<SourceEntry> ReadQuotedEntry();

private:
    TextSource source_;
};

} // namespace tv
