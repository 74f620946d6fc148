// Dictionaries of program versions 1.x to 4.x (source type 1).
#include "fuzz/ConverterReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tv::fuzz::RunConverterReader(1, tv::fuzz::BytesOf(data, size));
    return 0;
}
