// INIT.CFG in the program folder: any bytes. The library named is never empty, and a Tcl script
// library given keeps no backslash.
#include "fuzz/FuzzSupport.h"
#include "scripting/TTclInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    fuzz::WriteScratchFile(kTclInitFileName, fuzz::BytesOf(data, size));
    const TclInitConfig config = ReadTclInitConfig(fuzz::ScratchFolder());
    FUZZ_CHECK(!config.libPath.empty());
    FUZZ_CHECK(config.tclLibraryPath.find('\\') == std::string::npos);
    return 0;
}
