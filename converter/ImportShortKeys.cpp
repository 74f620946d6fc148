// Source type 8: ShortKeys lists.
#include "converter/ConverterRun.h"
#include "converter/ShortKeysReader.h"

namespace tv {

void ConverterRun::ImportShortKeys(const std::string& sourceFile, const std::string&) {
    Hourglass hourglass(Ui());
    ShortKeysReader reader(TextSource::FromFile(sourceFile));
    int number = 0;
    // Each pass yields one keyword with the text lines after it; entries queue through MergeEntry,
    // and the counter gives the status line's number from 1.
    while (const std::optional<SourceEntry> entry = reader.ReadShortKeysEntry()) {
        SetProgressLine2(ShortFormProgressText(++number));
        MergeEntry(NewSourceItem(*entry));
    }
}

} // namespace tv
