/*
 * Checks the store's small helpers against worked examples: path joining and extensions, time
 * stamps and calendar dates, quote stripping, line-end conversion, modifier bits, character
 * classes of the code page, token splitting, file attributes, same-file tests and writing strings
 * to a stream. Most tests are tables of input and expected output. TimeStamps pins the time zone
 * to UTC before converting clock times, so the expected stamps do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "store/core/DateTime.h"
#include "store/core/Exceptions.h"
#include "store/core/PathUtils.h"
#include "store/core/Stream.h"
#include "store/core/TextUtils.h"
#include "store/core/Tokens.h"
#include "tests/support/FailingStream.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::TempDir;

namespace {

// StripQuotes works in place; this wrapper returns the result for the table.
std::string stripped(std::string s) {
    StripQuotes(s);
    return s;
}

std::string slashed(std::string s, bool toBackslashes) {
    if (toBackslashes) SlashesToBackslashes(s);
    else BackslashesToSlashes(s);
    return s;
}

} // namespace

TEST(Helpers, StringExamples) {
    struct Case { const char* what; std::string got, want; };
    // The extension is replaced from the first dot of the file name, so "my.dict.old" becomes
    // "my.bak"; the dot in the folder "a.b" does not count. Quotes go only when the text starts
    // and ends with one and has at least two characters. A lone CR is dropped by LFToCRLF, and it
    // stops at a zero byte.
    const Case cases[] = {
        {"join, blanks around the name", JoinPath("/data/", " a.ini "), "/data/a.ini"},
        {"join, folder without slash", JoinPath(" /data", "a.ini"), "/data/a.ini"},
        {"join, no folder", JoinPath("", "a.ini"), "a.ini"},
        {"extension after the first dot", ChangeExtension("/x/my.dict.old", "bak"), "/x/my.bak"},
        {"extension of a bare name", ChangeExtension("dict", "TPB"), "dict.TPB"},
        {"base name", ExtractBaseName("/a.b/my.dict.old"), "my"},
        {"stamp of a leap day", DateTimeToTimeStamp(TimeStampToDateTime("20240229235959")), "20240229235959"},
        {"stamp before 1900", DateTimeToTimeStamp(-1.25), "18991229060000"},
        {"stamp of nothing", DateTimeToTimeStamp(1e300), ""},
        {"one quote stays", stripped("\""), "\""},
        {"two quotes go", stripped("\"\""), ""},
        {"quotes inside stay", stripped("\" .\"x"), "\" .\"x"},
        {"quoted suffix", stripped("\" .\""), " ."},
        {"LF to CR LF", LFToCRLF("a\nb\r\nc\rd\n"), "a\r\nb\r\ncd\r\n"},
        {"LF to CR LF stops at zero", LFToCRLF(std::string("a\n\0b\n", 5)), "a\r\n"},
        {"to backslashes", slashed("/a/b\\c", true), "\\a\\b\\c"},
        {"to slashes", slashed("\\a/b\\c", false), "/a/b/c"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Helpers, TimeStamps) {
    // 2024-02-29 is day 45351 counted from 1899-12-30; 23:59:59 adds 86399 of the 86400 seconds of
    // the day.
    EXPECT_DOUBLE_EQ(TimeStampToDateTime("20240229235959"), 45351 + (86400.0 - 1) / 86400);
    // A non-leap 29 February, empty or short text, letters, month 13, hour 24, minute 60 and year
    // 0 all give 0.0.
    for (const char* bad : {"20230229000000", "", "202402292359", "2024xx29235959", "20241301000000",
                            "20240101240000", "20240101006000", "00000101000000"}) {
        EXPECT_EQ(TimeStampToDateTime(bad), 0.0) << bad;
    }
    EXPECT_EQ(DateTimeToTimeStamp(0), "18991230000000");

    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // With TZ set to UTC above, this epoch second is the stamp expected below.
    const auto leapNight = std::chrono::system_clock::from_time_t(1709251199);  // 2024-02-29 23:59:59 UTC
    EXPECT_EQ(DateTimeToTimeStamp(ToDateTime(leapNight)), "20240229235959");
    // 999 milliseconds do not carry into the next second.
    EXPECT_EQ(DateTimeToTimeStamp(ToDateTime(leapNight + std::chrono::milliseconds(999))), "20240229235959");
}

TEST(Helpers, DatesReadInTheOrderOfAFormat) {
    const CalendarDate today{2024, 6, 15};
    struct Case {
        const char* text;
        const char* format;
        char separator;
        std::optional<CalendarDate> date;
    };
    // Two-digit years land in today's century, so "3" gives 2003 and "99" gives 2099, while four
    // digits keep "0001" as year 1. Missing fields take today's values: "2/29" gets 2024.
    // Three-digit months, five-digit years, extra or empty fields, a sign and the wrong separator
    // fail.
    const Case cases[] = {
        {"12/31/2024", "mm/dd/yyyy", '/', CalendarDate{2024, 12, 31}},
        {"  1/2/3 ", "mm/dd/yyyy", '/', CalendarDate{2003, 1, 2}},
        {"31.12.99", "dd.MM.yy", '.', CalendarDate{2099, 12, 31}},
        {"2024-02-29", "yyyy-MM-dd", '-', CalendarDate{2024, 2, 29}},
        {"2/29", "M/d/yy", '/', CalendarDate{2024, 2, 29}},
        {"5/3", "yyyy/m/d", '/', CalendarDate{2024, 5, 3}},
        {"1/1/1", "mm/dd/yyyy", '/', CalendarDate{2001, 1, 1}},
        {"1/1/0001", "mm/dd/yyyy", '/', CalendarDate{1, 1, 1}},
        {"12/31/9999", "mm/dd/yyyy", '/', CalendarDate{9999, 12, 31}},
        {"2/29/2023", "mm/dd/yyyy", '/', std::nullopt},
        {"1/1/0000", "mm/dd/yyyy", '/', std::nullopt},
        {"13/1/2024", "mm/dd/yyyy", '/', std::nullopt},
        {"1/32/2024", "mm/dd/yyyy", '/', std::nullopt},
        {"001/1/2024", "mm/dd/yyyy", '/', std::nullopt},
        {"1/1/20245", "mm/dd/yyyy", '/', std::nullopt},
        {"1/1/2024/1", "mm/dd/yyyy", '/', std::nullopt},
        {"12", "mm/dd/yyyy", '/', std::nullopt},
        {"1//2024", "mm/dd/yyyy", '/', std::nullopt},
        {"+1/1/2024", "mm/dd/yyyy", '/', std::nullopt},
        {"1-1-2024", "mm/dd/yyyy", '/', std::nullopt},
        {"", "mm/dd/yyyy", '/', std::nullopt},
    };
    for (const Case& c : cases) {
        const auto date = StrToDateFmt(c.text, c.format, c.separator, today);
        EXPECT_EQ(date.has_value(), c.date.has_value()) << c.text;
        if (date && c.date) EXPECT_EQ(*date, *c.date) << c.text;
    }
}

TEST(Helpers, NumbersAndModifierBits) {
    EXPECT_EQ(FloorValue(-2.5), -3.0);
    EXPECT_EQ(FloorValue(2.5), 2.0);
    EXPECT_EQ(FloorValue(3.0), 3.0);
    EXPECT_EQ(MakeWord(0x34, 0x12), 0x1234);
    // In memory Shift 1, Alt 2, Ctrl 4; stored Ctrl 1, Shift 2, Alt 4.
    const uint8_t stored[8] = {0, 2, 4, 6, 1, 3, 5, 7};
    // Each of the eight combinations must map and map back through the table.
    for (uint8_t memory = 0; memory < 8; ++memory) {
        EXPECT_EQ(ModBitsToShiftBits(memory), stored[memory]) << int(memory);
        EXPECT_EQ(ShiftBitsToModBits(stored[memory]), memory) << int(memory);
    }
    // 0xF9 keeps only its low three bits, 1, which is stored Ctrl and becomes memory bit 4.
    EXPECT_EQ(ShiftBitsToModBits(0xF9), 4);  // other bits are dropped
}

TEST(Helpers, CharacterClassesFollowTheCodePage) {
    EXPECT_EQ(UpCaseChar('\xE9'), '\xC9');
    EXPECT_EQ(LoCaseChar('\x8A'), '\x9A');
    EXPECT_TRUE(IsUpperChar('\xC9'));
    EXPECT_FALSE(IsUpperChar('\xE9'));
    EXPECT_TRUE(IsLowerChar('\xFF'));
    EXPECT_FALSE(IsLowerChar('\xDF'));  // sharp s has no capital in the code page
    EXPECT_FALSE(IsUpperChar('1'));
    EXPECT_TRUE(IsWhiteSpace('\r'));
    EXPECT_FALSE(IsWhiteSpace('\v'));
    EXPECT_TRUE(IsDigitChar('0'));
    EXPECT_FALSE(IsDigitChar('\xB2'));
}

TEST(Tokens, SplitLikeTheSettingsAndCommandLines) {
    // Pulls four tokens and calls value() on each, so every call, even past the end, must return a
    // value.
    auto all = [](std::string_view text, auto next) {
        std::vector<std::string> tokens;
        TokenCursor cursor = 0;
        for (int i = 0; i < 4; ++i) tokens.push_back(next(text, cursor).value());
        return tokens;
    };
    auto byBlank = [](std::string_view t, TokenCursor& c) { return NextToken(t, c, ' '); };
    using V = std::vector<std::string>;
    // A quoted token keeps its blanks and loses the quotes.
    EXPECT_EQ(all("\"/opt/My Programs/ed\" -x", byBlank), (V{"/opt/My Programs/ed", "-x", "", ""}));
    EXPECT_EQ(all("run  \"/a b", byBlank), (V{"run", "/a b", "", ""}));
    // Text before a quote inside a token is dropped: "ab" is lost and "cd" comes out first.
    EXPECT_EQ(all("ab\"cd\"ef", byBlank), (V{"cd", "ef", "", ""}));
    // Blanks before a comma token are trimmed, but the blank before the comma stays in "121 ".
    EXPECT_EQ(all("  121 , Name,third", NextCommaToken), (V{"121 ", "Name", "third", ""}));
    // The zero byte ends the text, so ",b" is never reached.
    EXPECT_EQ(all(std::string("1,a\0,b", 6), NextCommaToken), (V{"1", "a", "", ""}));

    // Without the starting 0 both functions must return no value.
    TokenCursor nil;
    EXPECT_FALSE(NextToken("a b", nil, ' '));
    EXPECT_FALSE(NextCommaToken("a,b", nil));
}

TEST(Tokens, ExtractBetween) {
    // The first closing character after the opening one ends the result.
    EXPECT_EQ(ExtractBetween("x(ab)c)", '(', ')'), "ab");
    EXPECT_EQ(ExtractBetween("x()c", '(', ')'), "");
    // A closing character before the opening one is not a match.
    EXPECT_EQ(ExtractBetween("a)b(c", '(', ')'), "");
    EXPECT_EQ(ExtractBetween("abc", '(', ')'), "");
    EXPECT_EQ(ExtractBetween("{@INPUT x}", '{', '}'), "@INPUT x");
}

TEST(Helpers, FilesAndProgramFolder) {
    TempDir dir;
    const std::string file = dir.file("f.tpf");
    tv::test::writeFile(file, "x");
    EXPECT_FALSE(IsFileReadOnly(file));
    ::chmod(file.c_str(), 0444);
    EXPECT_TRUE(IsFileReadOnly(file));
    EXPECT_TRUE(HasFileAttr(file, FileAttrReadOnly));
    // HasFileAttr holds only when every bit of the mask is set; the file is not a directory.
    EXPECT_FALSE(HasFileAttr(file, FileAttrReadOnly | FileAttrDirectory));
    EXPECT_TRUE(HasFileAttr(dir.path(), FileAttrDirectory));
    EXPECT_FALSE(IsFileReadOnly(dir.file("missing")));
    // A missing file fails even with an empty mask.
    EXPECT_FALSE(HasFileAttr(dir.file("missing"), 0));

    const std::string programDir = GetProgramDir();
    ASSERT_FALSE(programDir.empty());
    EXPECT_EQ(programDir.back(), '/');
    // The program folder ends with a slash and joined with the program's file name gives back its
    // full path.
    EXPECT_EQ(JoinPath(programDir, ExtractFileName(GetProgramFile())), GetProgramFile());
}

TEST(Helpers, PathsNameTheSameFileAsTheFileSystemHasIt) {
    TempDir dir;
    for (const char* name : {"a.txt", "A.TXT", "other.txt"}) tv::test::writeFile(dir.file(name), "x");
    ASSERT_EQ(::mkdir(dir.file("real").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(dir.file("a.txt").c_str(), dir.file("link.tpf").c_str()), 0);
    ASSERT_EQ(::link(dir.file("a.txt").c_str(), dir.file("hard.tpf").c_str()), 0);
    ASSERT_EQ(::symlink("real", dir.file("alias").c_str()), 0);
    // Links of both kinds and "." or ".." parts name the same file; "gone/../a.txt" matches though
    // "gone" does not exist. When neither file exists the text decides, so "new.tpf" and "NEW.TPF"
    // differ.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"a.txt", "a.txt", true},
        {"a.txt", "link.tpf", true},
        {"a.txt", "hard.tpf", true},
        {"a.txt", "./a.txt", true},
        {"a.txt", "gone/../a.txt", true},   // as the programs open it: the folder need not exist
        {"a.txt", "A.TXT", false},          // two files
        {"a.txt", "other.txt", false},
        {"a.txt", "a.tpf", false},          // one of them missing
        {"new.tpf", "NEW.TPF", false},      // neither exists: the text decides, case and all
        {"new.tpf", "real/../new.tpf", true},
        {"real/new.tpf", "alias/new.tpf", true},   // through a link to the folder
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSameFile(dir.file(c.a), dir.file(c.b)), c.same) << c.a << " / " << c.b;
    }
    // A relative path and its full form name the same file.
    EXPECT_TRUE(IsSameFile("relative.tpf", FullPath("relative.tpf")));
    // An empty path never matches.
    EXPECT_FALSE(IsSameFile("", dir.file("a.txt")));
}

TEST(Helpers, WriteStringToStreamRaisesOnAShortWrite) {
    MemoryStream memory;
    // The embedded zero byte is written like any other.
    WriteStringToStream(memory, std::string("a\0b", 3));
    EXPECT_EQ(memory.data(), std::string("a\0b", 3));
    // The wrapper lets one byte through, so writing "xyz" must raise EWriteError.
    tv::test::FailingStream full(memory, 1);
    EXPECT_THROW(WriteStringToStream(full, "xyz"), EWriteError);
}
