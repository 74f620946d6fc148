// The readers by source type, as the type dialog numbers them.
#include "converter/ConverterRun.h"

namespace tv {

bool ConverterRun::ImportSource(int fileType, const std::string& sourceFile, const std::string& destFile) {
    switch (fileType) {
    case 1: ImportOldDictionary(sourceFile, destFile); return true;
    case 2: ImportDictionary(sourceFile, destFile); return true;
    case 3: ImportDelimitedText(sourceFile, destFile, '\t'); return true;
    case 4: ImportDelimitedText(sourceFile, destFile, '='); return true;
    case 5: ImportQuotedText(sourceFile, destFile); return true;
    case 6: ImportPrdWordList(sourceFile, destFile); return true;
    case 7: ImportSmartype(sourceFile, destFile); return true;
    case 8: ImportShortKeys(sourceFile, destFile); return true;
    case 9: ImportFlashForward(sourceFile, destFile); return true;
    default: return false;
    }
}

} // namespace tv
