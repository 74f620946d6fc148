/*
 * Checks LayoutEntryEditor, which turns fixed control metrics and a client size into control
 * positions by pure arithmetic, with no widgets involved.
 */
#include <gtest/gtest.h>

#include "dialogs/EntryEditorLayout.h"

namespace tv {
namespace {

// Fixed metrics; only the client size, the button panel's visibility and the keyword box's widest
// width vary between tests.
EntryEditorMetrics metrics(QSize client, bool buttonPanel, int keywordMaxWidth) {
    EntryEditorMetrics m;
    m.client = client;
    m.okWidth = 75;
    m.mainPnlPos = QPoint(4, 4);
    m.linesLblWidth = 120;
    m.descEditLeft = 8;
    m.descPnlHeight = 48;
    m.buttonPnlHeight = 33;
    m.buttonPnlVisible = buttonPanel;
    m.memoTop = 66;
    m.shortcutEditWidth = 120;
    m.keywordEditLeft = 8;
    m.keywordMaxWidth = keywordMaxWidth;
    return m;
}

TEST(EntryEditorLayout, ControlsFollowTheClientSize) {
    const EntryEditorLayout l = LayoutEntryEditor(metrics(QSize(560, 360), true, 1000));
    // From a 560 by 360 client: the right column starts at 481, the main panel is 473 by 352, the
    // description panel sits at 304, and the button panel above it at 271.
    EXPECT_EQ(l.rightColumnLeft, 560 - 75 - 4);
    EXPECT_EQ(l.mainPnl, QSize(481 - 8, 360 - 8));
    EXPECT_EQ(l.linesLblLeft, 473 - 120 - 16);
    EXPECT_EQ(l.descPnl, QRect(0, 352 - 48, 473, 48));
    EXPECT_EQ(l.descEditWidth, 473 - 16);
    EXPECT_EQ(l.buttonPnl, QRect(0, 304 - 33, 473, 33));
    // The text box spans x 8 to 465 and y 66 to 271.
    EXPECT_EQ(l.textMemo, QRect(8, 66, 457, 271 - 66));   // down to the button panel
    EXPECT_EQ(l.shortcutLeft, 473 - 120 - 8);
    // The shortcut starts at 345, and the keyword box fills the gap less a margin on each side:
    // 329.
    EXPECT_EQ(l.keywordEditWidth, 345 - 8 - 8);
}

TEST(EntryEditorLayout, TheTextBoxTakesTheButtonPanelsPlaceAndTheKeywordBoxStaysNarrow) {
    const EntryEditorLayout hidden = LayoutEntryEditor(metrics(QSize(560, 360), false, 1000));
    // Without the button panel, the text box runs down to 8 above the description panel, ending at
    // 296.
    EXPECT_EQ(hidden.textMemo.bottom() + 1, 304 - 8);

    // Wider than 32 letters "m": the keyword box stops there and the shortcut moves next to it.
    const EntryEditorLayout wide = LayoutEntryEditor(metrics(QSize(1200, 360), true, 300));
    EXPECT_EQ(wide.keywordEditWidth, 300);
    // The shortcut follows the capped keyword box at 8 + 300 + 8 = 316.
    EXPECT_EQ(wide.shortcutLeft, 8 + 300 + 8);
}

} // namespace
} // namespace tv
