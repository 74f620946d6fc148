// Source type 9: Flash Forward lists.
#include "converter/ConverterRun.h"
#include "converter/FlashForwardReader.h"

namespace tv {

void ConverterRun::ImportFlashForward(const std::string& sourceFile, const std::string&) {
    Hourglass hourglass(Ui());
    FlashForwardReader reader(TextSource::FromFile(sourceFile));
    int number = 0;
    while (const std::optional<SourceEntry> entry = reader.ReadFlashEntry()) {
        SetProgressLine2(ShortFormProgressText(++number));
        MergeEntry(NewSourceItem(*entry));
    }
}

} // namespace tv
