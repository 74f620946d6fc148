#pragma once
// Where the controls of the main window's two panels go when a panel changes size. Pure
// arithmetic over the controls' rectangles, so that every rule can be checked without a window.
namespace tv {

struct ControlBox {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    bool operator==(const ControlBox&) const = default;
};

// The upper panel: the keyword box with the AutoReplace check box above its right end, the Text
// to Type box below, Type It and Hide on the right.
struct InputPanelGeometry {
    int panelWidth = 0, panelHeight = 0;
    int letterMWidth = 0;   // width of "m" in the window's font
    ControlBox keywordEdit, memo, typeItBtn, hideBtn, autoReplaceChk, autoReplaceLbl, autoReplaceALbl;
};

constexpr int kMemoMinHeight = 37;
constexpr int kKeywordMaxLetters = 32;

// The memo spans the panel between equal margins and keeps kMemoMinHeight; the buttons stay 8
// pixels from the right; the keyword box is at most 32 m wide and stops 8 pixels before Type It;
// the check box ends where the keyword box ends, its labels to its left.
InputPanelGeometry LayoutInputPanel(InputPanelGeometry geometry);

// The lower panel: the grid between equal margins, down to the tab strip at the bottom, at least
// one row high; its last column as wide as the grid.
struct DictionaryPanelGeometry {
    int panelWidth = 0, panelHeight = 0;
    int tabStripHeight = 0;
    int rowHeight = 0;
    ControlBox grid;
    ControlBox tabStrip;      // out: along the bottom, the panel's width
    int lastColumnWidth = 0;  // out
};

DictionaryPanelGeometry LayoutDictionaryPanel(DictionaryPanelGeometry geometry);

} // namespace tv
