// Text lists of keyword, TAB and text (source type 3).
#include "fuzz/ConverterReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tv::fuzz::RunConverterReader(3, tv::fuzz::BytesOf(data, size));
    return 0;
}
