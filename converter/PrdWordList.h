#pragma once
// PRD+ word lists as the print program writes them: columns 1 to 11 hold the short form,
// column 12 is ignored and the text starts at column 13; a line with blank columns 1 to 11
// continues the text of the entry above.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/TextSource.h"

namespace tv {

struct PrdLine {
    std::string shortForm;   // columns 1 to 11, trimmed
    std::string textPart;    // column 13 to the end, unchanged
};
PrdLine SplitPrdLine(std::string_view line);

struct PrdEntry {
    std::string shortForm;
    std::vector<std::string> textLines;   // the first line's text part, then every non-empty one
};

class PrdWordListReader {
public:
    // Lines before the first one with a short form are skipped.
    explicit PrdWordListReader(TextSource source);
    // The next entry; none when no line with a short form is pending.
    std::optional<PrdEntry> ReadPrdEntry();

private:
    TextSource source_;
    std::optional<PrdLine> pending_;
};

} // namespace tv
