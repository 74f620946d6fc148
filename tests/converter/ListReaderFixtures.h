#pragma once
// Reading inline bytes with the readers of other products' lists: every entry in the order the
// reader finds it, or the whole reader run with its merge and its status lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "converter/SourceEntry.h"
#include "converter/TextSource.h"
#include "tests/converter/ConverterFixtures.h"
#include "tests/support/TempDir.h"

namespace tv::test {

using SourceEntries = std::vector<SourceEntry>;

inline std::ostream& operator<<(std::ostream& os, const SourceEntry& e) {
    return os << "{" << e.keyword << " | " << e.text << "}";
}

// Every entry that reader.*next yields.
template <class Reader>
SourceEntries readEntries(Reader reader, std::optional<SourceEntry> (Reader::*next)()) {
    SourceEntries entries;
    while (std::optional<SourceEntry> entry = (reader.*next)()) entries.push_back(std::move(*entry));
    return entries;
}

// The run with the dispatch by source type open to the test.
class ReaderRun : public TestRun {
public:
    using TestRun::TestRun;
    using ConverterRun::ImportSource;
};

struct ReaderRunResult {
    std::vector<Entry> entries;          // FDestList, in keyword order
    std::vector<std::string> progress;   // line 2 of the status dialog
    std::vector<int> counts;             // appended, updated, not transferred
};

// The reader of the type over a file holding bytes, merging as into a new destination.
inline ReaderRunResult runReader(int type, const std::string& bytes) {
    TempDir dir;
    writeFile(dir.file("source.txt"), bytes);
    ScriptedConverterUi ui;
    ReaderRun run(ui);
    run.FMergeMode = OverwriteOpt;
    EXPECT_TRUE(run.ImportSource(type, dir.file("source.txt"), dir.file("dest.tpf")));
    EXPECT_EQ(ui.hourglassUses, 1);
    ReaderRunResult result{{}, ui.line2, run.counts()};
    for (int i = 0; i < run.FDestList.Count(); ++i) {
        const TDictionaryItem& item = *run.FDestList.GetItem(i);
        result.entries.push_back({item.GetKeyword(), item.GetDescription(), item.GetText(), item.GetShortCut(), item.GetFlags()});
    }
    return result;
}

} // namespace tv::test
