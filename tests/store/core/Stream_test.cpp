/*
 * Checks MemoryStream and FileStream reading, writing and seeking, the messages FileStream gives
 * when it cannot open or create a file, and writeFileSafely. writeFileSafely runs a callback that
 * writes the whole contents and either replaces the target or leaves it as it was. Its optional
 * third argument wraps the file stream, and the tests use it to put a FailingStream in the path.
 */
#include <gtest/gtest.h>

#include "store/core/Exceptions.h"
#include "store/core/SafeWrite.h"
#include "store/core/Stream.h"
#include "tests/support/FailingStream.h"
#include "tests/support/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace tv;
using tv::test::TempDir;

TEST(MemoryStream, ReadsWritesAndSeeks) {
    MemoryStream s;
    s.writeBytes("hello");
    EXPECT_EQ(s.position(), 5);
    s.seek(1);
    s.writeBytes("E");
    EXPECT_EQ(s.data(), "hEllo");
    // Writing after a seek past the end fills the gap with zero bytes: seeking to 8 in a 5-byte
    // stream leaves three zeros before "!".
    s.seek(8);
    s.writeBytes("!");
    EXPECT_EQ(s.data(), std::string("hEllo\0\0\0!", 9));
    s.seek(3);
    char buf[10];
    // read returns what is there: 9 bytes from position 3 leave 6, so a 10-byte request gets 6.
    // readBuffer instead throws EReadError when it cannot fill the whole buffer.
    EXPECT_EQ(s.read(buf, 10), 6u);
    s.seek(0);
    EXPECT_THROW(s.readBuffer(buf, 10), EReadError);
}

TEST(FileStream, BufferedReadWriteAcrossTheBufferSize) {
    TempDir dir;
    const std::string path = dir.file("f.bin");
    std::string big;
    // 200000 bytes written in 1000-byte chunks and read back 3 bytes at a time, so both directions
    // cross chunk edges at many offsets; the i * 7 pattern shows any byte that is shifted or lost.
    for (int i = 0; i < 200000; ++i) big += static_cast<char>(i * 7);
    {
        FileStream f(path, FileStream::Mode::Create);
        for (size_t i = 0; i < big.size(); i += 1000) f.writeBytes(std::string_view(big).substr(i, 1000));
        EXPECT_EQ(f.position(), static_cast<int64_t>(big.size()));
        // close reports whether the buffered bytes reached the file.
        EXPECT_TRUE(f.close());
    }
    FileStream f(path, FileStream::Mode::Read);
    EXPECT_EQ(f.size(), static_cast<int64_t>(big.size()));
    std::string back(big.size(), '\0');
    size_t got = 0;
    while (got < back.size()) {
        const size_t n = f.read(back.data() + got, std::min<size_t>(3, back.size() - got));
        ASSERT_GT(n, 0u);
        got += n;
    }
    EXPECT_EQ(back, big);
    // At end of file read returns 0 rather than throwing.
    EXPECT_EQ(f.read(back.data(), 1), 0u);
    f.seek(100000);
    char c;
    f.readBuffer(&c, 1);
    EXPECT_EQ(c, big[100000]);
    // A one-byte readBuffer after seek moves the position exactly one past the seek target.
    EXPECT_EQ(f.position(), 100001);
}

TEST(FileStream, OpenFailuresCarryTheirMessages) {
    TempDir dir;
    try {
        FileStream f(dir.file("missing"), FileStream::Mode::Read);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir.file("missing"));
    }
    try {
        FileStream f(dir.file("no/such/folder"), FileStream::Mode::Create);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + dir.file("no/such/folder"));
    }
}

// Writing through a symlink replaces the file it points to: the link stays a link, the target gets
// the new contents and keeps mode 0640, and the listing shows no leftover file.
TEST(SafeWrite, ReplacesWholeAndKeepsModeAndLinks) {
    TempDir dir;
    const std::string path = dir.file("d.tpf");
    tv::test::writeFile(path, "old");
    ::chmod(path.c_str(), 0640);
    ::symlink("d.tpf", dir.file("link").c_str());
    writeFileSafely(dir.file("link"), [](Stream& s) { s.writeBytes("new contents"); });
    EXPECT_EQ(tv::test::readFile(path), "new contents");
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(tv::test::listFolder(dir.path()), "d.tpf link");
}

TEST(SafeWrite, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("d.tpf");
    tv::test::writeFile(path, "old bytes");
    auto failing = [](Stream& file) -> std::unique_ptr<Stream> {
        return std::make_unique<tv::test::FailingStream>(file, 4);
    };
    // The wrapped stream makes the write fail with EWriteError partway through; the old bytes stay
    // and the folder holds only the target.
    EXPECT_THROW(writeFileSafely(path, [](Stream& s) { s.writeBytes("new contents"); }, failing), EWriteError);
    EXPECT_EQ(tv::test::readFile(path), "old bytes");
    EXPECT_EQ(tv::test::listFolder(dir.path()), "d.tpf");

    // A writer that raises its own error: the error passes through, nothing changes.
    EXPECT_THROW(writeFileSafely(path, [](Stream&) { throw Exception("boom"); }), Exception);
    EXPECT_EQ(tv::test::readFile(path), "old bytes");
    EXPECT_EQ(tv::test::listFolder(dir.path()), "d.tpf");

    try {
        // With a missing folder the call throws EFCreateError whose message names the target path
        // as given.
        writeFileSafely(dir.file("gone/x.tpf"), [](Stream&) {});
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + dir.file("gone/x.tpf"));
    }
}
