// Source type 7: Smartype lists.
#include "converter/ConverterRun.h"
#include "converter/SmartypeReader.h"

namespace tv {

void ConverterRun::ImportSmartype(const std::string& sourceFile, const std::string&) {
    Hourglass hourglass(Ui());
    SmartypeReader reader(TextSource::FromFile(sourceFile));
    int number = 0;
    // Only lines of the form "+ keyword=text" with a non-empty keyword arrive here; the reader
    // skips every other line of the file.
    while (const std::optional<SourceEntry> entry = reader.ReadSmartypeEntry()) {
        SetProgressLine2(ShortFormProgressText(++number));
        MergeEntry(NewSourceItem(*entry));
    }
}

} // namespace tv
