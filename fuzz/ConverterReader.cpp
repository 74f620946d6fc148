#include "fuzz/ConverterReader.h"

#include "converter/ConverterRun.h"
#include "converter/NullConverterUi.h"
#include "fuzz/FuzzSupport.h"
#include "store/core/Exceptions.h"
#include "store/core/Stream.h"

namespace tv::fuzz {
namespace {

// The run with what the harness reads and sets open to it.
class ReaderRun : public ConverterRun {
public:
    using ConverterRun::ConverterRun;
    using ConverterRun::FAppendedCount;
    using ConverterRun::FDestList;
    using ConverterRun::FMergeMode;
    using ConverterRun::FNotTransferredCount;
    using ConverterRun::FUnattended;
    using ConverterRun::FUpdatedCount;
    using ConverterRun::ImportSource;
};

} // namespace

void RunConverterReader(int fileType, std::string_view source) {
    const std::string path = WriteScratchFile("source", source);
    NullConverterUi ui;
    ReaderRun run(ui);
    run.FUnattended = true;   // a reader's own message is kept, not shown
    run.FMergeMode = OverwriteOpt;
    try {
        FUZZ_CHECK(run.ImportSource(fileType, path, ScratchFolder() + "dest.tpf"));
    } catch (const EAbort&) {
        return;   // the reader refused the source with its message
    } catch (const Exception&) {
        return;   // a bad dictionary header
    }
    FUZZ_CHECK(run.FNotTransferredCount == 0);
    FUZZ_CHECK(run.FDestList.Count() == run.FAppendedCount && run.FUpdatedCount >= 0);
    for (const EntryFields& entry : EntriesOf(run.FDestList)) FUZZ_CHECK(!entry.keyword.empty());
    TDictionaryList written;
    MemoryStream stream(SavedBytes(run.FDestList));
    written.LoadFromStream(stream);
    FUZZ_CHECK(EntriesOf(written) == EntriesOf(run.FDestList));
}

} // namespace tv::fuzz
