/*
 * Tests import type 6 from a PRD word list in stages. SplitPrdLine cuts a line into the short form
 * and its text, PrdWordListReader groups lines into entries, and TranslatePrdCodes joins an
 * entry's lines, rewriting brace codes as tags. AcceptPrompt builds an input field's prompt from
 * the text before it. PrdShortFormShortCut and KeyTextToShortCut turn key names into shortcut
 * values for a keyboard layout, and runReader checks the merged result of a whole run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "converter/KeyTextToShortCut.h"
#include "converter/PrdWordList.h"
#include "converter/TranslatePrdCodes.h"
#include "tests/converter/ListReaderFixtures.h"

using namespace tv;
using namespace tv::test;

namespace {

using Lines = std::vector<std::string>;

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

std::vector<PrdEntry> readPrd(const std::string& bytes) {
    PrdWordListReader reader{TextSource(bytes)};
    std::vector<PrdEntry> entries;
    while (std::optional<PrdEntry> entry = reader.ReadPrdEntry()) entries.push_back(std::move(*entry));
    return entries;
}

// The short form in columns 1 to 11, column 12, the text from column 13.
std::string prdLine(const std::string& shortForm, const std::string& text) {
    std::string line = shortForm;
    // Padding to 11 puts the separator in column 12; its character is skipped, whether "|" here or
    // "X" below.
    line.resize(11, ' ');
    return line + "|" + text + "\r\n";
}

} // namespace

TEST(TranslatePrdCodes, Table) {
    struct Case {
        const char* what;
        Lines lines;
        std::string want;
    };
    // A line ending in "^" is joined to the next with CR LF in place of the "^", others with one
    // blank, so "one", "two", "three" give "one two three". Code names match in any case,
    // combinations keep the key as written, F13 and #10 stay untranslated, and a code missing its
    // "}" runs to the next "}", even on a later line.
    const Case cases[] = {
        {"^ breaks the line, the next line follows it", {"Dear Sir^", "Thank you"}, "Dear Sir\r\nThank you"},
        {"lines without ^ are joined by one blank", {"one", "two", "three"}, "one two three"},
        {"^ at the start and twice", {"^", "x^^", "y"}, "\r\nx\r\n\r\ny"},
        {"an empty line", {""}, ""},
        {"keys, date and a dropped beep", {"{Ctrl C}{Return}{Date}{Beep 3}"}, "{@KEY Ctrl+C}{@KEY Enter}{@LONGDATE}"},
        {"an input field", {"Name: {Accept}"}, "Name: {@INPUT ... Name:}"},
        {"a second field skips the first", {"Name: {Accept} Phone: {Accept 2}"},
         "Name: {@INPUT ... Name:} Phone: {@INPUT ... Phone:}"},
        {"a field's prompt across a line break", {"Your name^", "please {accept}"},
         "Your name\r\nplease {@INPUT ... Your name please}"},
        {"plus, backspace and the keypad point", {"{Plus}{Bksp}{#.}"}, "{@Key +}{@KEY BkSp}{@KEY .}"},
        {"every fixed code", {"{date}{TIME}{Return}{Home}{End}{PgUp}{PgDn}{Up}{Down}{Left}{Right}{Esc}{Tab}"
                              "{Bksp}{Del}{Ins}{Plus}{Minus}"},
         "{@LONGDATE}{@SHORTTIME}{@KEY Enter}{@KEY Home}{@KEY End}{@KEY PgUp}{@KEY PgDn}{@KEY Up}{@KEY Down}"
         "{@KEY Left}{@KEY Right}{@KEY Esc}{@KEY Tab}{@KEY BkSp}{@KEY Del}{@KEY Ins}{@Key +}{@Key -}"},
        {"key combinations keep their key as written", {"{alt f}{Shift tab}{CTRL {x}"},
         "{@KEY Alt+f}{@KEY Shift+tab}{@KEY Ctrl+{x}"},
        {"function and number keys", {"{F1}{f12}{F13}{#0}{#9}{#10}"}, "{@KEY F1}{@KEY F12}{F13}{@KEY 0}{@KEY 9}{#10}"},
        {"dropped codes to their brace", {"a{Wait 5}b{Waitkey}c{NumLock on}d{Delay 2}e{Caps}f{Scroll}g{Nest x}h"},
         "abcdefgh"},
        {"a code without a brace ends its sweep", {"{Ctrl A}{Ctrl B", "{Ctrl C}"}, "{@KEY Ctrl+A}{@KEY Ctrl+B {Ctrl C}"},
        {"an input field without a brace", {"x {Accept"}, "x {Accept"},
        {"a short remark", {"{:" + std::string(100, 'r') + "}"}, "{@REM " + std::string(100, 'r') + "}"},
        {"a remark without a brace stays", {"x {: note"}, "x {: note"},
        {"the next brace closes a remark", {"{: note", "{:x}"}, "{@REM  note {@REM x}"},
        {"zero bytes are characters", {std::string("a\0{Tab}", 7)}, std::string("a\0{@KEY Tab}", 12)},
    };
    for (const Case& c : cases) EXPECT_EQ(TranslatePrdCodes(c.lines), c.want) << c.what;
}

TEST(TranslatePrdCodes, TranslatesAtMost300OfOneCode) {
    // 301 copies: the first 300 are translated and the last stays as written.
    EXPECT_EQ(TranslatePrdCodes({repeated("{Tab}", 301)}), repeated("{@KEY Tab}", 300) + "{Tab}");
    // The limit is per code, so after 300 Ctrl codes the Alt codes still translate.
    EXPECT_EQ(TranslatePrdCodes({repeated("{Ctrl x}", 301) + repeated("{Alt y}", 2)}),
              repeated("{@KEY Ctrl+x}", 300) + "{Ctrl x}" + repeated("{@KEY Alt+y}", 2));
    // Dropped codes have the limit too: 300 beeps vanish and the 301st is left.
    EXPECT_EQ(TranslatePrdCodes({repeated("{Beep}", 301)}), "{Beep}");
    // Remarks share one limit of 300 finds: "{:" and its "}" are two.
    EXPECT_EQ(TranslatePrdCodes({repeated("{:a}", 151)}), repeated("{@REM a}", 150) + "{:a}");
}

TEST(TranslatePrdCodes, SplitsALongRemarkAtItsLineBreaks) {
    std::string letters;
    // i / 60 changes the letter every 60 characters, so the 500 letters run from a to i and a lost
    // or misplaced piece would show.
    for (int i = 0; i < 500; ++i) letters += static_cast<char>('a' + i / 60);
    const std::string remark = "{:" + letters + "}";
    Lines lines;
    // Cutting the 502-character remark into 60-character lines gives nine lines, joined by blanks,
    // at which the translation can split it.
    for (size_t at = 0; at < remark.size(); at += 60) lines.push_back(remark.substr(at, 60));

    const std::string text = TranslatePrdCodes(lines);
    ASSERT_EQ(text.substr(0, 6), "{@REM ");
    ASSERT_EQ(text.back(), '}');
    // Every piece but the last ends in two blanks and "}", and the next one's text starts on a
    // new line.
    const std::string joint = "  }{@REM \r\n";
    std::vector<std::string> pieces;
    // Skip the six characters of the opening "{@REM ".
    size_t from = 6;
    for (size_t at; (at = text.find(joint, from)) != std::string::npos; from = at + joint.size()) {
        pieces.push_back(text.substr(from, at - from));
    }
    // The last piece runs to the end, less the closing "}".
    pieces.push_back(text.substr(from, text.size() - 1 - from));
    ASSERT_GE(pieces.size(), 2u);
    std::string kept;
    for (const std::string& piece : pieces) {
        EXPECT_LT(piece.size(), 240u);
        EXPECT_EQ(piece.find("{@REM"), std::string::npos);
        // Blanks are dropped before comparing because joining the lines adds them.
        std::copy_if(piece.begin(), piece.end(), std::back_inserter(kept), [](char c) { return c != ' '; });
    }
    EXPECT_EQ(kept, letters);
    EXPECT_EQ(text.find("{:"), std::string::npos);

    // One long line: nothing to cut at but the break after "{@REM "; the empty pieces stay.
    const std::string oneLine = TranslatePrdCodes({"{:" + std::string(300, 'z') + "}"});
    EXPECT_EQ(oneLine, "{@REM " + repeated("  }{@REM ", 8) + "\r\n" + std::string(300, 'z') + "}");
}

TEST(TranslatePrdCodes, PromptOfAnInputField) {
    const struct {
        std::string before, want;
    } cases[] = {
        {"", ""},
        {"Name: ", "Name:"},
        {"Hello {Date} ", "Hello"},                        // a tag right before is skipped
        {"Call {@INPUT ... Name:} now ", "now"},           // a tag after a word ends the prompt
        {"a{b ", "ab"},                                    // "{" is never taken
        {"the quick brown fox jumps over the lazy dog: ", "brown fox jumps over the lazy dog:"},
        {"Name:" + std::string(194, '\n'), "Name:"},       // 199 characters: all of them
        {"Name:" + std::string(195, '\n'), ""},            // 200: no blank in front, the cut word goes
        {"a\r\n\r\n^b\tc", "a b c"},                       // controls and "^" make single blanks
    };
    // A long run of words keeps only its end: "the quick" is dropped from the nine-word sentence.
    for (const auto& c : cases) EXPECT_EQ(AcceptPrompt(c.before), c.want) << c.before;
    // RightStr takes the last n characters, or the whole string when it is shorter.
    EXPECT_EQ(RightStr("abcdef", 3), "def");
    EXPECT_EQ(RightStr("ab", 3), "ab");
}

TEST(ImportPrdWordList, SplitsColumnsAndReadsEntries) {
    const struct {
        std::string line;
        PrdLine want;
    } splits[] = {
        {"abc        XDear Sir^", {"abc", "Dear Sir^"}},
        {"  {Alt X}  X  text ", {"{Alt X}", "  text "}},
        {"ab", {"ab", ""}},
        {"abcdefghijkl", {"abcdefghijk", ""}},
        {"           Xcontinued", {"", "continued"}},
        {"", {"", ""}},
    };
    for (const auto& s : splits) {
        const PrdLine got = SplitPrdLine(s.line);
        EXPECT_EQ(got.shortForm, s.want.shortForm) << s.line;
        EXPECT_EQ(got.textPart, s.want.textPart) << s.line;
    }

    // Lines before the first short form are ignored. A line with an empty short form continues the
    // current entry, but one with no text either is not added, while "ty"'s own empty text stays
    // as its first line.
    const std::string list = "\r\n" + prdLine("", "before any short form") + prdLine("dsir", "Dear Sir^") +
                             prdLine("", "Thank you") + prdLine("", "") + prdLine("ty", "") + prdLine("", "thanks");
    const std::vector<PrdEntry> entries = readPrd(list);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].shortForm, "dsir");
    EXPECT_EQ(entries[0].textLines, (Lines{"Dear Sir^", "Thank you"}));
    EXPECT_EQ(entries[1].shortForm, "ty");
    EXPECT_EQ(entries[1].textLines, (Lines{"", "thanks"}));

    // A lone LF does not end a line, so a list with LF line ends is one line.
    const std::vector<PrdEntry> lfOnly = readPrd("a          |one\nb          |two\n");
    ASSERT_EQ(lfOnly.size(), 1u);
    // The whole remainder, LFs included, is the first entry's only text line.
    EXPECT_EQ(lfOnly[0].textLines, Lines{"one\nb          |two\n"});
    // An empty short form before any entry gives no entry at all.
    EXPECT_TRUE(readPrd("\r\n           |no short form\r\n").empty());
}

TEST(ImportPrdWordList, ShortFormsThatNameKeys) {
    const KeyboardLayout& us = usKeyboardLayout();
    const struct {
        std::string shortForm;
        TShortCut want;
    } cases[] = {
        {"{Alt X}", 0x8058},   {"{f5}", 0x0074},     {"{F12}", 0x007B},  {"{ctrl  a }", 0x4041},
        {"{Ctrl F2}", 0x4071}, {"{shift ?}", 0x20BF}, {"{Alt }", 0},     {"{F13}", 0},
        {"{Date}", 0},         {"abc", 0},            {"{Alt X", 0},     {"Alt X}", 0},
        {"{}", 0},             {"}", 0},
    };
    // Only a braced key name gets a shortcut; a modifier with no key, F13, a code naming no key,
    // plain text and unbalanced braces give 0.
    for (const auto& c : cases) EXPECT_EQ(PrdShortFormShortCut(c.shortForm, us), c.want) << c.shortForm;
}

TEST(ImportPrdWordList, KeyTextsWithTheUsLayout) {
    const KeyboardLayout& us = usKeyboardLayout();
    const struct {
        std::string keyText;
        TShortCut want;
    } cases[] = {
        {"alt+X", 0x8058},     {"F24", 0x0087},       {"Shift+Ins", 0x202D}, {"^C", 0x4043},
        {"?", 0x20BF},         // a character that needs Shift gets it
        {"^?", 0x60BF},        // "^" counts as Ctrl for a single character too
        {"ctrl+alt+!", 0xE031}, {" q ", 0x0051},      {".", 0x00BE},
        {"Num Del", 0x006E},   // the keypad's point, as the parse found it
        {"\xE9", 0},           // no key types it: the parse's result
        {"ctrl+\xE9", 0},      {"xyz", 0},            {"shift+", 0},
    };
    // Modifier names ignore case and "+" joins them, so "alt+X" gives the same value as the short
    // form "{Alt X}".
    for (const auto& c : cases) EXPECT_EQ(KeyTextToShortCut(c.keyText, us), c.want) << c.keyText;
}

TEST(ImportPrdWordList, MergesTranslatedEntriesWithTheirShortcuts) {
    const std::string list = prdLine("{Alt X}", "Dear Sir^") + prdLine("", "{Ctrl C}{Return}") +
                             prdLine("nm", "Name: {Accept}") + prdLine("{f5}", "five");
    // The continuation line is translated into the text of {Alt X}, keywords are lowercased,
    // key-naming short forms carry their shortcut and "nm" has none.
    const ReaderRunResult r = runReader(6, list);
    EXPECT_EQ(r.entries, (std::vector<Entry>{{"{alt x}", "", "Dear Sir\r\n{@KEY Ctrl+C}{@KEY Enter}", 0x8058},
                                             {"{f5}", "", "five", 0x0074},
                                             {"nm", "", "Name: {@INPUT ... Name:}"}}));
    // One progress text per short form read.
    EXPECT_EQ(r.progress, (std::vector<std::string>{"Processing Short Form #1", "Processing Short Form #2",
                                                    "Processing Short Form #3"}));
}
