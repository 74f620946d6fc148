// The Tvcnv command line: the input's lines are the parameters. The parse refuses with its
// message or gives a type of 1 to 8 (or none), and an unattended run exactly when source,
// destination and type are all given.
#include "converter/ConverterCommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    ConverterCommandLine line;
    try {
        line = ParseConverterCommandLine(fuzz::SplitLines(fuzz::BytesOf(data, size)), "/nonexistent/work");
    } catch (const ECommandLineError& error) {
        FUZZ_CHECK(std::string_view(error.what()).starts_with(kCommandLineErrorMessage));
        return 0;
    }
    FUZZ_CHECK(line.fileType == -1 || IsSelectableFileType(line.fileType));
    FUZZ_CHECK(line.unattended == (!line.sourceFile.empty() && !line.destFile.empty() && line.fileType >= 0));
    return 0;
}
