/*
 * Tests DictionaryHistory. Clean trims spaces, drops empty items, puts relative paths under the
 * program folder, resolves "." and "..", and drops later duplicates. At counts from 1 and gives
 * nullopt out of range. RemoveFirst removes the first item naming the same file.
 */
#include "app/DictionaryHistory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/TempDir.h"

namespace tv {
namespace {

using test::TempDir;
using test::writeFile;

using Strings = std::vector<std::string>;

TEST(DictionaryHistory, CleansNumbersAndFindsItsItems) {
    DictionaryHistory history;
    history.Assign({" /d/A.TPF ", "b.tpf", "", "/d/./A.TPF", "/d/C.TPF"});
    history.Clean("/program/");
    EXPECT_EQ(history.Paths(), (Strings{"/d/A.TPF", "/program/b.tpf", "/d/C.TPF"}));
    EXPECT_EQ(history.MenuCaptions(), (Strings{"&1 /d/A.TPF", "&2 /program/b.tpf", "&3 /d/C.TPF"}));
    EXPECT_EQ(history.At(2), "/program/b.tpf");
    EXPECT_EQ(history.At(0), std::nullopt);
    EXPECT_EQ(history.At(4), std::nullopt);

    // The ".." is resolved even though /d/x need not exist.
    history.RemoveFirst("/d/x/../C.TPF");
    history.PushFront("/d/new.tpf");
    EXPECT_EQ(history.Paths(), (Strings{"/d/new.tpf", "/d/A.TPF", "/program/b.tpf"}));
}

TEST(DictionaryHistory, APathInAnotherCaseIsAnotherFileALinkTheSameOne) {
    TempDir dir;
    writeFile(dir.file("work.tpf"), "x");
    writeFile(dir.file("Work.tpf"), "x");
    // Paths are compared by case, and a link counts as its target, so Clean drops alias.tpf and
    // RemoveFirst of the alias removes work.tpf. WORK.TPF matches nothing.
    ASSERT_EQ(::symlink("work.tpf", dir.file("alias.tpf").c_str()), 0);
    DictionaryHistory history;
    history.Assign({dir.file("work.tpf"), dir.file("Work.tpf"), dir.file("alias.tpf")});
    history.Clean("/program/");
    EXPECT_EQ(history.Paths(), (Strings{dir.file("work.tpf"), dir.file("Work.tpf")}));
    history.RemoveFirst(dir.file("alias.tpf"));
    EXPECT_EQ(history.Paths(), (Strings{dir.file("Work.tpf")}));
    history.RemoveFirst(dir.file("WORK.TPF"));
    EXPECT_EQ(history.Paths(), (Strings{dir.file("Work.tpf")}));
}

} // namespace
} // namespace tv
