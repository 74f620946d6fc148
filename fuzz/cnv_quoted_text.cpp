// Lists of two quoted strings (source type 5).
#include "fuzz/ConverterReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tv::fuzz::RunConverterReader(5, tv::fuzz::BytesOf(data, size));
    return 0;
}
