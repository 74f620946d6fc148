// Dictionaries of versions 5.x, 7.x and 8.x through the converter (source type 2).
#include "fuzz/ConverterReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tv::fuzz::RunConverterReader(2, tv::fuzz::BytesOf(data, size));
    return 0;
}
