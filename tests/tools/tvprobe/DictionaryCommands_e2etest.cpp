/*
 * Exercises tvprobe's dictionary subcommands end to end: crc over hex bytes, record encoding of
 * one entry, newdict, dump and resave of .tpf files, and their failures. The version-5 input is
 * built with the file fixture helpers. It must dump the same entries before and after resave, and
 * resave writes version 7. Errors must exit 1 with the file message, and wrong use must exit 2.
 */
#include <gtest/gtest.h>

#include "tests/store/core/FileFixtures.h"
#include "tests/tools/tvprobe/ProbeRun.h"
#include "tests/support/TempDir.h"

using namespace tv::test;

TEST(TvprobeDictionary, CrcAndRecord) {
    // The same bytes give the same result with or without spaces, and no bytes give 0000. An odd
    // number of digits is wrong use and is checked in ErrorsAndUsage.
    expectOutput(probe({"crc", "31 32 33 34 35 36 37 38 39"}), "31C3\n");
    expectOutput(probe({"crc", "313233343536373839"}), "31C3\n");
    expectOutput(probe({"crc", ""}), "0000\n");
    expectOutput(probe({"record", "hi", "", "Hello", "0", "0"}),
                 "00 00 00 00 02 68 69 00 06 00 00 00 48 65 6C 6C 6F 00\n");
    // Keyword and description as an entry sets them; text escapes; shortcut and flags in hex.
    expectOutput(probe({"record", " \\tKEY\\xC9 ", " D ", "a\\r\\n\\\\", "2041", "8001"}),
                 "41 20 01 80 04 6B 65 79 E9 01 44 05 00 00 00 61 0D 0A 5C 00\n");
}

TEST(TvprobeDictionary, NewDictDumpAndResave) {
    TempDir dir;
    const std::string fresh = dir.file("new.tpf");
    expectOutput(probe({"newdict", fresh}), "");
    // Only the first eight bytes of the new file are compared here; dump checks the rest.
    EXPECT_EQ(readFile(fresh).substr(0, 8), "\xF0\x61\x23\x61\x61\x24\x24\x61");
    expectOutput(probe({"dump", fresh}),
                 "version: 7\nflags: 0000\ninfo1: \ninfo2: \ninfo3: \nfilename: \ncount: 0\n");

    // A version-5 file with old records of both formats, dumped before and after a resave.
    std::string old = clearHeader5(0x0001);
    // The dump shows the text put at offset 10 as info1 and the text put at 167 as the filename,
    // each field 40 bytes wide.
    putField(old, 10, 40, "Old \\ info");
    putField(old, 167, 40, "OLD.TPF");
    const std::string oldFile = dir.file("old.tpf");
    writeFile(oldFile, scrambled(old) +
                           oldRecord(OldRecord(6, "tab", std::string("a\tb\r\n\x01\xE9", 7)).withShortCut(0x2041)) +
                           oldRecord(OldRecord(5, "Apple", "fruit").withDescription("Desc").withFlags(0x8000)));
    // Entries come out in keyword order with Apple lowercased. Both flags gain the low bit: 8000
    // becomes 8001 and 0 becomes 0001.
    const std::string entries =
        "filename: OLD.TPF\ncount: 2\n"
        "entry\tapple\tDesc\tfruit\t0000\t8001\n"
        "entry\ttab\t\ta\\tb\\r\\n\\x01\\xE9\t2041\t0001\n";
    // The backslash in the info field prints doubled, so the dump's escaping can be seen.
    expectOutput(probe({"dump", oldFile}),
                 "version: 5\nflags: 0001\ninfo1: Old \\\\ info\ninfo2: \ninfo3: \n" + entries);
    const std::string resaved = dir.file("resaved.tpf");
    expectOutput(probe({"resave", oldFile, resaved}), "");
    expectOutput(probe({"dump", resaved}),
                 "version: 7\nflags: 0001\ninfo1: Old \\\\ info\ninfo2: \ninfo3: \n" + entries);
    // Besides the three dictionaries, nothing else may be left in the folder.
    EXPECT_EQ(listFolder(dir.path()), "new.tpf old.tpf resaved.tpf");
}

TEST(TvprobeDictionary, ErrorsAndUsage) {
    TempDir dir;
    const std::string missing = dir.file("missing.tpf");
    ProcessResult r = probe({"dump", missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Cannot open file " + missing + "\n");

    const std::string bad = dir.file("bad.tpf");
    writeFile(bad, "not a dictionary");
    r = probe({"resave", bad, dir.file("out.tpf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Unrecognized file header (you may need a newer version of Tavelkorn)\n");
    // A resave that fails on the header must not create its output file.
    EXPECT_FALSE(fileExists(dir.file("out.tpf")));

    // Each of these is wrong use and must exit 2: an odd hex digit count, missing arguments, or a
    // five-digit shortcut.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"crc", "123"}, {"crc"}, {"record", "a", "b", "c", "12345", "0"}, {"record", "a"},
             {"newdict"}, {"dump"}, {"resave", bad}}) {
        EXPECT_EQ(probe(args).exitCode, 2) << args[0];
    }
}
