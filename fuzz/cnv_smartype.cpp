// Smartype lists (source type 7).
#include "fuzz/ConverterReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The whole input becomes one type-7 source file; failed checks abort inside.
    tv::fuzz::RunConverterReader(7, tv::fuzz::BytesOf(data, size));
    return 0;
}
