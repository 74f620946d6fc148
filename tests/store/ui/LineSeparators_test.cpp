/*
 * Tests ReplaceLineSeparators. It turns each occurrence of a separator string into a line break,
 * and leaves the text unchanged when the separator is empty or made only of blanks and tabs.
 */
#include <gtest/gtest.h>

#include "store/ui/LineSeparators.h"

using tv::ReplaceLineSeparators;

TEST(LineSeparators, ReplacedByLineBreaksUnlessBlank) {
    struct Case {
        QString text, separator, expected;
    };
    const Case cases[] = {
        {"one\\ntwo\\nthree", "\\n", "one\ntwo\nthree"},
        {"one line", "\\n", "one line"},
        {"a\\nb", "", "a\\nb"},
        {"a  b", "  ", "a  b"},
        {"a\t b", "\t ", "a\t b"},
        {"a|b", "|", "a\nb"},
        {"a | b|c", " | ", "a\nb|c"},   // a separator with blanks goes as a whole
        {"\\n\\n", "\\n", "\n\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceLineSeparators(c.text, c.separator), c.expected) << c.text.toStdString();
    }
}
