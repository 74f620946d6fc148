// Source type 5: quoted lists.
#include "converter/ConverterRun.h"
#include "converter/QuotedTextReader.h"

namespace tv {

void ConverterRun::ImportQuotedText(const std::string& sourceFile, const std::string&) {
    Hourglass hourglass(Ui());
    QuotedTextReader reader(TextSource::FromFile(sourceFile));
    int number = 0;
    // Each pass takes one whole entry, which may span several lines, and hands it to MergeEntry;
    // the counter numbers entries from 1 for the status line.
    while (const std::optional<SourceEntry> entry = reader.ReadQuotedEntry()) {
        SetProgressLine2(ShortFormProgressText(++number));
        MergeEntry(NewSourceItem(*entry));
    }
}

} // namespace tv
