/*
 * Tests the plain line-list files and the two cleanups built on them. Reading accepts CR LF or
 * lone LF lines, keeps empty lines and drops any byte-order marks at the very start. Writing uses
 * CR LF after every line and leaves the old file whole when the write fails. The history cleanup
 * trims lines, joins bare names to the program folder and drops duplicates as the file system sees
 * them, keeping at most eight. Pages are trimmed and joined the same way, but duplicates are kept.
 */
#include "app/LineLists.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "store/core/Exceptions.h"
#include "tests/support/FailingStream.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

// The trailing '/' shows in the joined results, for example "/opt/tv/bare.tpf".
const std::string kProgramDir = "/opt/tv/";
using Lines = std::vector<std::string>;

TEST(LineLists, ReadsCrLfAndLoneLfLines) {
    TempDir dir;
    const std::string path = dir.file("PAGES.CFG");
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"cr lf", "/a.tpf\r\n/b.tpf\r\n", {"/a.tpf", "/b.tpf"}},
        {"lone lf and no end on the last line", "/a.tpf\n/b.tpf", {"/a.tpf", "/b.tpf"}},
        {"empty lines kept", "\r\n/a.tpf\r\n\r\n", {"", "/a.tpf", ""}},
        {"utf-8 passes through, a mark at the start is dropped", "\xEF\xBB\xBF/d/\xC3\xA9t\xC3\xA9.tpf\r\n",
         {"/d/\xC3\xA9t\xC3\xA9.tpf"}},
        // An editor that adds its mark to a file that had one: the first path must not change
        // at the next write, which writes no mark.
        {"every mark at the start is dropped", "\xEF\xBB\xBF\xEF\xBB\xBF/a.tpf\r\n\xEF\xBB\xBF/b.tpf",
         {"/a.tpf", "\xEF\xBB\xBF/b.tpf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, c.bytes);
        EXPECT_EQ(ReadLineList(path), c.lines);
        WriteLineList(path, c.lines);
        // Each case is read, written and read again. The round trip proves that the written form,
        // which has no mark and uses CR LF, reads back as the same lines.
        EXPECT_EQ(ReadLineList(path), c.lines) << "written and read again";
    }
    EXPECT_EQ(ReadLineList(dir.file("missing.cfg")), Lines{});
    // Neither a missing file nor a folder throws; both give an empty list.
    EXPECT_EQ(ReadLineList(dir.path()), Lines{}) << "a folder reads as no lines";
}

TEST(LineLists, WritesCrLfAndKeepsTheOldFileWhenTheWriteFails) {
    TempDir dir;
    const std::string path = dir.file("HISTORY.CFG");
    WriteLineList(path, {"/d/a.tpf", "/d/b b.tpf"});
    EXPECT_EQ(readFile(path), "/d/a.tpf\r\n/d/b b.tpf\r\n");

    // The wrapped stream fails partway through the new contents, after 4.
    const auto failAfter4 = [](Stream& file) { return std::make_unique<FailingStream>(file, 4); };
    EXPECT_THROW(WriteLineList(path, {"/d/new.tpf"}, failAfter4), EWriteError);
    EXPECT_EQ(readFile(path), "/d/a.tpf\r\n/d/b b.tpf\r\n");
    // Only the original file is left in the folder, so no partial or side file stays behind after
    // the failure.
    EXPECT_EQ(listFolder(dir.path()), "HISTORY.CFG");
}

TEST(LineLists, HistoryIsCleanedToEightDistinctPaths) {
    TempDir dir;
    writeFile(dir.file("HISTORY.CFG"),
              "/d/one.tpf\r\n"
              "  /d/Two.tpf  \r\n"
              "\r\n"
              "/d/sub/../one.tpf\r\n"
              "bare.tpf\n"
              "/d/three.tpf\r\n"
              "/d/four.tpf\r\n"
              "/d/five.tpf\r\n"
              "/d/six.tpf\r\n"
              "/d/seven.tpf\r\n"
              "/d/eight.tpf\r\n");
    // The blank line goes and "/d/sub/../one.tpf" is a duplicate of the first path. "bare.tpf" is
    // joined to the program folder. That leaves nine distinct paths, so "/d/eight.tpf", the ninth,
    // is cut.
    EXPECT_EQ(ReadHistoryFile(dir.path(), kProgramDir),
              (Lines{"/d/one.tpf", "/d/Two.tpf", "/opt/tv/bare.tpf", "/d/three.tpf", "/d/four.tpf", "/d/five.tpf",
                     "/d/six.tpf", "/d/seven.tpf"}));
    EXPECT_EQ(ReadHistoryFile(dir.file("nowhere"), kProgramDir), Lines{});
}

// Names in another case are other files; a link to a listed file is that file.
TEST(LineLists, CleaningTellsFilesApartAsTheFileSystemDoes) {
    TempDir dir;
    writeFile(dir.file("work.tpf"), "x");
    ASSERT_EQ(::symlink("work.tpf", dir.file("alias.tpf").c_str()), 0);
    // "bare.tpf" joins to the earlier "/opt/tv/bare.tpf" and is dropped. The symlink resolves to
    // work.tpf and is dropped. "Work.tpf" differs only in case, so it stays, as do both cases of
    // the UTF-8 name.
    EXPECT_EQ(CleanHistory({"/d/\xC3\x89T\xC3\x89.tpf", "/d/\xC3\xA9t\xC3\xA9.tpf", "/opt/tv/bare.tpf", "bare.tpf",
                            dir.file("work.tpf"), dir.file("Work.tpf"), dir.file("alias.tpf")},
                           kProgramDir),
              (Lines{"/d/\xC3\x89T\xC3\x89.tpf", "/d/\xC3\xA9t\xC3\xA9.tpf", "/opt/tv/bare.tpf", dir.file("work.tpf"),
                     dir.file("Work.tpf")}));
}

TEST(LineLists, PagesAreTrimmedAndBareNamesLiveInTheProgramDirectory) {
    TempDir dir;
    writeFile(dir.file("PAGES.CFG"), " /d/a.tpf \r\n\r\n   \r\nwork.tpf\r\n/d/a.tpf\r\n");
    // This folder is passed with a trailing '/'. Whitespace-only lines go like empty ones, and the
    // second "/d/a.tpf" is kept.
    EXPECT_EQ(ReadPagesFile(dir.path() + "/", kProgramDir), (Lines{"/d/a.tpf", "/opt/tv/work.tpf", "/d/a.tpf"}));
}

} // namespace
} // namespace tv::test
