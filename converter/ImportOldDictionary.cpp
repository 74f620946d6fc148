// Source type 1: dictionaries of program versions 1.x to 4.x.
#include <cstdint>

#include "converter/ConverterRun.h"
#include "converter/ReadOldString.h"
#include "store/core/Stream.h"

namespace tv {
namespace {

constexpr std::string_view kOldDictionaryMagic = "QUORVANTE 1.00\n";

} // namespace

void ConverterRun::ImportOldDictionary(const std::string& sourceFile, const std::string&) {
    Hourglass hourglass(Ui());
    FileStream file(sourceFile, FileStream::Mode::Read);
    std::string buffer;
    const std::optional<std::string> magic = ReadOldString(file, buffer);
    if (!magic || *magic != kOldDictionaryMagic) ShowErrorMsg(sourceFile + kNotOldDictionaryMessage);

    uint8_t countBytes[2];
    if (file.read(countBytes, 2) != 2) return;
    const int count = countBytes[0] | (countBytes[1] << 8);
    if (count == 0) return;
    CheckSizeWarning(count);

    for (int i = 0; i < count; ++i) {
        ShowPercent(i, count);
        auto item = std::make_unique<TDictionaryItem>();
        // A string cut off by the end of the file reads as empty, so the entries from there on
        // have empty keywords and are dropped.
        item->SetKeyword(ReadOldString(file, buffer).value_or(std::string()));
        item->SetText(ReadOldString(file, buffer).value_or(std::string()));
        MergeEntry(std::move(item));
    }
}

} // namespace tv
