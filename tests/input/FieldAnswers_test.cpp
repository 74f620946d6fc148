/*
 * Checks the answer helpers behind the input fields. It covers how a stored pick-list or date
 * answer becomes the box's opening state and how day numbers are counted. It also covers how
 * locale date texts follow the default locale, how file field names resolve, how file texts are
 * read, and how tag texts written by the dialogs parse back. Most tests are tables of cases run in
 * a loop, and each failure is tagged with its case name.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <cstring>
#include <limits>

#include "input/DateFormats.h"
#include "input/FieldAnswers.h"
#include "input/InputSession.h"
#include "input/TagTexts.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::TempDir;
using tv::test::writeFile;

namespace {

// Builds a pick list from one mark per item: 'h' makes a header and any other character a plain
// item. Shown and output texts are the same for all items, so only positions and header flags
// matter.
std::vector<PickItem> items(const std::string& marks) {   // 'h' header, 'i' item
    std::vector<PickItem> list;
    for (char m : marks) list.push_back({"s", "o", m == 'h'});
    return list;
}

// Encodes a pick-list answer the way these tests expect it: a one-letter prefix, a zero byte, then
// each number as two bytes, low byte first. For example, {2, 0} gives 'x', 0, 2, 0, 0, 0.
std::string numbers(std::initializer_list<int> values) {
    std::string bytes = std::string("x") + '\0';
    for (int v : values) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    }
    return bytes;
}

// Encodes a stored date answer: a text, a zero byte, a style letter, then the eight raw bytes of
// the double in the machine's byte order.
std::string storedDate(char style, double value) {
    std::string bytes = std::string("text") + '\0' + style;
    char raw[8];
    std::memcpy(raw, &value, 8);
    return bytes + std::string(raw, 8);
}

} // namespace

TEST(FieldAnswers, PickListSelectionAtFirst) {
    struct Case {
        const char* name;
        std::string answer;
        std::string marks;
        bool single;
        std::vector<int> selection;
    };
    // Each case gives the stored answer, the list's marks, whether @SINGLE is set and the
    // selection the box should open with. With 'hii' and {7, 0, 1}, 7 is past the end and 0 is a
    // header, which leaves {1}. A single choice keeps only the first number it reads, and an empty
    // single list moves to the first item that is not a header.
    const std::vector<Case> cases = {
        {"multi opens empty", "", "iii", false, {}},
        {"single takes the first item", "", "hii", true, {1}},
        {"multi restores in order", numbers({2, 0}), "iii", false, {2, 0}},
        {"out of range and headers dropped", numbers({7, 0, 1}), "hii", false, {1}},
        {"single keeps its first number", numbers({2, 1}), "iii", true, {2}},
        {"single on the first item stays", numbers({0}), "iii", true, {0}},
        {"single on a header at the top moves", numbers({0}), "hi", true, {1}},
        {"a cut number is not read", numbers({1}).substr(0, 3), "iii", false, {}},
        {"only headers", "", "hh", true, {}},
        {"no items", numbers({0}), "", true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstPickSelection(c.answer, items(c.marks), c.single), c.selection) << c.name;

    const std::vector<PickItem> list = items("hiii");
    // The writer keeps the prefix it is given, drops the header at 0 and the repeated 3, and
    // writes in list order, so {3, 0, 1, 3} over 'hiii' comes out as 1 then 3. Reading, by
    // contrast, keeps the stored order.
    EXPECT_EQ(PickListAnswer("out", list, {3, 0, 1, 3}), numbers({1, 3}).replace(0, 1, "out"));
}

TEST(FieldAnswers, DateAtFirst) {
    const QDate today(2024, 3, 5);
    // Day numbers count from 30 December 1899 as day 0, so 5 March 2024 is day 45356.
    const int64_t todayNumber = DayNumberOf(today);
    EXPECT_EQ(DayNumberOf(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DayNumberOf(QDate(2024, 3, 5)), 45356);
    struct Case {
        const char* name;
        std::string answer;
        bool longOption;
        int64_t day;
        bool longStyle;
    };
    // A readable stored date sets both the day and the style, overriding @LONG. A missing or
    // unusable one falls back to today in the option's style. Days before day -693593 (1 January
    // of year 1) or after year 9999 count as unusable, as do fractional and non-finite values.
    // Nine bytes, holding only the style letter and the double, are not read.
    const std::vector<Case> cases = {
        {"none: today in the tag's style", "", true, todayNumber, true},
        {"stored style beats @LONG", storedDate('S', 45000), true, 45000, false},
        {"L is long", storedDate('L', 2), false, 2, true},
        {"NaN", storedDate('L', std::numeric_limits<double>::quiet_NaN()), false, todayNumber, true},
        {"infinite", storedDate('S', INFINITY), true, todayNumber, false},
        {"past 9999", storedDate('L', 3e6), false, todayNumber, true},
        {"before year 1", storedDate('L', -693594), false, todayNumber, true},
        {"first day of year 1", storedDate('L', -693593), false, -693593, true},
        {"not a whole day", storedDate('S', 45000.5), true, todayNumber, false},
        {"nine bytes are too few", storedDate('L', 45000).substr(5), false, todayNumber, false},
    };
    for (const Case& c : cases) {
        const FirstDate first = FirstDateOf(c.answer, today, c.longOption);
        EXPECT_EQ(first.day, c.day) << c.name;
        EXPECT_EQ(first.longStyle, c.longStyle) << c.name;
    }
    // A date written by DateAnswer reads back as the same day.
    EXPECT_EQ(FirstDateOf(DateAnswer("t", true, 45001), today, false).day, 45001);
}

TEST(FieldAnswers, LocaleDatesFollowTheDefaultLocale) {
    // The previous default locale is captured so the change made here does not outlast the test.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // formats is built once under the US locale, yet the French line below comes out in French. So
    // the texts follow the default locale at each call, not at construction.
    LocaleDateFormats formats;
    EXPECT_EQ(formats.longText(QDate(2024, 3, 5)), "Tuesday, March 5, 2024");
    EXPECT_EQ(formats.shortText(QDate(2024, 3, 5)), "3/5/24");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(formats.longText(QDate(2024, 2, 5)), "lundi 5 f\xE9vrier 2024");   // cp1252
    QLocale::setDefault(previous);
}

TEST(FieldAnswers, FileFieldNamesAndTexts) {
    // Surrounding spaces and a matched pair of quotes are stripped, and a bare name is placed in
    // the dictionary file's folder. An unmatched quote stays part of the name, and a path that
    // already has a folder, relative or absolute, comes back unchanged.
    EXPECT_EQ(InputFilePath(" \"a b.txt\" ", "/dict/main.tpf"), "/dict/a b.txt");
    EXPECT_EQ(InputFilePath("\"x.txt", "/dict/main.tpf"), "/dict/\"x.txt");
    EXPECT_EQ(InputFilePath("sub/x.txt", "/dict/main.tpf"), "sub/x.txt");
    EXPECT_EQ(InputFilePath("/abs/x.txt", "/dict/main.tpf"), "/abs/x.txt");
    EXPECT_EQ(InputFilePath("n\xE9.txt", "/d/m.tpf"), "/d/n\xC3\xA9.txt");   // through the codec

    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> text;
    };
    // Each break (lone CR, lone LF, CRLF, and LF followed by CR) becomes CRLF, so the last gives
    // two breaks. Reading stops at the first zero byte. The limit applies to the converted text:
    // half the limit plus one LF bytes double past it and yield nothing, while a long tail behind
    // a zero is never counted.
    const std::vector<Case> cases = {
        {"breaks", "a\rb\nc\r\nd\n\re", "a\r\nb\r\nc\r\nd\r\n\r\ne"},
        {"final break kept", "a\n", "a\r\n"},
        {"none added", "a", "a"},
        {"up to the first zero", std::string("a\0b", 3), "a"},
        {"empty", "", ""},
        {"at the limit", std::string(kSessionTextLimit, 'x'), std::string(kSessionTextLimit, 'x')},
        {"past the limit", std::string(kSessionTextLimit + 1, 'x'), std::nullopt},
        {"breaks grow past the limit", std::string(kSessionTextLimit / 2 + 1, '\n'), std::nullopt},
        {"long tail behind a zero", std::string("ok\0", 3) + std::string(kSessionTextLimit, 'x'), "ok"},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("f.txt"), c.bytes);
        EXPECT_EQ(ReadInputFileText(dir.file("f.txt")), c.text) << c.name;
    }
    // A missing file and a folder both give no text at all, rather than an empty text.
    EXPECT_EQ(ReadInputFileText(dir.file("missing.txt")), std::nullopt);
    EXPECT_EQ(ReadInputFileText(dir.path()), std::nullopt);
}

TEST(FieldAnswers, WrittenTagsReadBack) {
    // The dialogs' writers and the reader agree.
    const std::string pick = InputTagText({"colour", "Colour", {"red", "*warm", "blue{@REM sky}"}, false, true, true, ";"});
    auto span = FindFirstInputTag(pick);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->length, pick.size());
    EXPECT_EQ(span->kind, InputTagKind::PickList);
    const InputTagHead head = ParseInputTagHead(pick, 7, false);
    EXPECT_EQ(head.token, "{colour}");
    std::string prompt = head.prompt;
    // The prompt carries its options until TakeInputTagOptions strips them out of it and returns
    // them.
    const InputTagOptions options = TakeInputTagOptions(prompt, InputTagKind::PickList);
    EXPECT_EQ(prompt, "Colour");
    EXPECT_TRUE(options.single && options.group && options.autonumber);
    EXPECT_EQ(options.separatorText(), ";");
    // The '*' of 'warm' makes it a header and is dropped from its shown text. Blue's shown text
    // comes from its @REM comment and is numbered 2 because the header takes no number, while its
    // output stays 'blue'.
    const std::vector<PickItem> read = ReadPickItems(pick, options);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].shown, "warm");
    EXPECT_TRUE(read[1].header);
    EXPECT_EQ(read[2].shown, "2. sky");
    EXPECT_EQ(read[2].output, "blue");

    const std::string date = InputDateTagText({"d", "Due", true});
    EXPECT_EQ(FindFirstInputTag(date)->kind, InputTagKind::Date);
    std::string datePrompt = ParseInputTagHead(date, 11, true).prompt;
    EXPECT_TRUE(TakeInputTagOptions(datePrompt, InputTagKind::Date).longDate);
    EXPECT_EQ(datePrompt, "Due");
    // The Tcl body comes back as written, and the message body is trimmed of its surrounding
    // spaces.
    EXPECT_EQ(InputTagBody(InputTclTagText("return 1", true)), "return 1");
    EXPECT_EQ(InputTagBody(InputMsgTagText("  hello ")), "hello");
}
