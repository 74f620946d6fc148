// The readers by source type, as the type dialog numbers them.
#include "converter/ConverterRun.h"

namespace tv {

bool ConverterRun::ImportSource(int fileType, const std::string& sourceFile, const std::string& destFile) {
    switch (fileType) {
    case 1: ImportOldDictionary(sourceFile, destFile); break;
    case 2: ImportDictionary(sourceFile, destFile); break;
    case 3: ImportDelimitedText(sourceFile, destFile, '\t'); break;
    case 4: ImportDelimitedText(sourceFile, destFile, '='); break;
    case 5: ImportQuotedText(sourceFile, destFile); break;
    case 6: ImportPrdWordList(sourceFile, destFile); break;
    case 7: ImportSmartype(sourceFile, destFile); break;
    case 8: ImportShortKeys(sourceFile, destFile); break;
    case 9: ImportFlashForward(sourceFile, destFile); break;
    default: return false;
    }
    // The readers queue their entries; the list and the counts are complete from here on.
    FlushMerges();
    return true;
}

} // namespace tv
