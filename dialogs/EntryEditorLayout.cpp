/*
 * Places the entry editor's controls in one pass from a set of measurements. The right-hand column
 * is placed first and the main panel takes what is left. Inside it the description and button
 * panels are stacked up from the bottom, the text box fills the space above them, and the keyword
 * and shortcut boxes share one row.
 */
#include "dialogs/EntryEditorLayout.h"

#include <algorithm>

namespace tv {

EntryEditorLayout LayoutEntryEditor(const EntryEditorMetrics& m) {
    EntryEditorLayout l;
    // For example, client width 600 and OK width 80 give 600 - 80 - 4 = 516.
    l.rightColumnLeft = m.client.width() - m.okWidth - 4;
    // The panel's left and top margin is kept on both sides and clamped at zero; with position (8,
    // 8) and 516 the width is 500.
    l.mainPnl = QSize(std::max(0, l.rightColumnLeft - 2 * m.mainPnlPos.x()),
                      std::max(0, m.client.height() - 2 * m.mainPnlPos.y()));
    l.linesLblLeft = l.mainPnl.width() - m.linesLblWidth - 16;

    const int width = l.mainPnl.width();
    l.descPnl = QRect(0, l.mainPnl.height() - m.descPnlHeight, width, m.descPnlHeight);
    l.descEditWidth = std::max(0, width - 2 * m.descEditLeft);
    l.buttonPnl = QRect(0, l.descPnl.top() - m.buttonPnlHeight, width, m.buttonPnlHeight);
    // With the button panel hidden, the text box reaches down to 8 pixels above the description
    // panel.
    const int memoBottom = m.buttonPnlVisible ? l.buttonPnl.top() : l.descPnl.top() - 8;
    l.textMemo = QRect(m.descEditLeft, m.memoTop, l.descEditWidth, std::max(0, memoBottom - m.memoTop));

    l.shortcutLeft = width - m.shortcutEditWidth - 8;
    l.keywordEditWidth = std::max(0, l.shortcutLeft - 8 - m.keywordEditLeft);
    // Example: width 500 and Shortcut width 100 give shortcutLeft 392; keywordEditLeft 60 gives
    // 324. With a cap of 250 the width becomes 250 and the Shortcut box moves left to 60 + 250 + 8
    // = 318, so it stays next to the keyword box.
    if (l.keywordEditWidth > m.keywordMaxWidth) {
        l.keywordEditWidth = m.keywordMaxWidth;
        l.shortcutLeft = m.keywordEditLeft + m.keywordMaxWidth + 8;
    }
    return l;
}

} // namespace tv
