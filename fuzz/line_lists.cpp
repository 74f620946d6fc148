// PAGES.CFG and HISTORY.CFG: any bytes as a line list. The lines read, written and read again
// are the same lines; the history made of them has no empty line, no repeat and at most eight.
#include "app/LineLists.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    using namespace tv::fuzz;
    const std::string path = WriteScratchFile("PAGES.CFG", BytesOf(data, size));
    const std::vector<std::string> lines = ReadLineList(path);
    const std::string again = ScratchFolder() + "HISTORY.CFG";
    WriteLineList(again, lines);
    FUZZ_CHECK(ReadLineList(again) == lines);

    const std::string programDir = "/opt/tavelkorn/";
    const std::vector<std::string> history = ReadHistoryFile(ScratchFolder(), programDir);
    FUZZ_CHECK(history.size() <= kHistoryLength);
    for (const std::string& entry : history) FUZZ_CHECK(!entry.empty());
    FUZZ_CHECK(CleanHistory(history, programDir) == history);
    for (const std::string& page : ReadPagesFile(ScratchFolder(), programDir)) FUZZ_CHECK(!page.empty());
    return 0;
}
