// Source type 2: dictionaries of versions 5.x, 7.x and 8.x, in this system's own file format.
#include "converter/ConverterRun.h"
#include "store/core/Stream.h"

namespace tv {

void ConverterRun::ImportDictionary(const std::string& sourceFile, const std::string&) {
    TDictionaryList source;
    {
        FileStream file(sourceFile, FileStream::Mode::Read);
        source.LoadFromStream(file);
    }
    CheckSizeWarning(source.Count());
    for (int i = 0; i < source.Count(); ++i) {
        ShowPercent(i, source.Count());
        // A copy keeps the shortcut, the description and the flag word.
        auto item = std::make_unique<TDictionaryItem>();
        item->Assign(*source.GetItem(i));
        MergeEntry(std::move(item));
    }
}

} // namespace tv
