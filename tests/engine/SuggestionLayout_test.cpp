/*
 * Checks suggestionLayout. It turns a column count, a client width and the label, line and
 * menu-button sizes into several results: a description box, a menu-button box, nine slot boxes,
 * the row count, the minimum width and the client height. Every test builds its input with the
 * same helper, so the fixed sizes set there make the expected numbers work out by hand. The tests
 * cover one column stacked top to bottom, three columns sharing rows, the top line, and what
 * happens to odd column counts and narrow widths.
 */
#include <gtest/gtest.h>

#include "engine/SuggestionLayout.h"

using namespace tv;

namespace {

// The sizes are fixed so each expectation can be traced. Rows step down by labelHeight 17 plus a
// gap of 2, and each slot is lineHeight 15 high.
SuggestionLayoutInput input(int columns, int clientWidth) {
    SuggestionLayoutInput in;
    in.columns = columns;
    in.clientWidth = clientWidth;
    in.lineHeight = 15;
    in.labelHeight = 17;
    in.menuButtonWidth = 18;
    in.menuButtonHeight = 16;
    return in;
}

TEST(SuggestionLayout, OneColumnRunsTopToBottom) {
    const SuggestionLayout layout = suggestionLayout(input(1, 300));
    EXPECT_EQ(layout.rows, 9);
    EXPECT_EQ(layout.minimumWidth, 180);
    EXPECT_EQ(layout.noSuggestionsTop, layout.description.bottom() + 2);
    // The first slot starts where the no-suggestions line does, 2 below the description.
    EXPECT_EQ(layout.slotBoxes[0].top, layout.noSuggestionsTop);
    for (int slot = 1; slot < 9; ++slot) {
        EXPECT_EQ(layout.slotBoxes[slot].left, layout.description.left) << slot;
        EXPECT_EQ(layout.slotBoxes[slot].top, layout.slotBoxes[slot - 1].top + 17 + 2) << slot;
        EXPECT_EQ(layout.slotBoxes[slot].right(), 300) << slot;
        EXPECT_EQ(layout.slotBoxes[slot].height, 15) << slot;
    }
    EXPECT_GT(layout.clientHeight, layout.slotBoxes[8].bottom());
}

TEST(SuggestionLayout, ThreeColumnsShareEachRow) {
    const SuggestionLayout layout = suggestionLayout(input(3, 600));
    EXPECT_EQ(layout.rows, 3);
    EXPECT_EQ(layout.minimumWidth, 400);
    for (int row = 0; row < 3; ++row) {
        const LabelBox& first = layout.slotBoxes[row * 3];
        const LabelBox& second = layout.slotBoxes[row * 3 + 1];
        const LabelBox& third = layout.slotBoxes[row * 3 + 2];
        EXPECT_EQ(second.top, first.top) << row;
        EXPECT_EQ(third.top, first.top) << row;
        // With 600 wide and three columns, the columns are 600 / 3 = 200 apart, and a slot's width
        // is its column less 8, so 192.
        EXPECT_EQ(second.left - first.left, 200) << row;
        EXPECT_EQ(first.width, 200 - 8) << row;
        EXPECT_EQ(third.right(), 600) << row;   // the last column reaches the right edge
    }
    EXPECT_EQ(layout.slotBoxes[3].top, layout.slotBoxes[0].top + 17 + 2);
    EXPECT_GT(layout.clientHeight, layout.slotBoxes[6].bottom());
}

TEST(SuggestionLayout, TopLineAndMenuButton) {
    const SuggestionLayout layout = suggestionLayout(input(3, 500));
    EXPECT_EQ(layout.menuButton.right(), 500);
    // A width of 500, less the 18-wide menu button and 8 more, leaves 474 for the description
    // line.
    EXPECT_EQ(layout.description.width, 500 - 18 - 8);
    EXPECT_LT(layout.description.right(), layout.menuButton.left);
    EXPECT_EQ(layout.description.height, 15);
}

TEST(SuggestionLayout, ColumnCountsAndNarrowWidths) {
    // Any count but 1 is three columns; a client narrower than the minimum is laid out at it.
    const SuggestionLayout two = suggestionLayout(input(2, 100));
    // A count of 2 becomes 3 columns. The width of 100 is raised to the three-column minimum of
    // 400, so the third slot ends at 400, not 100.
    EXPECT_EQ(two.columns, 3);
    EXPECT_EQ(two.clientWidth, 400);
    EXPECT_EQ(two.slotBoxes[2].right(), 400);
    const SuggestionLayout one = suggestionLayout(input(1, 50));
    EXPECT_EQ(one.clientWidth, 180);
    // The height depends on the rows only.
    EXPECT_EQ(suggestionLayout(input(1, 300)).clientHeight, suggestionLayout(input(1, 900)).clientHeight);
    // Three rows of three need less height than nine rows of one.
    EXPECT_LT(suggestionLayout(input(3, 500)).clientHeight, one.clientHeight);
}

} // namespace
