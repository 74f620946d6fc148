// Source types 3 and 4: one entry per line, keyword and text separated by a TAB or by "=".
#include "converter/ConverterFiles.h"
#include "converter/ConverterRun.h"
#include "converter/NextPlainToken.h"
#include "converter/TextLines.h"

namespace tv {

void ConverterRun::ImportDelimitedText(const std::string& sourceFile, const std::string&, char separator) {
    Hourglass hourglass(Ui());
    const std::string source = ReadWholeFile(sourceFile);
    const std::string_view text = TextBeforeZero(source);
    // Lines are counted first, so the size warning and the percentages know the total before any
    // entry is merged. A line with an empty keyword is skipped but still counts toward the
    // percentage.
    const auto count = static_cast<int64_t>(CountTextLines(text));
    CheckSizeWarning(count);
    std::string_view rest = text;
    for (int64_t i = 0; i < count; ++i) {
        ShowPercent(i, count);
        std::string_view cursor = NextTextLine(rest);
        // Once the keyword is taken, cursor holds the rest of the line, which becomes the entry's
        // text.
        const std::string_view keyword = NextPlainToken(cursor, separator);
        if (keyword.empty()) continue;
        auto item = std::make_unique<TDictionaryItem>();
        item->SetKeyword(keyword);
        item->SetText(cursor);
        MergeEntry(std::move(item));
    }
}

} // namespace tv
