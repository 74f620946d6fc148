// PRD+ word lists (source type 6), their codes and short forms.
#include "fuzz/ConverterReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tv::fuzz::RunConverterReader(6, tv::fuzz::BytesOf(data, size));
    return 0;
}
