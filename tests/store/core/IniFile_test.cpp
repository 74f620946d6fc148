/*
 * Checks IniFile, which reads and writes sectioned key=value text files, against files laid down
 * with writeFile and read back raw with readFile. The tests cover lookups that ignore the case of
 * section and key names, integer and boolean parsing, rewrites that keep unrelated lines and CRLF
 * ends, key and section deletion, and whole-section replacement. They also cover changes made
 * through another handle or process, failed writes, the default file name, and IniUpdate batches
 * that hold writes until commit. Each test works in its own TempDir, so no file carries over from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/core/PathUtils.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::TempDir;
using tv::test::listFolder;
using tv::test::readFile;
using tv::test::writeFile;

namespace {

// CRLF-ended sample shared by several tests: Top appears twice in MainForm with different values,
// one line has no "=", a blank line follows, and section names are spelled in a case the lookups
// below do not use.
const char kSample[] =
    "; kept comment\r\n"
    "[MainForm]\r\n"
    "Top = 12 \r\n"
    "Left=-3\r\n"
    "Caption=\"quoted\"\r\n"
    "Top=99\r\n"
    "stray line without equals\r\n"
    "\r\n"
    "[preferences]\r\n"
    "AutoSave1=1\r\n";

} // namespace

TEST(IniFile, NamesIgnoreCaseAndValuesKeepEverythingButBlanks) {
    TempDir dir;
    writeFile(dir.file("a.ini"), kSample);
    IniFile ini(dir.file("a.ini"));
    // The stored line is "Top = 12 ", so blanks around the key are ignored and the value loses its
    // blanks but nothing else; the Caption lookup shows the quotes are kept.
    EXPECT_EQ(ini.readString("mainform", "TOP", "x"), "12");        // first duplicate wins
    EXPECT_EQ(ini.readString("MAINFORM", "caption", ""), "\"quoted\"");
    // AutoSave1=1 sits in [preferences] and is found through "Preferences" and "autosave1"; the
    // text 1 reads as true.
    EXPECT_TRUE(ini.readBool("Preferences", "autosave1", false));
    EXPECT_EQ(ini.readString("MainForm", "Missing", "dflt"), "dflt");
    const std::vector<IniFile::Entry> expected = {
        {"Top", "12"}, {"Left", "-3"}, {"Caption", "\"quoted\""}, {"Top", "99"}};
    // readSection gives every key=value line of the section in file order, keys spelled as in the
    // file and duplicates included; the line without "=" and the blank line are not entries.
    EXPECT_EQ(ini.readSection("mainForm"), expected);
    EXPECT_TRUE(ini.readSection("NoSuchSection").empty());
}

TEST(IniFile, IntegersAndBooleans) {
    TempDir dir;
    writeFile(dir.file("n.ini"),
              "[S]\r\nA=12\r\nB=-3\r\nC=abc\r\nD=\r\nE=0x1F\r\nF=+7\r\nG=0\r\nH=12abc\r\n"
              "I=99999999999\r\nJ=0xFFFFFFFF\r\nK=0x\r\n");
    IniFile ini(dir.file("n.ini"));
    struct Case { const char* key; int32_t integer; bool boolean; };
    // Each row gives the expected readInteger result with default 77 and readBool result with
    // default true. Signed decimal and 0x hex parse, e.g. E=0x1F gives 31. Trailing text, an empty
    // value, a bare 0x and a decimal beyond 32 bits all give the default, while 0xFFFFFFFF reads
    // as -1. readBool is false only for 0 here.
    const Case cases[] = {
        {"A", 12, true},   {"B", -3, true},    {"C", 77, true},  {"D", 77, true},
        {"E", 31, true},   {"F", 7, true},     {"G", 0, false},  {"H", 77, true},
        {"I", 77, true},   {"J", -1, true},    {"K", 77, true},  {"Missing", 77, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.readInteger("S", c.key, 77), c.integer) << c.key;
        EXPECT_EQ(ini.readBool("S", c.key, true), c.boolean) << c.key;
    }
    // A text that is no integer gives the default, whichever it is.
    EXPECT_FALSE(ini.readBool("S", "C", false));
    // writeBool stores the text 1 or 0, as the readString checks after these writes show.
    ini.writeBool("S", "T", true);
    ini.writeBool("S", "U", false);
    ini.writeInteger("S", "V", -42);
    EXPECT_EQ(ini.readString("S", "T", ""), "1");
    EXPECT_EQ(ini.readString("S", "U", ""), "0");
    EXPECT_EQ(ini.readInteger("S", "V", 0), -42);
}

TEST(IniFile, RewritesKeepCommentsUnknownLinesAndLineEnds) {
    TempDir dir;
    const std::string path = dir.file("a.ini");
    writeFile(path, kSample);
    IniFile ini(path);
    // The rewritten line takes the key spelling passed in, "top", and has no blanks around "=".
    ini.writeString("MAINFORM", "top", "5");          // replaces the first Top in place
    ini.writeString("MainForm", "Width", "300");      // after the section's last key
    // A missing section is appended at the end of the file, and the value is written with its
    // blanks; reading it back trims them to "v".
    ini.writeString("New", "Key", " v ");
    // Every untouched line comes back byte for byte with its CRLF, and Width lands right after the
    // section's last key, before the stray line and the blank line.
    EXPECT_EQ(readFile(path),
              "; kept comment\r\n"
              "[MainForm]\r\n"
              "top=5\r\n"
              "Left=-3\r\n"
              "Caption=\"quoted\"\r\n"
              "Top=99\r\n"
              "Width=300\r\n"
              "stray line without equals\r\n"
              "\r\n"
              "[preferences]\r\n"
              "AutoSave1=1\r\n"
              "[New]\r\n"
              "Key= v \r\n");
    EXPECT_EQ(ini.readString("new", "key", ""), "v");
}

TEST(IniFile, DeleteKeyEraseAndReplaceSection) {
    TempDir dir;
    const std::string path = dir.file("a.ini");
    writeFile(path, kSample);
    IniFile ini(path);
    ini.deleteKey("mainform", "TOP");   // both duplicates, so no older value shows through
    EXPECT_EQ(ini.readString("MainForm", "Top", "gone"), "gone");
    EXPECT_EQ(ini.readString("MainForm", "Left", ""), "-3");

    // eraseSection removes the section from the file itself, not only from lookups, as the raw
    // search for AutoSave1 shows.
    ini.eraseSection("PREFERENCES");
    EXPECT_TRUE(ini.readSection("Preferences").empty());
    EXPECT_EQ(readFile(path).find("AutoSave1"), std::string::npos);

    // The list repeats /d/b.tpf and uses keys with slashes and dots; replaceSection keeps them in
    // the given order and readSection returns the same list with the duplicate.
    const std::vector<IniFile::Entry> links = {{"/d/b.tpf", "0"}, {"/d/a.tpf", "0"}, {"/d/b.tpf", "0"}};
    ini.replaceSection("LinkedDictionaries", links);
    EXPECT_EQ(ini.readSection("linkeddictionaries"), links);
    // A second replaceSection drops every earlier entry instead of merging with them.
    ini.replaceSection("LinkedDictionaries", {{"/d/c.tpf", "0"}});
    EXPECT_EQ(ini.readSection("LinkedDictionaries"), (std::vector<IniFile::Entry>{{"/d/c.tpf", "0"}}));
    // The comment and the MainForm header stay together at the start after all these rewrites.
    EXPECT_NE(readFile(path).find("; kept comment\r\n[MainForm]\r\n"), std::string::npos);
}

TEST(IniFile, HandlesAndOtherProcessesSeeEachOthersWrites) {
    TempDir dir;
    const std::string path = dir.file("shared.ini");
    IniFile first(path);
    // The second handle spells the same file with "/./", and a write through the first handle is
    // still visible through it.
    IniFile second(dir.path() + "/./shared.ini");
    first.writeInteger("MainForm", "Top", 40);
    EXPECT_EQ(second.readInteger("MainForm", "Top", 0), 40);

    // Another process replaces the file (a new inode), then rewrites it in place.
    const auto replaced = tv::test::runProcess(
        "/bin/sh", {"-c", "printf '[MainForm]\\r\\nTop=41\\r\\n' > \"$0.new\" && mv \"$0.new\" \"$0\"", path});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    // After the rename the path names a new inode, and the first handle reads the new 41, not the
    // value of the file it saw before.
    EXPECT_EQ(first.readInteger("MainForm", "Top", 0), 41);
    const auto inPlace = tv::test::runProcess(
        "/bin/sh", {"-c", "printf '[MainForm]\\r\\nTop=4242\\r\\n' > \"$0\"", path});
    ASSERT_EQ(inPlace.exitCode, 0) << inPlace.err;
    // A rewrite in place, with a longer value, also shows through the second handle.
    EXPECT_EQ(second.readInteger("MainForm", "Top", 0), 4242);

    // A write on top of the other process's file keeps what it wrote.
    second.writeInteger("MainForm", "Left", 7);
    // Left=7 is added after the shell's Top line, and nothing written earlier through either
    // handle reappears.
    EXPECT_EQ(readFile(path), "[MainForm]\r\nTop=4242\r\nLeft=7\r\n");
}

TEST(IniFile, FailedWriteRaisesAndLeavesNothingBehind) {
    TempDir dir;
    const std::string missing = dir.file("no/such/folder/a.ini");
    // Constructing the handle for a folder that does not exist does not throw; the failure comes
    // at the first write.
    IniFile ini(missing);
    try {
        ini.writeString("S", "K", "v");
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        // The message is "Unable to write to " followed by the path exactly as given.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + missing);
    }
    // The folder listing stays empty, so no partial or temporary file is left, and the refused
    // value cannot be read back through the handle.
    EXPECT_EQ(listFolder(dir.path()), "");
    EXPECT_EQ(ini.readString("S", "K", "none"), "none");
}

TEST(IniFile, DefaultNameReplacesOrAddsTheExtension) {
    // DefaultIniFileName swaps the last extension for .INI or adds .INI when there is none; the
    // dot in the folder v1.2 and the leading dot of .tv10 do not count as extensions.
    EXPECT_EQ(DefaultIniFileName("/usr/bin/tv10"), "/usr/bin/tv10.INI");
    EXPECT_EQ(DefaultIniFileName("/opt/tv/tv10.exe"), "/opt/tv/tv10.INI");
    EXPECT_EQ(DefaultIniFileName("/opt/v1.2/tv10"), "/opt/v1.2/tv10.INI");
    EXPECT_EQ(DefaultIniFileName("/opt/.tv10"), "/opt/.tv10.INI");
    const std::string program = GetProgramFile();
    // With no name set, IniFileName is the default name built from the running program's path.
    EXPECT_EQ(IniFileName(), DefaultIniFileName(program));
    // After SetIniFileName, OpenIniFile opens a handle on exactly that path.
    SetIniFileName("/cfg/Tavelkrn.ini");
    EXPECT_EQ(OpenIniFile().fileName(), "/cfg/Tavelkrn.ini");
}

TEST(IniFile, AnUpdateWritesOnceAtCommitOrNotAtAll) {
    TempDir dir;
    const std::string path = dir.file("a.ini");
    writeFile(path, kSample);
    IniFile ini(path);
    {
        // While an IniUpdate is alive, writes and deletes are held: reads through the same handle
        // see them, but the file keeps kSample.
        IniUpdate update(ini);
        ini.writeInteger("MainForm", "Top", 1);
        ini.writeString("New", "Key", "v");
        ini.deleteKey("preferences", "AutoSave1");
        EXPECT_EQ(ini.readInteger("MainForm", "Top", 0), 1);   // reads see the held writes
        EXPECT_EQ(readFile(path), kSample);                     // the file does not, yet
        {
            // The inner commit writes nothing either, since the file still equals kSample after
            // it; only the outer commit writes.
            IniUpdate inner(ini);
            ini.writeInteger("MainForm", "Left", 7);
            inner.commit();
        }
        EXPECT_EQ(readFile(path), kSample);
        update.commit();
    }
    // A fresh handle reads the file alone, so these checks prove the outer commit wrote every held
    // change, the nested Left and the deleted AutoSave1 included.
    IniFile other(path);
    EXPECT_EQ(other.readInteger("MainForm", "Top", 0), 1);
    EXPECT_EQ(other.readInteger("MainForm", "Left", 0), 7);
    EXPECT_EQ(other.readString("New", "Key", ""), "v");
    EXPECT_FALSE(other.readBool("Preferences", "AutoSave1", false));

    // An exception inside the update drops every held write.
    const std::string before = readFile(path);
    // The update is destroyed without commit while the exception unwinds, and the held Top=2 is
    // dropped from both the file and the handle.
    try {
        IniUpdate update(ini);
        ini.writeInteger("MainForm", "Top", 2);
        throw Exception("stop");
    } catch (const Exception&) {
    }
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(ini.readInteger("MainForm", "Top", 0), 1);

    // A commit that cannot write raises, and the store holds what the file holds.
    IniFile lost(dir.file("gone/b.ini"));
    IniUpdate update(lost);
    lost.writeInteger("S", "K", 1);
    EXPECT_THROW(update.commit(), EIniFileException);
    EXPECT_EQ(lost.readInteger("S", "K", 0), 0);
    EXPECT_EQ(listFolder(dir.path()), "a.ini");
}

// The reader splits a line at its first "=": a key holding one would come back as another key
// with another value. Every write of such a key is refused before anything changes.
TEST(IniFile, AKeyHoldingEqualsIsRefusedAndNothingChanges) {
    TempDir dir;
    const std::string path = dir.file("a.ini");
    writeFile(path, kSample);
    IniFile ini(path);
    const std::string command = "/usr/bin/prog --opt=1 https://x/=y";
    const struct {
        const char* what;
        std::function<void()> write;
        std::string refusedKey;
    } cases[] = {
        {"one value", [&] { ini.writeString("FileShortcuts", command, "112,prog"); }, command},
        {"a section", [&] { ini.replaceSection("FileShortcuts", {{"/bin/ls", "113,ls"}, {command, "112,prog"}}); },
         command},
        {"inside an update",
         [&] {
             IniUpdate update(ini);
             ini.writeString("MainForm", "Top", "1");
             ini.writeString("MainForm", " a=b ", "2");
             update.commit();
         },
         "a=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.write();
            ADD_FAILURE() << "no exception";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Unable to write to " + path + ": a key cannot hold \"=\" (" + c.refusedKey + ")");
        }
        // After every case the file still equals kSample, so none of the other entries in a
        // refused section or update reach it.
        EXPECT_EQ(readFile(path), kSample);
    }
    // Top keeps 12 and FileShortcuts stays empty in the handle too, so the held write of Top=1
    // inside the refused update is dropped as well.
    EXPECT_EQ(ini.readString("MainForm", "Top", ""), "12");
    EXPECT_TRUE(ini.readSection("FileShortcuts").empty());
}
