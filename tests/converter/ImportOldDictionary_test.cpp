/*
 * Tests import type 1 from the old format: a length-prefixed magic line, a two-byte entry count,
 * then a length-prefixed keyword and text for each entry. convertOld runs the conversion on given
 * bytes and loads the result only if a file was written, so refused inputs can still be checked.
 * Cases cover the new file's header, each string form, refusal of a wrong magic line, and
 * ReadOldString alone.
 */
#include <gtest/gtest.h>

#include "converter/ReadOldString.h"
#include "tests/converter/ConverterFixtures.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

namespace {

const std::string kDone100 = "1 entries were appended\n0 entries were updated\n0 entries were not transferred\n";

struct Converted {
    int exitStatus;
    std::string err;
    std::vector<Entry> entries;
};

Converted convertOld(const std::string& bytes) {
    TempDir dir;
    const std::string source = dir.file("old.tvf");
    writeFile(source, bytes);
    UnattendedRun r({"/FILETYPE=1", source, dir.file("new.tpf")});
    Converted c{r.ui.exitStatus, r.ui.err, {}};
    if (fileExists(dir.file("new.tpf"))) c.entries = loadDictionary(dir.file("new.tpf")).entries;
    return c;
}

} // namespace

TEST(ImportOldDictionary, ConvertsTheSampleIntoANewLockedDictionary) {
    TempDir dir;
    const std::string source = dir.file("sample.tvf");
    // The explicit length 27 (1 + 15 + 2 + 3 + 6) keeps the zero byte of the count, which would
    // otherwise end the literal.
    writeFile(source, std::string("\x0F" "QUORVANTE 1.00\n" "\x01\x00" "\x02hi" "\x05Hello", 27));
    UnattendedRun r({"/FILETYPE=1", source, dir.file("sample.tpf")});
    EXPECT_EQ(r.ui.exitStatus, 0);
    EXPECT_EQ(r.ui.out, kDone100);
    EXPECT_EQ(r.ui.err, "");
    // One hourglass for the whole run, and the first status line ends on the writing step.
    EXPECT_EQ(r.ui.hourglassUses, 1);
    EXPECT_EQ(r.ui.line2, std::vector<std::string>{});   // cleared for the writing step
    EXPECT_EQ(r.ui.line1, std::vector<std::string>{"Writing to " + dir.file("sample.tpf")});

    const Dictionary d = loadDictionary(dir.file("sample.tpf"));
    // The new file is version 7 and locked, with three info lines and its own file name.
    EXPECT_EQ(d.version, 7);
    EXPECT_TRUE(d.locked);
    EXPECT_EQ(d.infoLines[0], "Private Dictionary");
    EXPECT_EQ(d.infoLines[1], "originally converted from");
    EXPECT_EQ(d.infoLines[2], source.substr(0, 40));
    EXPECT_EQ(d.fileName, "sample.tpf");
    ASSERT_EQ(d.entries.size(), 1u);
    EXPECT_EQ(d.entries[0].keyword, "hi");
    EXPECT_EQ(d.entries[0].text, "Hello");
    EXPECT_EQ(r.run.FDestList.Count(), 0);
}

TEST(ImportOldDictionary, ReadsEveryStringForm) {
    const std::string longText(32005, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::pair<std::string, std::string>> expected;   // keyword, text
    };
    // A text over 32000 bytes keeps 32000 and the rest is skipped, so the next string starts in
    // the right place. A cut-off text keeps its keyword with an empty text, a count cut short
    // gives no entries, and a count of 0 leaves later strings unread; every case still exits with
    // 0.
    const Case cases[] = {
        {"a 16-bit length", oldDictionaryHead(1) + oldString("ABC", true) + oldString("t"), {{"abc", "t"}}},
        {"a text over 32000 keeps 32000 and the next string reads right",
         oldDictionaryHead(2) + oldString("a") + oldString(longText) + oldString("b") + oldString("B text"),
         {{"a", std::string(32000, 'x')}, {"b", "B text"}}},
        {"an empty text", oldDictionaryHead(2) + oldString("a") + oldString("") + oldString("b") + oldString("2"),
         {{"a", ""}, {"b", "2"}}},
        {"a zero byte ends a value", oldDictionaryHead(1) + oldString(std::string("k\0x", 3)) + oldString(std::string("v\0w", 3)),
         {{"k", "v"}}},
        {"a file that ends inside the entries keeps those read whole",
         oldDictionaryHead(3) + oldString("one") + oldString("1") + oldString("two") + "\x05tw", {{"one", "1"}, {"two", ""}}},
        {"a count cut short", oldString("QUORVANTE 1.00\n") + "\x01", {}},
        {"N = 0 writes the header only", oldDictionaryHead(0) + oldString("a") + oldString("b"), {}},
    };
    for (const Case& c : cases) {
        const Converted result = convertOld(c.bytes);
        EXPECT_EQ(result.exitStatus, 0) << c.what << ": " << result.err;
        std::vector<std::pair<std::string, std::string>> got;
        for (const Entry& e : result.entries) got.emplace_back(e.keyword, e.text);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(ImportOldDictionary, RefusesAFileWithoutTheMagicAndWritesNothing) {
    for (const std::string& bytes : {std::string(), std::string("\x0EQUORVANTE 1.00\x01\x00", 17),
                                     std::string("\x0FQUORVANTE 1.00"), oldString("QUORVANTE 2.00\n") + "\x00\x00"}) {
        TempDir dir;
        const std::string source = dir.file("bad.tvf");
        writeFile(source, bytes);
        UnattendedRun r({"/FILETYPE=1", source, dir.file("out.tpf")});
        EXPECT_EQ(r.ui.exitStatus, 1);
        EXPECT_EQ(r.ui.out, "");
        EXPECT_EQ(r.ui.err, source + " is not a Tavelkorn 3.x file!\n");
        EXPECT_EQ(listFolder(dir.path()), "bad.tvf");
        // A refusal leaves no hourglass up and shows no progress.
        EXPECT_EQ(r.ui.hourglassDepth, 0);
        EXPECT_FALSE(r.ui.progressShown);
    }
}

// Each input ends before the string its length announces is complete; a failed read still consumes
// the stream to its end.
TEST(ReadOldString, NothingWhenTheStreamEndsInsideAString) {
    std::string buffer;
    for (const std::string& bytes : {std::string(), std::string("\x03" "ab"), std::string("\xFF\x01"),
                                     std::string("\xFF\x02\x00" "a", 4)}) {
        MemoryStream stream(bytes);
        EXPECT_FALSE(ReadOldString(stream, buffer).has_value()) << bytes.size();
        EXPECT_EQ(stream.position(), stream.size());
    }
    // A zero length gives an empty string rather than nothing, and the next read goes on from
    // there.
    MemoryStream stream(std::string("\x00\x02" "ab", 4));
    EXPECT_EQ(ReadOldString(stream, buffer), std::string());
    EXPECT_EQ(ReadOldString(stream, buffer), std::string("ab"));
    EXPECT_FALSE(ReadOldString(stream, buffer).has_value());
}
