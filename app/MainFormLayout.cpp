/*
 * Places the controls of the two panels from the panel size. Each function takes a copy of the
 * geometry and returns it with only the derived fields changed.
 */
#include "app/MainFormLayout.h"

#include <algorithm>

namespace tv {

InputPanelGeometry LayoutInputPanel(InputPanelGeometry g) {
    g.memo.width = g.panelWidth - 2 * g.memo.left;
    // With panel height 100 and memo top 40 the memo gets 56. With height 60 it would get 16, so
    // it is raised to 37.
    g.memo.height = std::max(kMemoMinHeight, g.panelHeight - g.memo.top - 4);

    g.typeItBtn.left = g.panelWidth - g.typeItBtn.width - 8;
    g.hideBtn.left = g.typeItBtn.left;

    g.keywordEdit.width =
        std::min(kKeywordMaxLetters * g.letterMWidth, g.typeItBtn.left - g.keywordEdit.left - 8);

    // The check box and its two labels chain leftwards from the keyword box's right end, so the
    // keyword width must be set first.
    g.autoReplaceChk.left = g.keywordEdit.right() - g.autoReplaceChk.width;
    g.autoReplaceLbl.left = g.autoReplaceChk.left - g.autoReplaceLbl.width - 4;
    g.autoReplaceALbl.left = g.autoReplaceLbl.left - g.autoReplaceALbl.width;
    return g;
}

DictionaryPanelGeometry LayoutDictionaryPanel(DictionaryPanelGeometry g) {
    g.grid.width = g.panelWidth - 2 * g.grid.left;
    g.grid.height = std::max(g.rowHeight, g.panelHeight - g.grid.top - g.tabStripHeight - 1);
    g.lastColumnWidth = g.grid.width;
    g.tabStrip = {0, g.panelHeight - g.tabStripHeight, g.panelWidth, g.tabStripHeight};
    return g;
}

} // namespace tv
