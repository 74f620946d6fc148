/*
 * Checks that unattended conversion runs which fail leave every file as it was, that a destination
 * name over 40 characters is refused, and that writing through a symbolic link replaces the
 * target. Each case builds a temporary folder, passes a command line to UnattendedRun, then
 * compares the UI's error text, exit status and output, the folder listing and the destination
 * bytes. The optional callback gets the TestRun before it converts, so a case can install a
 * failing write stream or move the source away.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/converter/ConverterFixtures.h"
#include "tests/support/FailingStream.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

namespace {

const std::string kUnrecognizedHeader = "Unrecognized file header (you may need a newer version of Tavelkorn)\n";

// Members initialise in declaration order, so dir must stay first: source and dest are named
// inside it.
struct Folder {
    TempDir dir;
    std::string source = dir.file("src.tvf");
    std::string dest = dir.file("dest.tpf");
    std::string destBytes;

    Folder() {
        writeFile(source, oldDictionary({{"one", "1"}, {"two", "2"}, {"three", "3"}}));
        // The destination starts as a real one-entry dictionary, so an accidental overwrite would
        // change destBytes.
        writeDictionary(dest, {{"old", "", "kept"}});
        destBytes = readFile(dest);
    }
    // The listing must be exactly the two original names, which also catches a temporary file left
    // beside them; exit status 1 with no output and no progress marks a run that stopped before
    // writing.
    void expectUntouched(const UnattendedRun& r) const {
        EXPECT_EQ(readFile(dest), destBytes);
        EXPECT_EQ(listFolder(dir.path()), "dest.tpf src.tvf");
        EXPECT_EQ(r.run.FDestList.Count(), 0);
        EXPECT_EQ(r.ui.out, "");
        EXPECT_EQ(r.ui.exitStatus, 1);
        EXPECT_FALSE(r.ui.progressShown);
    }
};

} // namespace

TEST(ConverterRun, FailuresLeaveEveryFileAsItWas) {
    {
        Folder f;
        // The write breaks off inside the records: the old destination stays, the temporary goes.
        UnattendedRun r({"/FILETYPE=1", f.source, f.dest}, [](TestRun& run) {
            run.SetWriteInterposer([](Stream& file) { return std::make_unique<FailingStream>(file, 230); });
        });
        EXPECT_EQ(r.ui.err, "Error writing to file\n");
        f.expectUntouched(r);
    }
    {
        Folder f;
        writeFile(f.dest, "not a dictionary at all");
        // The snapshot is retaken after the overwrite; otherwise expectUntouched would compare
        // with the dictionary the constructor wrote.
        f.destBytes = readFile(f.dest);
        UnattendedRun r({"/FILETYPE=1", f.source, f.dest});
        EXPECT_EQ(r.ui.err, kUnrecognizedHeader);
        f.expectUntouched(r);
    }
    {
        Folder f;
        // The source went away after the command line was read: the system's file error.
        UnattendedRun r({"/FILETYPE=1", f.source, f.dest},
                        [&](TestRun&) { std::rename(f.source.c_str(), f.dir.file("moved.tvf").c_str()); });
        EXPECT_EQ(r.ui.err, "Cannot open file " + f.source + "\n");
        // expectUntouched does not fit here because the listing now holds moved.tvf instead of
        // src.tvf.
        EXPECT_EQ(readFile(f.dest), f.destBytes);
        EXPECT_EQ(listFolder(f.dir.path()), "dest.tpf moved.tvf");
    }
}

TEST(ConverterRun, ADestinationNameOver40CharactersChangesNoFile) {
    TempDir dir;
    writeFile(dir.file("src.tvf"), oldDictionary({{"a", "b"}}));
    const std::string longName = std::string(37, 'n') + ".TPF";   // 41 characters
    // The refusal must hold whether the destination is new or already exists: no file created,
    // none altered, no destination name recorded.
    for (bool exists : {false, true}) {
        if (exists) writeDictionary(dir.file(longName), {{"x", "", "y"}});
        const std::string before = readFile(dir.file(longName));
        UnattendedRun r({"/FILETYPE=1", dir.file("src.tvf"), dir.file(longName)});
        EXPECT_EQ(r.ui.exitStatus, 1);
        EXPECT_EQ(r.ui.err, "Filename cannot exceed 40 characters.\n");
        EXPECT_EQ(fileExists(dir.file(longName)), exists);
        EXPECT_EQ(readFile(dir.file(longName)), before);
        EXPECT_EQ(r.run.FDestList.GetFileName(), "");
    }
    // A character is one byte in the header: 40 characters with accents fit.
    const std::string accented = std::string(35, 'e') + "\xC3\xA9.TPF";
    // The path holds 35 + 2 + 4 = 41 bytes, but the accented character is stored as one byte, so
    // the name is 40 characters and the run succeeds.
    UnattendedRun r({"/FILETYPE=1", dir.file("src.tvf"), dir.file(accented)});
    EXPECT_EQ(r.ui.exitStatus, 0) << r.ui.err;
    EXPECT_EQ(loadDictionary(dir.file(accented)).fileName, std::string(35, 'e') + "\xE9.TPF");
}

TEST(ConverterRun, ReplacesTheTargetOfALinkAndKeepsItsPermissions) {
    TempDir dir;
    writeFile(dir.file("src.tvf"), oldDictionary({{"new", "n"}}));
    writeDictionary(dir.file("target.tpf"), {{"old", "", "o"}});
    ::chmod(dir.file("target.tpf").c_str(), 0640);
    ASSERT_EQ(::symlink("target.tpf", dir.file("link.tpf").c_str()), 0);
    UnattendedRun r({"/FILETYPE=1", dir.file("src.tvf"), dir.file("link.tpf")});
    EXPECT_EQ(r.ui.exitStatus, 0) << r.ui.err;
    struct stat st {};
    // lstat reports on the link itself, showing it was written through rather than replaced by a
    // regular file.
    ASSERT_EQ(::lstat(dir.file("link.tpf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(dir.file("target.tpf").c_str(), &st), 0);
    // Masking with 07777 keeps only permission bits; the 0640 set before the run must survive.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Two entries means the target's old entry was kept and the new one added.
    EXPECT_EQ(loadDictionary(dir.file("target.tpf")).entries.size(), 2u);
    EXPECT_EQ(listFolder(dir.path()), "link.tpf src.tvf target.tpf");
}
