/*
 * Checks copying and moving files through the store's helpers against real files in a temporary
 * folder. CopyFileTo must copy whole contents, copy into a folder under the source's name, refuse
 * to overwrite the source itself or a read-only file, and on a failed write leave the old
 * destination and no extra files. MoveFileTo renames when nothing is in the way and otherwise
 * copies over the destination and gives it the source's modification time. Failures are compared
 * by exception type and message text through messageOf.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/core/Exceptions.h"
#include "store/core/FileCopy.h"
#include "tests/support/FailingStream.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::TempDir;
using tv::test::fileExists;
using tv::test::listFolder;
using tv::test::readFile;
using tv::test::writeFile;

namespace {

// Patterned bytes, so that a misplaced or dropped block changes the result.
std::string bytes(size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) s += static_cast<char>(i * 31 + i / 256);
    return s;
}

// A failed stat is not checked and leaves the time at zero.
time_t modificationTime(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtime;
}

void setModificationTime(const std::string& path, time_t when) {
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Returns the message of an E, a prefixed message for any other std::exception, or "no exception",
// so a wrong exception type shows up as a mismatched string.
template <typename E, typename F>
std::string messageOf(F action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("other exception: ") + e.what();
    }
    return "no exception";
}

} // namespace

TEST(CopyFileTo, CopiesWholeFilesOfEverySize) {
    TempDir dir;
    // Empty, one byte, each side of 8192 and a large size; each pass copies over the previous
    // destination.
    for (size_t size : {size_t(0), size_t(1), size_t(8191), size_t(8192), size_t(8193), size_t(100000)}) {
        const std::string source = dir.file("src.bin");
        writeFile(source, bytes(size));
        CopyFileTo(source, dir.file("dst.bin"));
        EXPECT_EQ(readFile(dir.file("dst.bin")), bytes(size)) << size;
    }
    // Over a longer existing file, and into a folder under the source's name.
    writeFile(dir.file("src.bin"), "short");
    CopyFileTo(dir.file("src.bin"), dir.file("dst.bin"));
    EXPECT_EQ(readFile(dir.file("dst.bin")), "short");
    ::mkdir(dir.file("sub").c_str(), 0755);
    // When the destination is a folder the copy lands inside it as sub/src.bin.
    CopyFileTo(dir.file("src.bin"), dir.file("sub"));
    EXPECT_EQ(readFile(dir.file("sub/src.bin")), "short");
    // The listing shows that no leftover files were created.
    EXPECT_EQ(listFolder(dir.path()), "dst.bin src.bin sub");
}

TEST(CopyFileTo, MessagesAndRefusals) {
    TempDir dir;
    const std::string source = dir.file("a.tpf");
    writeFile(source, "original");
    EXPECT_EQ(messageOf<EFOpenError>([&] { CopyFileTo(dir.file("none.tpf"), dir.file("b.tpf")); }),
              "Cannot open file " + dir.file("none.tpf"));
    EXPECT_EQ(messageOf<EFOpenError>([&] { CopyFileTo(dir.path(), dir.file("b.tpf")); }),
              "Cannot open file " + dir.path());
    EXPECT_EQ(messageOf<EFCreateError>([&] { CopyFileTo(source, dir.file("no/b.tpf")); }),
              "Cannot create file " + dir.file("no/b.tpf"));

    // The same file, by its own name, through a symbolic link and through a hard link.
    ::symlink(source.c_str(), dir.file("soft.tpf").c_str());
    ::link(source.c_str(), dir.file("hard.tpf").c_str());
    // Naming the source as its own destination, even through a symbolic or a hard link, must be
    // refused as a create error.
    for (const char* same : {"a.tpf", "soft.tpf", "hard.tpf"}) {
        EXPECT_EQ(messageOf<EFCreateError>([&] { CopyFileTo(source, dir.file(same)); }),
                  "Cannot create file " + dir.file(same)) << same;
    }
    // The refused copies must not have truncated the source.
    EXPECT_EQ(readFile(source), "original");

    const std::string readOnly = dir.file("ro.tpf");
    writeFile(readOnly, "keep me");
    ::chmod(readOnly.c_str(), 0444);
    // A read-only destination is refused and its contents kept.
    EXPECT_EQ(messageOf<EFCreateError>([&] { CopyFileTo(source, readOnly); }), "Cannot create file " + readOnly);
    EXPECT_EQ(readFile(readOnly), "keep me");
    EXPECT_EQ(listFolder(dir.path()), "a.tpf hard.tpf ro.tpf soft.tpf");
}

TEST(CopyFileTo, AShortWriteLeavesTheOldDestinationAndNoTemporaryFile) {
    TempDir dir;
    writeFile(dir.file("new.tpf"), bytes(100000));
    writeFile(dir.file("old.tpf"), "previous contents");
    // Wraps the destination stream so that only 20000 of the 100000 bytes can be written, as on a
    // full disk.
    const StreamInterposer fullDisk = [](Stream& file) {
        return std::make_unique<tv::test::FailingStream>(file, 20000);
    };
    EXPECT_EQ(messageOf<EWriteError>([&] { CopyFileTo(dir.file("new.tpf"), dir.file("old.tpf"), fullDisk); }),
              "Error writing to file");
    // The failed copy must not touch the existing destination.
    EXPECT_EQ(readFile(dir.file("old.tpf")), "previous contents");
    // Only the two original files remain, so nothing written during the failed copy is left in the
    // folder.
    EXPECT_EQ(listFolder(dir.path()), "new.tpf old.tpf");
}

TEST(MoveFileTo, RenamesOrCopiesAndKeepsTheTime) {
    TempDir dir;
    // Seven days back, so a copy made now is clearly newer.
    const time_t lastWeek = ::time(nullptr) - 7 * 86400;

    // Nothing in the way: a rename.
    writeFile(dir.file("a.TPB"), "saved");
    setModificationTime(dir.file("a.TPB"), lastWeek);
    MoveFileTo(dir.file("a.TPB"), dir.file("a.tpf"));
    EXPECT_FALSE(fileExists(dir.file("a.TPB")));
    EXPECT_EQ(readFile(dir.file("a.tpf")), "saved");

    // A file in the way: copied over it, the source stays, the time is the source's.
    writeFile(dir.file("b.TPB"), "newer");
    setModificationTime(dir.file("b.TPB"), lastWeek);
    // The destination exists, so this is the copy path rather than the rename.
    MoveFileTo(dir.file("b.TPB"), dir.file("a.tpf"));
    EXPECT_EQ(readFile(dir.file("a.tpf")), "newer");
    EXPECT_EQ(readFile(dir.file("b.TPB")), "newer");
    // After a move by copy the destination carries the source's time, not the current one.
    EXPECT_EQ(modificationTime(dir.file("a.tpf")), lastWeek);

    // A plain copy stamps the current time.
    CopyFileTo(dir.file("b.TPB"), dir.file("c.tpf"));
    // CopyFileTo keeps no time: the new file is at least a day newer than its source.
    EXPECT_GT(modificationTime(dir.file("c.tpf")), lastWeek + 86400);
}

TEST(MoveFileTo, MessagesWhenTheRenameFails) {
    TempDir dir;
    writeFile(dir.file("ro.tpf"), "read only");
    writeFile(dir.file("taken.tpf"), "taken");
    ::chmod(dir.file("ro.tpf").c_str(), 0444);
    // The move of a read-only source onto an existing file reports EFCantMove naming the source,
    // and the destination keeps its contents.
    EXPECT_EQ(messageOf<EFCantMove>([&] { MoveFileTo(dir.file("ro.tpf"), dir.file("taken.tpf")); }),
              "Cannot move file " + dir.file("ro.tpf"));
    EXPECT_EQ(readFile(dir.file("taken.tpf")), "taken");
    EXPECT_EQ(messageOf<EFOpenError>([&] { MoveFileTo(dir.file("none.tpf"), dir.file("x.tpf")); }),
              "Cannot open file " + dir.file("none.tpf"));
    // Moving a file onto itself is refused as a create error, like a copy onto itself.
    EXPECT_EQ(messageOf<EFCreateError>([&] { MoveFileTo(dir.file("taken.tpf"), dir.file("taken.tpf")); }),
              "Cannot create file " + dir.file("taken.tpf"));
    EXPECT_EQ(readFile(dir.file("taken.tpf")), "taken");
}
