/*
 * Tests FlashForwardReader, which takes entries from the part of a text export after a "Word
 * List:" line, through a table run with readEntries, then a whole interactive type 9 run driven by
 * queued UI answers. Each table case names the rule it shows; expected texts have their line
 * breaks as CR LF whichever ending the input used.
 */
#include <gtest/gtest.h>

#include "converter/FlashForwardReader.h"
#include "tests/converter/ListReaderFixtures.h"
#include "tests/support/RecordingDialogPresenter.h"

using namespace tv;
using namespace tv::test;

namespace {

SourceEntries readFlash(const std::string& bytes) {
    return readEntries(FlashForwardReader(TextSource(bytes)), &FlashForwardReader::ReadFlashEntry);
}

} // namespace

TEST(ImportFlashForward, ReaderTable) {
    struct Case {
        const char* what;
        std::string bytes;
        SourceEntries want;
    };
    // In the column case " = x0" is at column 1 and ignored, so "ab = x1" fixes the column; "abcd
    // = x2" has its " = " elsewhere and joins the text of "ab", while "cd = x3" matches and starts
    // an entry. The character after " = " is skipped, hence the "x" in every input.
    const Case cases[] = {
        {"a list ending with a blank line and Endings List:",
         "Export\r\nsome = thing before\r\nWord List:\r\nabc = xHello\r\n      world\r\nxyz = xBye\r\n\r\n"
         "Endings List:\r\ning = xnever read\r\n",
         {{"abc", "Hello\r\n      world"}, {"xyz", "Bye"}}},
        {"or with Ending Exceptions List:", "Word List:\nk = xv\n\nEnding Exceptions List:\nz = xq\n", {{"k", "v"}}},
        {"without them the last line and its bytes stay", "Word List:\nabc = xHello\nworld", {{"abc", "Hello\r\nworld"}}},
        {"a last entry of one line", "Word List:\na = xone\nb = xtwo\n", {{"a", "one"}, {"b", "two"}}},
        {"an entry at the end loses one trailing CR LF", "Word List:\na = xHello\n\n\n", {{"a", "Hello\r\n"}}},
        {"0xFF before LF joins the next line", "Word List:\nabc = xHel\xFF\nlo\n", {{"abc", "Hello"}}},
        {"a run of 0xFF goes with the next byte", "Word List:\nabc = x\xFF\xFFZHi\n", {{"abc", "Hi"}}},
        {"0x1A in the middle ends the file", "Word List:\na = x1\nb = x2\x1A\nc = x3\n", {{"a", "1"}, {"b", "2"}}},
        {"a CR in the middle of a line is dropped", "Word List:\r\na\r = x1\r\n", {{"a", "1"}}},
        {"the first line with \" = \" after column 1 fixes the column",
         "Word List:\n = x0\nab = x1\nabcd = x2\ncd = x3\n", {{"ab", "1\r\nabcd = x2"}, {"cd", "3"}}},
        {"a line at the column with an empty keyword ends the entry and is dropped",
         "Word List:\nab = x1\n   = x2\nmore\ncd = x3\n", {{"ab", "1"}, {"cd", "3"}}},
        {"an empty keyword may fix the column", "Word List:\n   = x0\nab = x1\n", {{"ab", "1"}}},
        {"text shorter than the skipped character", "Word List:\nab = \ncd = x\n", {{"ab", ""}, {"cd", ""}}},
        {"no Word List:", "a = x1\nb = x2\n", {}},
        {"Word List: is case-sensitive", "word list:\na = x1\n", {}},
        {"no line with \" = \"", "Word List:\na=1\n", {}},
        {"Endings List: before the word list", "Endings List:\nWord List:\na = x1\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readFlash(c.bytes), c.want) << c.what;
}

TEST(ImportFlashForward, AnInteractiveRunThatPicksType9) {
    TempDir dir;
    writeFile(dir.file("flash.txt"), "Word List:\r\nHi   = xHello there\r\nBye  = xSee you\r\n   soon\r\n\r\nEndings List:\r\n");
    RecordingDialogPresenter boxes;
    // The single message box is answered OK so the run can finish.
    boxes.answer(mrOk);
    ScriptedConverterUi ui;
    TestRun run(ui);
    // One queued answer each for the source, the type and the destination.
    ui.opens.push_back(dir.file("flash.txt"));
    ui.types.push_back({9, true});
    ui.saves.push_back(dir.file("flash.tpf"));
    run.StartBtnClick();
    ASSERT_EQ(boxes.requests().size(), 1u);
    // The box text lacks the final newline that an unattended run prints.
    EXPECT_EQ(boxes.requests()[0].text, "2 entries were appended\n0 entries were updated\n0 entries were not transferred");
    std::vector<std::pair<std::string, std::string>> written;
    for (const Entry& e : loadDictionary(dir.file("flash.tpf")).entries) written.emplace_back(e.keyword, e.text);
    // Keywords are lowercased and stored sorted, and the indented line stays part of Bye's text.
    EXPECT_EQ(written, (std::vector<std::pair<std::string, std::string>>{{"bye", "See you\r\n   soon"}, {"hi", "Hello there"}}));
    std::vector<std::string> progress;
    for (const std::string& s : ui.status) {
        if (s.starts_with("2 ")) progress.push_back(s.substr(2));
    }
    // One progress text per short form read.
    EXPECT_EQ(progress, (std::vector<std::string>{"Processing Short Form #1", "Processing Short Form #2"}));
    // A depth of 0 means every hourglass shown was taken down again.
    EXPECT_EQ(ui.hourglassDepth, 0);
}
