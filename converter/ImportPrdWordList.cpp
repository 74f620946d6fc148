// Source type 6: PRD+ word lists. Codes become tags, and a short form that names a key
// combination gives the entry's shortcut.
#include "converter/ConverterRun.h"
#include "converter/KeyTextToShortCut.h"
#include "converter/PrdWordList.h"
#include "converter/SourceEntry.h"
#include "converter/TranslatePrdCodes.h"

namespace tv {

void ConverterRun::ImportPrdWordList(const std::string& sourceFile, const std::string&) {
    Hourglass hourglass(Ui());
    const std::shared_ptr<const KeyboardLayout> layout = currentKeyboardLayout();
    PrdWordListReader reader(TextSource::FromFile(sourceFile));
    int number = 0;
    while (const std::optional<PrdEntry> entry = reader.ReadPrdEntry()) {
        SetProgressLine2(ShortFormProgressText(++number));
        auto item = NewSourceItem({entry->shortForm, TranslatePrdCodes(entry->textLines)});
        item->SetShortCut(PrdShortFormShortCut(entry->shortForm, *layout));
        MergeEntry(std::move(item));
    }
}

} // namespace tv
