#include <gtest/gtest.h>

#include <vector>

#include "store/core/Exceptions.h"
#include "store/core/Format.h"

using tv::Format;
using tv::FormatArg;

namespace {

std::u16string fmt(std::u16string_view format, std::vector<FormatArg> args) { return Format(format, args); }

} // namespace

TEST(Format, PlaceholdersWidthsAndPrecisions) {
    struct Case {
        std::u16string format;
        std::vector<FormatArg> args;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"%d%%", {100}, u"100%"},
        {u"typed %d characters (%d%% of the total).", {120, 40}, u"typed 120 characters (40% of the total)."},
        {u"Cannot open file %s", {u"a b.tpf"}, u"Cannot open file a b.tpf"},
        {u"0x%2.2x", {13}, u"0x0d"},
        {u"0x%2.2x", {0xAB}, u"0xab"},
        {u"0x%2.2x", {0x1AB}, u"0x1ab"},   // precision is a least, never a cut, for numbers
        {u"%x", {-1}, u"ffffffff"},
        {u"[%5d]", {42}, u"[   42]"},
        {u"[%-5d]", {42}, u"[42   ]"},
        {u"[%.3d]", {-7}, u"[-007]"},
        {u"[%1d]", {-12345}, u"[-12345]"},
        {u"[%6s]", {u"abc"}, u"[   abc]"},
        {u"[%-6s]", {u"abc"}, u"[abc   ]"},
        {u"[%.2s]", {u"abc"}, u"[ab]"},
        {u"[%5.2s]", {u"abc"}, u"[   ab]"},
        {u"[%.1s]", {u"\U0001F600x"}, u"[]"},   // a surrogate pair is never cut in two
        {u"%s and %s", {u"%d", u"x"}, u"%d and x"},   // a value is never read as a format
        {u"%d", {1, 2, u"extra"}, u"1"},
        {u"no placeholders, 100%%", {}, u"no placeholders, 100%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fmt(c.format, c.args), c.expected);
    }
}

TEST(Format, MismatchesRaiseFormatError) {
    struct Case {
        std::u16string format;
        std::vector<FormatArg> args;
    };
    const Case cases[] = {
        {u"%d", {}},              // no value
        {u"%s %s", {u"one"}},     // too few values
        {u"%d", {u"text"}},       // a string for a number
        {u"%x", {u"text"}},
        {u"%s", {5}},             // a number for a string
        {u"100%", {1}},           // a lone % at the end
        {u"%5", {1}},
        {u"%u", {1}},             // not one of ours
        {u"%X", {1}},
        {u"%0:s", {u"a"}},
        {u"%*d", {3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(fmt(c.format, c.args), tv::EFormatError);
    }
    try {
        fmt(u"%d items", {});
        FAIL() << "no exception";
    } catch (const tv::EFormatError& e) {
        EXPECT_STREQ(e.what(), "Format '%d items' invalid or incompatible with argument");
    }
}
