/*
 * Tests TextSource's three line readers on small byte strings, and EditBuffer's find, selection
 * and replace. Each line-reader case names its reader through a member-function pointer, and
 * readAll calls that reader until AtEnd, so the cases also show which trailing bytes start a new
 * line. The EditBuffer tests trace the selection through forward and backward finds, a replace, an
 * out-of-range SetSel, and case-insensitive search past 64 KB and over bytes above 0x7F.
 */
#include <gtest/gtest.h>

#include <functional>

#include "converter/EditBuffer.h"
#include "converter/TextSource.h"

using namespace tv;

namespace {

using Lines = std::vector<std::string>;

// Calls the chosen reader while AtEnd is false. An empty input yields no lines, and a final LF
// yields no extra empty line.
Lines readAll(const std::string& bytes, std::string (TextSource::*readLine)()) {
    TextSource source(bytes);
    Lines lines;
    while (!source.AtEnd()) lines.push_back((source.*readLine)());
    return lines;
}

// Builds a string of an explicit size, so embedded zero bytes are kept.
std::string bytes(const char* text, size_t size) { return std::string(text, size); }

} // namespace

TEST(TextSource, LineReaders) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string (TextSource::*readLine)();
        Lines want;
    };
    // As the cases show, ReadTextLine ends lines at LF and drops CR. ReadTextLineDroppingFF also
    // drops each 0xFF together with the byte after it. ReadCrLine ends lines at CR and takes one
    // LF right after it along.
    const auto text = &TextSource::ReadTextLine;
    const auto flash = &TextSource::ReadTextLineDroppingFF;
    const auto cr = &TextSource::ReadCrLine;
    const Case cases[] = {
        {"LF ends, the end ends the last line", "a\nb", text, {"a", "b"}},
        {"a final LF starts no line", "a\n", text, {"a"}},
        {"an empty line before the end", "a\n\n", text, {"a", ""}},
        {"every CR is dropped", "a\r\r\nb\rc\r\n", text, {"a", "bc"}},
        {"0x1A ends the text", "a\nb\x1A" "c\nd\n", text, {"a", "b"}},
        {"zero bytes are characters", bytes("a\0b\n\0", 5), text, {bytes("a\0b", 3), bytes("\0", 1)}},
        {"empty", "", text, {}},
        {"0xFF and the next byte go", "ab\xFFxc\n", flash, {"abc"}},
        {"0xFF before LF joins two lines", "one\xFF\ntwo\nthree", flash, {"onetwo", "three"}},
        {"a run of 0xFF goes with one byte", "a\xFF\xFF\xFF\r\nb", flash, {"a", "b"}},
        {"0xFF at the end", "a\xFF", flash, {"a"}},
        {"0x1A right after 0xFF ends the text", "a\xFF\x1A\nb", flash, {"a"}},
        {"CR ends, LF goes with it", "a\r\nb\rc", cr, {"a", "b", "c"}},
        {"a lone LF is a character", "a\nb\r\n", cr, {"a\nb"}},
        {"LF CR", "a\n\rb", cr, {"a\n", "b"}},
        {"CR CR LF", "a\r\r\nb", cr, {"a", "", "b"}},
        {"0x1A ends CR lines", "a\rb\x1A\rc", cr, {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(readAll(c.bytes, c.readLine), c.want) << c.what;
}

TEST(EditBuffer, FindsFromTheSelectionAndReplacesIt) {
    // 12 bytes. The first "{:" is at 1, and the second at 7. Replacing the 2-byte match with the
    // 6-byte "{@REM " moves the second one to 11 and leaves the caret at 1 + 6 = 7.
    EditBuffer memo(bytes("x{:a}\r\n{:\0b}", 12));
    EXPECT_TRUE(memo.Find("{:"));
    EXPECT_EQ(memo.SelStart(), 1u);
    EXPECT_EQ(memo.SelText(), "{:");
    memo.ReplaceSel("{@REM ");
    EXPECT_EQ(memo.SelStart(), 7u);   // the caret after the new text
    EXPECT_EQ(memo.SelLength(), 0u);
    EXPECT_TRUE(memo.Find("{:"));
    EXPECT_EQ(memo.SelStart(), 11u);
    EXPECT_FALSE(memo.Find("{:"));     // nothing after the selection: it stays
    EXPECT_EQ(memo.SelStart(), 11u);
    EXPECT_EQ(memo.SelLength(), 2u);

    memo.SetSel(11, 0);
    EXPECT_TRUE(memo.Find("\r\n", 0));   // backward, ending before the caret
    // The CR LF was at 5 and moved to 9 by the four bytes the replace added.
    EXPECT_EQ(memo.SelStart(), 9u);
    memo.ReplaceSel("");
    EXPECT_EQ(memo.Text(), bytes("x{@REM a}{:\0b}", 14));

    memo.SetSel(100, 5);
    // A start past the end is clamped to the text's length of 14, and the length becomes 0.
    EXPECT_EQ(memo.SelStart(), 14u);
    EXPECT_EQ(memo.SelLength(), 0u);
}

TEST(EditBuffer, SearchesTheWholeTextIgnoringCase) {
    EditBuffer memo(std::string(70000, '.') + "{ACCEPT}");
    EXPECT_TRUE(memo.Find("{accept"));
    // The match lies beyond 70000 filler bytes, past what a 16-bit offset could hold.
    EXPECT_EQ(memo.SelStart(), 70000u);
    // SetText puts the caret back at 0.
    memo.SetText("{\xE9t\xE9}");
    EXPECT_EQ(memo.SelStart(), 0u);
    EXPECT_TRUE(memo.Find("\xC9T\xC9}"));
    // With FindMatchCase, the upper-case pattern no longer matches the lower-case bytes.
    EXPECT_FALSE(memo.Find("\xC9T\xC9}", FindDown | FindMatchCase));
}
