/*
 * Tests ConvertMacroTags, which rewrites {@...} tags in a byte text: Typing mode turns them into
 * characters and key or pause codes, and Review mode resolves only some of them. Either way the
 * result ends in a zero byte, and flags record which kinds of tag were met. The fixture passes a
 * fake clock, a locale (US English unless a test gives one) and the US keyboard layout through
 * MacroTagContext. Other tests cover the stream-based MacroTagConverter, the standalone
 * RemoveDeleteLines, and date and time tags under a fixed clock and UTC. Results are compared
 * through hex().
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/MacroTagConverter.h"
#include "platform/FakeClock.h"
#include "tests/engine/HexText.h"

using namespace tv;
using tv::test::hex;

namespace {

// Every converted result, in both modes, ends with this one zero byte.
const QByteArray kZero(1, '\0');
// Marks a row whose Review result is the input as written, cut at its first zero byte.
const QByteArray kAsWritten = "<as written>";

// The text with the zero byte that ends it.
QByteArray z(const char* text) { return QByteArray(text) + '\0'; }

// Used for expected outputs built from a fixed unit, such as 100 copies of kTab.
QByteArray repeated(const QByteArray& bytes, int times) { return bytes.repeated(times); }

class MacroTags : public ::testing::Test {
protected:
    // Every conversion gets the same fake clock and the US keyboard layout; only the locale
    // varies.
    MacroTagConversion convert(const QByteArray& text, MacroTagMode mode, const QLocale& locale) {
        return ConvertMacroTags(text, mode, MacroTagContext{clock, locale, &usKeyboardLayout()});
    }
    // US English, whose decimal separator is the point.
    MacroTagConversion convert(const QByteArray& text, MacroTagMode mode = MacroTagMode::Typing) {
        return convert(text, mode, QLocale(QLocale::English, QLocale::UnitedStates));
    }

    FakeClock clock;
};

// The bytes {@KEY Tab} yields, as the rows show; kEnter is the same for Enter.
const QByteArray kTab = "\x01\x01\x0A";
const QByteArray kEnter = "\x01\x01\x0E";

} // namespace

// Each row is converted once in each mode. Among these rows, Review changes the text only for CR,
// comment and delete-line tags, including those nested in unknown tags; key, pause, brace and
// no-space tags come back as written.
TEST_F(MacroTags, ConvertEveryTagInBothModes) {
    struct Row {
        const char* name;
        QByteArray text;
        QByteArray typing;   // without the zero byte that ends every result
        QByteArray review;   // kAsWritten: the text comes back unchanged
    };
    // Counts are clamped to 1..100, and a count that cannot be read gives one. Unreadable,
    // negative, infinite or NaN pauses give the same bytes as {@PAUSE} alone. Key names reach 255
    // bytes: 42 × "Shift+" is 252, plus "Tab" is 255 and converts; the "^" in front makes it 256,
    // and the tag stays text. The keyword must be followed by a blank, a TAB or the closing brace.
    const Row rows[] = {
        {"plain text", "Hello, world", "Hello, world", kAsWritten},
        {"key and pause", "Hi{@KEY Enter}{@PAUSE 1.5}",
         "Hi" "\x01\x01\x0E" "\x01\x02\x02" "\x01\x08\xC9" "\x01\x08\xC9" "\x01\x08\x65", kAsWritten},
        {"quarter second", "{@PAUSE 0.25}", "\x01\x02\x01" "\x01\x08\xC9" "\x01\x08\x33", kAsWritten},
        {"pause alone is one second", "{@PAUSE}", "\x01\x02\x02", kAsWritten},
        {"one second", "{@PAUSE 1}", "\x01\x02\x02", kAsWritten},
        {"zero seconds", "{@PAUSE 0}", "\x01\x02\x01", kAsWritten},
        {"blanks around the number", "{@PAUSE   2  }", "\x01\x02\x03", kAsWritten},
        {"half a millisecond to even, down", "{@PAUSE 0.0625}", "\x01\x02\x01" "\x01\x08\x3F", kAsWritten},
        {"half a millisecond to even, up", "{@PAUSE 0.1875}", "\x01\x02\x01" "\x01\x08\xBD", kAsWritten},
        {"no number", "{@PAUSE soon}", "\x01\x02\x02", kAsWritten},
        {"negative", "{@PAUSE -3}", "\x01\x02\x02", kAsWritten},
        {"infinite", "{@PAUSE inf}", "\x01\x02\x02", kAsWritten},
        {"not a number", "{@PAUSE nan}", "\x01\x02\x02", kAsWritten},
        {"group separator refused", "{@PAUSE 1,500}", "\x01\x02\x02", kAsWritten},
        {"254 seconds fit one code", "{@PAUSE 254}", "\x01\x02\xFF", kAsWritten},
        {"255 seconds take two", "{@PAUSE 255}", "\x01\x02\xFF" "\x01\x02\x02", kAsWritten},
        {"long pause with a fraction", "{@PAUSE 600.5}",
         "\x01\x02\xFF" "\x01\x02\xFF" "\x01\x02\x5D" "\x01\x08\xC9" "\x01\x08\xC9" "\x01\x08\x65", kAsWritten},
        {"key three times", "{@KEY Tab 3}", repeated(kTab, 3), kAsWritten},
        {"count 0 gives one", "{@KEY Tab 0}", kTab, kAsWritten},
        {"count -5 gives one", "{@KEY Tab -5}", kTab, kAsWritten},
        {"count 500 gives 100", "{@KEY Tab 500}", repeated(kTab, 100), kAsWritten},
        {"count with a plus sign", "{@KEY Tab +2}", repeated(kTab, 2), kAsWritten},
        {"count not a number", "{@KEY Tab x}", kTab, kAsWritten},
        {"count beyond 32 bits", "{@KEY Tab 4294967298}", kTab, kAsWritten},
        {"blanks around name and count", "{@KEY   Enter   2 }", repeated(kEnter, 2), kAsWritten},
        {"TAB after the keyword", "{@KEY\tTab}", kTab, kAsWritten},
        {"key with modifiers, any case", "{@key shift+ins}", "\x01\x21\x2E", kAsWritten},
        {"a single character needing Shift", "{@KEY ?}", "\x01\x21\xC0", kAsWritten},
        {"key alone gives nothing", "a{@KEY}b", "ab", kAsWritten},
        {"key down alone gives nothing", "a{@KEYDOWN}b", "ab", kAsWritten},
        {"key up alone gives nothing", "a{@KEYUP}b", "ab", kAsWritten},
        {"unknown key name", "{@KEY Nothing}", "{@KEY Nothing}", kAsWritten},
        {"a character no key types", "{@KEY \xE9}", "{@KEY \xE9}", kAsWritten},
        {"modifier held around a key", "{@KEYDOWN Shift}a{@KEYUP Shift}",
         "\x01\x04\x11" "a" "\x01\x06\x11", kAsWritten},
        {"key down with modifiers", "{@KEYDOWN Ctrl+C}", "\x01\x44\x44", kAsWritten},
        {"key down is not key", "{@KEYDOWN x}", "\x01\x04\x59", kAsWritten},
        {"key down of no key", "{@KEYDOWN Nothing}", "{@KEYDOWN Nothing}", kAsWritten},
        {"keyword must end at a separator", "{@KEYS Tab}", "{@KEYS Tab}", kAsWritten},
        {"a key name of 255 bytes", "{@KEY " + repeated("Shift+", 42) + "Tab 2}", repeated("\x01\x21\x0A", 2),
         kAsWritten},
        {"a key name of 256 bytes is none", "{@KEY ^" + repeated("Shift+", 42) + "Tab}",
         "{@KEY ^" + repeated("Shift+", 42) + "Tab}", kAsWritten},
        {"key down of a name of 256 bytes", "{@KEYDOWN ^" + repeated("Shift+", 42) + "Tab}",
         "{@KEYDOWN ^" + repeated("Shift+", 42) + "Tab}", kAsWritten},
        {"CR", "a{@CR}b", "a\r\nb", "a\r\nb"},
        {"CR in lower case", "{@cr}", "\r\n", "\r\n"},
        {"braces", "{@LEFTBRACE}x{@RIGHTBRACE}", "{x}", kAsWritten},
        {"no space", "ab{@NOSPACE}", "ab", kAsWritten},
        {"comment", "a{@rem note}b", "ab", "ab"},
        {"comment with nested braces", "{@REM a{b}c}d", "d", "d"},
        {"nested tag inside a tag", "{@REM {@KEY Enter}}x", "x", "x"},
        {"unmatched brace", "{@KEY Enter", "{@KEY Enter", kAsWritten},
        {"brace without @", "{KEY Enter}", "{KEY Enter}", kAsWritten},
        {"unknown tag keeps its case, inner tags convert", "{@Foo {@CR}}", "{@Foo \r\n}", "{@Foo \r\n}"},
        {"unknown tag around a key tag", "{@x {@KEY Enter}}", "{@x \x01\x01\x0E}", kAsWritten},
        {"empty tag", "{@}", "{@}", kAsWritten},
        {"lone braces", "{ } {@", "{ } {@", kAsWritten},
        {"a comment is not REMARK", "{@REMARK}", "{@REMARK}", kAsWritten},
        {"delete line alone", "{@DELETELINE}", "", ""},
        {"delete line in the middle", "a\r\n{@DELETELINE}b\r\nc", "a\r\nc", "a\r\nc"},
        {"delete line on the last line", "a{@CR}b{@DELETELINE}", "a\r\n", "a\r\n"},
        {"empty text", "", "", ""},
        {"the text ends at a zero byte", QByteArray("x\0{@CR}", 7), "x", "x"},
    };
    // Each row is checked in Typing and in Review mode, with the terminating zero byte appended to
    // both expectations.
    for (const Row& row : rows) {
        // Unchanged means the text up to its zero byte.
        const QByteArray review = row.review == kAsWritten ? row.text.first(row.text.indexOf('\0') < 0 ? row.text.size() : row.text.indexOf('\0')) : row.review;
        // Typing expectations leave out the zero byte, so it is added here.
        EXPECT_EQ(hex(convert(row.text, MacroTagMode::Typing).text), hex(row.typing + kZero)) << row.name;
        EXPECT_EQ(hex(convert(row.text, MacroTagMode::Review).text), hex(review + kZero))
            << row.name << " (review)";
    }
}

// A huge value and a day plus a fraction give the same bytes, so once the cap applies no fraction
// codes follow the whole-second codes.
TEST_F(MacroTags, PauseIsCappedAtADayOfWholeSecondCodes) {
    // 86,400 s: 340 codes of 254 s and one of the remaining 40 s.
    const QByteArray expected = repeated("\x01\x02\xFF", 340) + "\x01\x02\x29" + kZero;
    EXPECT_EQ(hex(convert("{@PAUSE 1e9}").text), hex(expected));
    EXPECT_EQ(hex(convert("{@PAUSE 86400.75}").text), hex(expected));
}

// Under German the decimal comma and the point both read as 1.5, giving the same four codes as the
// US row "key and pause".
TEST_F(MacroTags, PauseReadsTheLocaleDecimalAndThePoint) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QByteArray oneAndAHalf = QByteArray("\x01\x02\x02" "\x01\x08\xC9" "\x01\x08\xC9" "\x01\x08\x65") + kZero;
    EXPECT_EQ(hex(convert("{@PAUSE 1,5}", MacroTagMode::Typing, german).text), hex(oneAndAHalf));
    EXPECT_EQ(hex(convert("{@PAUSE 1.5}", MacroTagMode::Typing, german).text), hex(oneAndAHalf));
    // Under a point-decimal locale the comma is no decimal separator.
    EXPECT_EQ(hex(convert("{@PAUSE 1,5}").text), hex(QByteArray("\x01\x02\x02") + kZero));
}

// The key flag is set by {@KEY} even though it yields nothing, but not by a key tag left as text.
// In Review mode, of these tags only DELETELINE raises its flag.
TEST_F(MacroTags, FlagsTellWhatTheConversionMet) {
    struct Row { const char* name; QByteArray text; MacroTagMode mode; MacroTagFlags flags; };
    const Row rows[] = {
        {"plain", "abc", MacroTagMode::Typing, {}},
        {"key", "{@KEY Enter}", MacroTagMode::Typing, {.keyTag = true}},
        {"key alone", "{@KEY}", MacroTagMode::Typing, {.keyTag = true}},
        {"key up", "{@KEYUP Shift}", MacroTagMode::Typing, {.keyTag = true}},
        {"a key tag that stays text", "{@KEY Nothing}", MacroTagMode::Typing, {}},
        {"pause", "{@PAUSE 2}", MacroTagMode::Typing, {.pauseTag = true}},
        {"no space", "{@NOSPACE}", MacroTagMode::Typing, {.noSpace = true}},
        {"delete line", "x{@DELETELINE}", MacroTagMode::Typing, {.deleteLine = true}},
        {"all four", "{@DELETELINE}{@KEY Tab}{@PAUSE}{@NOSPACE}", MacroTagMode::Typing,
         {.deleteLine = true, .keyTag = true, .pauseTag = true, .noSpace = true}},
        {"review keeps key, pause and no space", "{@KEY Tab}{@PAUSE}{@NOSPACE}", MacroTagMode::Review, {}},
        {"review deletes lines", "{@DELETELINE}", MacroTagMode::Review, {.deleteLine = true}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(convert(row.text, row.mode).flags, row.flags) << row.name;
    }
}

// The converter rewrites the stream's bytes in place and rewinds it to 0 whatever its position
// before. Flags are recomputed on every call, including calls that change nothing.
TEST_F(MacroTags, StreamFormConvertsInPlaceAndClearsTheFlagsOnEveryCall) {
    // The C locale is given here, unlike the fixture's US English.
    MacroTagConverter converter(MacroTagContext{clock, QLocale::c(), &usKeyboardLayout()});

    // 25 bytes: 24 of text plus an explicit zero byte.
    MemoryStream stream(std::string("Hi{@KEY Enter}{@NOSPACE}\0", 25));
    stream.seek(stream.size());
    converter.ConvertMacroTags(stream, MacroTagMode::Typing);
    // "Hi", the same bytes as kEnter, then the zero byte; NOSPACE adds nothing.
    EXPECT_EQ(hex(QByteArray::fromStdString(stream.data())), "48 69 01 01 0E 00");
    EXPECT_EQ(stream.position(), 0);
    EXPECT_TRUE(converter.HasKeyOrPauseTags(stream));
    EXPECT_TRUE(converter.HasNoSpaceTag());
    // A one-byte stream holds no tags, whatever the flags say.
    EXPECT_FALSE(converter.HasKeyOrPauseTags(MemoryStream(std::string(1, '\0'))));

    // A one-byte text is left as it is, but the flags of the text before do not carry over.
    MemoryStream oneByte(std::string(1, '\0'));
    converter.ConvertMacroTags(oneByte, MacroTagMode::Typing);
    EXPECT_EQ(oneByte.data(), std::string(1, '\0'));
    EXPECT_FALSE(converter.HasNoSpaceTag());
    EXPECT_EQ(converter.flags(), MacroTagFlags{});

    // A stream without its zero byte gets one; the lines of a DELETELINE tag go.
    MemoryStream unterminated(std::string("a\r\n{@DELETELINE}\r\n{@PAUSE}b"));
    // The line holding the marker goes together with its CR LF. The pause on the next line still
    // converts, and a zero byte is appended.
    converter.ConvertMacroTags(unterminated, MacroTagMode::Typing);
    EXPECT_EQ(hex(QByteArray::fromStdString(unterminated.data())), "61 0D 0A 01 02 02 62 00");
    EXPECT_TRUE(converter.HasKeyOrPauseTags(unterminated));
    EXPECT_FALSE(converter.HasNoSpaceTag());
}

// Lines end only at CR LF, so a lone CR or LF keeps text on the marker's line, and that text goes
// with it. The marker must be in upper case. The CR LF after a marked line goes too. A source
// without a zero byte comes back unchanged at 13 bytes, yet the longer CR LF row still gets one.
TEST(RemoveDeleteLines, DropsEveryLineThatHoldsTheMarker) {
    struct Row { const char* name; QByteArray source; QByteArray target; };
    const Row rows[] = {
        {"marker alone", z("{@DELETELINE}"), kZero},
        {"13 bytes are untouched", "{@DELETELINE}", "{@DELETELINE}"},
        {"middle line", z("one\r\n{@DELETELINE}two\r\nthree"), z("one\r\nthree")},
        {"last line", z("one\r\ntwo{@DELETELINE}"), z("one\r\n")},
        {"first line", z("{@DELETELINE}\r\nlast"), z("last")},
        {"a lone CR or LF ends no line", z("a\rb\nc{@DELETELINE}\r\nd"), z("d")},
        {"a last line ended by CR LF", "keep\r\ngo{@DELETELINE}\r\n", z("keep\r\n")},
        {"the marker in other case stays", z("{@deleteline} is text"),
         z("{@deleteline} is text")},
        {"no marker", z("one\r\ntwo\r\nthree"), z("one\r\ntwo\r\nthree")},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(hex(RemoveDeleteLines(row.source)), hex(row.target)) << row.name;
    }

    // The stream form empties the target first.
    MemoryStream source(std::string("x\r\n{@DELETELINE}\0", 17));
    MemoryStream target(std::string("old contents that are longer"));
    // Leftover bytes from the longer old contents would break the exact 4-byte comparison.
    RemoveDeleteLines(source, target);
    EXPECT_EQ(target.data(), std::string("x\r\n\0", 4));
}

namespace {

// Dates and times of a fixed moment, read in UTC whatever zone the machine is in.
class MacroTagDates : public MacroTags {
protected:
    // Saves TZ if it is set, forces UTC and calls tzset so the C time functions reread the zone,
    // then sets the fake clock to a fixed afternoon moment.
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
        setenv("TZ", "UTC", 1);
        tzset();
        clock.setNow(std::chrono::sys_days{std::chrono::year{2024} / 2 / 6} + std::chrono::hours{15} +
                     std::chrono::minutes{4} + std::chrono::seconds{5});
    }
    // Puts the machine's zone back, or removes TZ if it was unset, and calls tzset again so later
    // tests see it.
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Stays empty when TZ was not set, so TearDown unsets it rather than writing a value.
    std::optional<std::string> savedZone_;
};

} // namespace

// Date and time tags give the same text in both modes, in each locale's own long and short
// formats; the long time includes the zone name.
TEST_F(MacroTagDates, DatesAndTimesInTheLocaleFormats) {
    const QByteArray text = "{@LONGDATE}|{@SHORTDATE}|{@LONGTIME}|{@SHORTTIME}";
    struct Row { QLocale locale; QByteArray typed; };
    const Row rows[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Tuesday, February 6, 2024|2/6/24|3:04:05 PM UTC|3:04 PM"},
        {QLocale(QLocale::French, QLocale::France), "mardi 6 f\xE9vrier 2024|06/02/2024|15:04:05 UTC|15:04"},
        // Characters without a cp1252 byte become '?'.
        {QLocale(QLocale::Russian, QLocale::Russia), "???????, 6 ??????? 2024 ?.|06.02.2024|15:04:05 UTC|15:04"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(convert(text, MacroTagMode::Typing, row.locale).text, row.typed + kZero) << row.locale.name().toStdString();
        EXPECT_EQ(convert(text, MacroTagMode::Review, row.locale).text, row.typed + kZero) << row.locale.name().toStdString();
    }
}
