/*
 * Tests import type 2, which copies an existing dictionary's entries into a new one, checking the
 * summary, every stored field and the header line naming the source, and that a source with an
 * unrecognised header stops the run before any file is made.
 */
#include <gtest/gtest.h>

#include "tests/converter/ConverterFixtures.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

TEST(ImportDictionary, KeepsShortcutsDescriptionsAndFlags) {
    TempDir dir;
    writeDictionary(dir.file("v8.tpf"), {{"kw", "A description", "text\r\nline", 0x404B, 0x8000},
                                         {"plain", "", "p", 0, 0}});
    UnattendedRun r({"/FILETYPE=2", dir.file("v8.tpf"), dir.file("new.tpf")});
    EXPECT_EQ(r.ui.exitStatus, 0) << r.ui.err;
    EXPECT_EQ(r.ui.out, "2 entries were appended\n0 entries were updated\n0 entries were not transferred\n");
    const Dictionary d = loadDictionary(dir.file("new.tpf"));
    ASSERT_EQ(d.entries.size(), 2u);
    // Reading the new dictionary sets every entry's lock bit from its locked header.
    EXPECT_EQ(d.entries[0], (Entry{"kw", "A description", "text\r\nline", 0x404B, 0x8001}));
    // 0 becomes 0x0001: the lock bit is the only change made on reading.
    EXPECT_EQ(d.entries[1], (Entry{"plain", "", "p", 0, 0x0001}));
    // The header keeps at most the first 40 characters of the source path.
    EXPECT_EQ(d.infoLines[2], dir.file("v8.tpf").substr(0, 40));
}

TEST(ImportDictionary, ABadHeaderEndsTheRunWithNothingWritten) {
    TempDir dir;
    writeFile(dir.file("bad.tpf"), std::string(212, '\x11'));
    UnattendedRun r({"/FILETYPE=2", dir.file("bad.tpf"), dir.file("new.tpf")});
    EXPECT_EQ(r.ui.exitStatus, 1);
    EXPECT_EQ(r.ui.err, "Unrecognized file header (you may need a newer version of Tavelkorn)\n");
    // Only the source remains: no destination and no temporary file was created.
    EXPECT_EQ(listFolder(dir.path()), "bad.tpf");
    EXPECT_EQ(r.run.FDestList.Count(), 0);
}
