/*
 * Checks two converter helpers: the proposed destination name and the type preset from a source's
 * extension, and the progress percentage.
 */
#include <gtest/gtest.h>

#include "converter/ConverterFiles.h"
#include "converter/ConverterRun.h"

using namespace tv;

TEST(ConverterFiles, ProposesTheDestinationAndPresetsTheType) {
    struct Case {
        const char* source;
        const char* proposed;
        int type;
    };
    // Only the last extension is replaced by .TPF, or .TPF is appended when there is none; a dot
    // in a folder name does not count. Extension matching ignores case.
    const Case cases[] = {
        {"/a/words.TVF", "/a/words.TPF", 1},   {"/a/my.list.txt", "/a/my.list.TPF", 0},
        {"/a/noext", "/a/noext.TPF", 0},       {"/a.b/noext", "/a.b/noext.TPF", 0},
        {"/x/old.tpf", "/x/old.TPF", 2},       {"/x/q.abr", "/x/q.TPF", 5},
        {"/x/q.Abb", "/x/q.TPF", 5},           {"/x/s.___", "/x/s.TPF", 7},
        {"rel.tvf.bak", "rel.tvf.TPF", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProposedDestination(c.source), c.proposed);
        EXPECT_EQ(FileTypeOfExtension(c.source), c.type) << c.source;
    }
}

TEST(ConverterFiles, PercentIsComputedIn64Bits) {
    // The cases fit (done + 1) * 100 / total: (21,474,836 + 1) * 100 = 2,147,483,700 passes the
    // 32-bit signed range, and divided by 42,949,673 it gives 50.
    EXPECT_EQ(PercentText(0, 3), "33%");
    EXPECT_EQ(PercentText(2, 3), "100%");
    EXPECT_EQ(PercentText(29'999'999, 30'000'000), "100%");
    EXPECT_EQ(PercentText(21'474'836, 42'949'673), "50%");
}
