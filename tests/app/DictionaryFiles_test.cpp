/*
 * Tests DictionaryFiles. It covers the names it derives from a dictionary path, how backup ages
 * are rounded, how the one-day and seven-day backups rotate, how an autobackup is restored to a
 * numbered copy, and the guarded write of a dictionary through a temporary file. Most tests build
 * real files in a TempDir and stamp their modification times, and ScriptedFileSteps shows the
 * order of the file steps and can make one of them fail.
 */
#include "app/DictionaryFiles.h"

#include <gtest/gtest.h>

#include <optional>

#include "DictionaryFileFixtures.h"
#include "store/core/DictionaryFile.h"

namespace tv::test {
namespace {

TEST(DictionaryFileNames, TakeTheBaseUpToTheFirstDot) {
    struct Case {
        const char* path;
        const char* temporary;
        const char* backup;
        const char* oneDay;
        const char* sevenDays;
    };
    // The base name stops at the first dot, so "my.dict.tpf" gives "my". A path without a dot
    // keeps its whole name. The extensions are fixed whatever the case of the original.
    const Case cases[] = {
        {"/d/MYDICT.TPF", "/d/MYDICT.TPB", "/d/MYDICT.~TP", "/d/MYDICT~1day.~TP", "/d/MYDICT~7days.~TP"},
        {"/d/my.dict.tpf", "/d/my.TPB", "/d/my.~TP", "/d/my~1day.~TP", "/d/my~7days.~TP"},
        {"plain", "plain.TPB", "plain.~TP", "plain~1day.~TP", "plain~7days.~TP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TemporaryFileName(c.path), c.temporary);
        EXPECT_EQ(BackupName(c.path), c.backup);
        EXPECT_EQ(BackupFileName(c.path, kOneDayBackupSuffix), c.oneDay);
        EXPECT_EQ(BackupFileName(c.path, kSevenDayBackupSuffix), c.sevenDays);
    }
}

TEST(BackupAgeDays, RoundsTheDifferenceLessAHalfToEven) {
    TempDir dir;
    DictionaryFiles files;
    const std::string a = dir.file("a"), b = dir.file("b");
    writeFile(a, "a");
    writeFile(b, "b");
    const struct {
        double days;
        int age;
    } cases[] = {{0, 0}, {0.99, 0}, {1.5, 1}, {1.99, 1}, {2.0, 2}, {2.3, 2}, {2.5, 2}, {7.99, 7}, {8.0, 8}, {-3, -4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        setModificationTime(b, kDayZeroMs);
        setModificationTime(a, kDayZeroMs + daysMs(c.days));
        EXPECT_EQ(files.BackupAgeDays(a, b), c.age);
    }
    // A missing file on either side gives 999.
    EXPECT_EQ(files.BackupAgeDays(a, dir.file("missing")), 999);
    EXPECT_EQ(files.BackupAgeDays(dir.file("missing"), b), 999);
}

// Each row: the backups before the rotation (with their ages) and what stands where afterwards.
TEST(RotateBackups, MovesTheOneDayAndSevenDayBackupsByAge) {
    struct Case {
        const char* name;
        bool b0, b1, b7;
        double b0OverB1, b1OverB7;   // days
        const char* after0;
        const char* after1;
        const char* after7;
    };
    // The plain backup ends up holding "current" in every row. The one-day backup moves on once
    // its rounded age over the plain backup reaches 2 (1.99 days stays, 2.3 days moves). The
    // seven-day backup is replaced once the rounded age reaches 8 (7.99 days stays, 8.3 days is
    // replaced). With no one-day move, the seven-day backup is not touched at all.
    const Case cases[] = {
        {"first save", false, false, false, 0, 0, "current", "", ""},
        {"second save", true, false, false, 0, 0, "current", "b0", ""},
        {"one-day backup 1.99 days older stays", true, true, false, 1.99, 0, "current", "b1", ""},
        {"one-day backup 2.3 days older moves on", true, true, false, 2.3, 0, "current", "b0", "b1"},
        {"seven-day backup 7.99 days older stays", true, true, true, 2.3, 7.99, "current", "b0", "b7"},
        {"seven-day backup 8.3 days older is replaced", true, true, true, 2.3, 8.3, "current", "b0", "b1"},
        {"no move below the one-day threshold", true, true, true, 1.99, 20, "current", "b1", "b7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        DictionaryFiles files;
        const std::string path = dir.file("MYDICT.TPF");
        const std::string b0 = dir.file("MYDICT.~TP"), b1 = dir.file("MYDICT~1day.~TP"), b7 = dir.file("MYDICT~7days.~TP");
        // The times are built upward from the seven-day backup, and "now" lies 0.1 day after the
        // plain backup.
        const int64_t t7 = kDayZeroMs, t1 = t7 + daysMs(c.b1OverB7), t0 = t1 + daysMs(c.b0OverB1);
        const int64_t now = t0 + daysMs(0.1);
        writeFile(path, "current");
        setModificationTime(path, now);
        if (c.b0) writeFile(b0, "b0"), setModificationTime(b0, t0);
        if (c.b1) writeFile(b1, "b1"), setModificationTime(b1, t1);
        if (c.b7) writeFile(b7, "b7"), setModificationTime(b7, t7);

        files.RotateBackups(path);

        EXPECT_EQ(readFile(path), "current");   // the dictionary never leaves its place
        EXPECT_EQ(readFile(b0), c.after0);
        EXPECT_EQ(readFile(b1), c.after1);
        EXPECT_EQ(readFile(b7), c.after7);
        const std::pair<const char*, int64_t> timeOf[] = {{"current", now}, {"b0", t0}, {"b1", t1}, {"b7", t7}};
        for (const auto& [content, time] : timeOf) {
            for (const std::string& file : {b0, b1, b7}) {
                if (readFile(file) == content) {
                    // Moved backups keep their times, and the new plain backup carries the
                    // dictionary's own time.
                    EXPECT_EQ(modificationTime(file), time) << file;   // moves keep times
                }
            }
        }
    }
}

TEST(RotateBackups, SwallowsAFailingMoveButNotAFailingBackupOfTheDictionary) {
    TempDir dir;
    const std::string path = dir.file("MYDICT.TPF");
    writeFile(path, "current");
    writeFile(dir.file("MYDICT.~TP"), "b0");
    ScriptedFileSteps steps;
    DictionaryFiles files(steps);

    steps.failAt = "move";
    // The move of the plain backup to the one-day name fails and is swallowed, and the dictionary
    // is still kept over the plain backup.
    EXPECT_NO_THROW(files.RotateBackups(path));
    EXPECT_EQ(readFile(dir.file("MYDICT.~TP")), "current");

    steps.failAt = "keep";
    const std::string other = dir.file("OTHER.TPF");
    writeFile(other, "other");
    // A failing keep propagates. It leaves the dictionary as it was and creates no backup.
    EXPECT_THROW(files.RotateBackups(other), Exception);
    EXPECT_EQ(readFile(other), "other");
    EXPECT_FALSE(fileExists(dir.file("OTHER.~TP")));
}

TEST(RestoreAutobackup, CopiesToTheFirstFreeNumberedName) {
    TempDir dir;
    DictionaryFiles files;
    const struct {
        const char* backup;
        const char* restored;
    } cases[] = {
        {"MYDICT~7days.~TP", "MYDICT(1).TPF"},
        {"MYDICT~7days.~TP", "MYDICT(2).TPF"},
        {"MYDICT(1)~1day.~TP", "MYDICT(3).TPF"},
        {"~x.~TP", "~x(1).TPF"},
        {"my.dict.~TP", "my(1).TPF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup);
        const std::string backup = dir.file(c.backup);
        writeFile(backup, std::string("bytes of ") + c.backup);
        EXPECT_EQ(files.RestoreAutobackup(backup), dir.file(c.restored));
        EXPECT_EQ(readFile(dir.file(c.restored)), std::string("bytes of ") + c.backup);
        // The backup is copied, not moved, so it is still there afterwards.
        EXPECT_TRUE(fileExists(backup));
    }
}

TEST(RestoreAutobackup, WithEveryNameTakenRaisesAndWritesNothing) {
    TempDir dir;
    DictionaryFiles files;
    // A limit of 2 means only the names (1) and (2) are tried, and both are taken.
    files.SetRestoreNameLimit(2);
    writeFile(dir.file("MYDICT.TPF"), "live");
    writeFile(dir.file("MYDICT(1).TPF"), "one");
    writeFile(dir.file("MYDICT(2).TPF"), "two");
    writeFile(dir.file("MYDICT.~TP"), "backup");
    // This snapshot of the folder shows that the failed restore created and changed nothing.
    const std::string before = listFolder(dir.path());
    try {
        files.RestoreAutobackup(dir.file("MYDICT.~TP"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), ("Cannot restore " + dir.file("MYDICT.~TP") +
                                ": every name from MYDICT(1).TPF to MYDICT(2).TPF is taken.").c_str());
    }
    EXPECT_EQ(listFolder(dir.path()), before);
    EXPECT_EQ(readFile(dir.file("MYDICT.TPF")), "live");
}

class WriteDictionaryFileTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedFileSteps steps;
    DictionaryFiles files{steps};
    TDictionaryList list;

    // Both items start locked; the second has a link index, which keeps it out of the saved file.
    void SetUp() override {
        auto own = std::make_unique<TDictionaryItem>();
        own->SetKeyword("own");
        own->SetLocked(true);
        list.Add(own);
        auto linked = std::make_unique<TDictionaryItem>();
        linked->SetKeyword("linked");
        linked->SetLinkIndex(1);
        linked->SetLocked(true);
        list.Add(linked);
    }
};

TEST_F(WriteDictionaryFileTest, WritesThroughTheTemporaryFileWithTheLockedHeader) {
    const std::string path = dir.file("my.dict.tpf");
    writeFile(path, "old");
    files.WriteDictionaryFile(list, path, true, nullptr);

    // A stale temporary file is deleted first. Then the temporary file is written, the old
    // dictionary is kept as the plain backup, and only then does the temporary file replace the
    // dictionary.
    EXPECT_EQ(steps.log, (std::vector<std::string>{"delete my.TPB", "write my.TPB", "keep my.dict.tpf my.~TP",
                                                   "replace my.TPB my.dict.tpf"}));
    EXPECT_EQ(readFile(dir.file("my.~TP")), "old");
    EXPECT_FALSE(fileExists(dir.file("my.TPB")));
    MemoryStream saved(readFile(path));
    const HeaderRead header = ReadDictionaryHeader(saved);
    EXPECT_TRUE(header.header.flags() & TDictionaryHeader::kLockedFlag);
    EXPECT_EQ(keywordsInFile(path), "own");
    // Only the file name is stored in the list, not the folder.
    EXPECT_EQ(list.GetFileName(), "my.dict.tpf");
    EXPECT_FALSE(list.Locked());
    // Saving clears the lock on the list and on its own entries.
    EXPECT_FALSE(list.GetItem(list.IndexOfKeyword("own"))->Locked());
    EXPECT_TRUE(list.GetItem(list.IndexOfKeyword("linked"))->Locked());   // linked entries keep theirs
}

TEST_F(WriteDictionaryFileTest, RefusesNamesThatWouldDestroyTheDictionary) {
    // These names are the temporary or backup names of some dictionary, so saving to them is
    // refused, the error names the path, and the file keeps its bytes.
    for (const char* name : {"x.TPB", "x.~TP", "x~1day.~TP"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        writeFile(path, "keep me");
        try {
            files.WriteDictionaryFile(list, path, true, nullptr);
            FAIL() << "saved";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_EQ(readFile(path), "keep me");
    }
}

TEST_F(WriteDictionaryFileTest, RefusesTheSameFileUnderAnotherName) {
    // The dictionary is reached through a link whose target is its own temporary file's name.
    writeFile(dir.file("x.TPB"), "keep me");
    // The link x.tpf points at x.TPB, which is also x.tpf's temporary name, so writing the
    // temporary file would overwrite the dictionary itself.
    ASSERT_EQ(::symlink(dir.file("x.TPB").c_str(), dir.file("x.tpf").c_str()), 0);
    EXPECT_THROW(files.WriteDictionaryFile(list, dir.file("x.tpf"), true, nullptr), Exception);
    EXPECT_EQ(readFile(dir.file("x.TPB")), "keep me");
}

TEST_F(WriteDictionaryFileTest, ANameOverFortyCharactersWritesNothing) {
    const std::string path = dir.file(std::string(37, 'n') + ".tpf");   // 41 characters
    try {
        files.WriteDictionaryFile(list, path, true, nullptr);
        FAIL() << "saved";
    } catch (const EListError& e) {
        // The length is checked before any file step, so the folder stays empty.
        EXPECT_STREQ(e.what(), "Filename cannot exceed 40 characters.");
    }
    EXPECT_EQ(listFolder(dir.path()), "");
}

} // namespace
} // namespace tv::test
