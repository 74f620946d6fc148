#pragma once
// Where the entry editor's controls go for a client size: the right-hand buttons keep to the
// right edge, the main panel takes the rest, the text box grows with it and the keyword box
// never grows wider than 32 letters "m".
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tv {

struct EntryEditorMetrics {
    QSize client;
    int okWidth = 0;
    QPoint mainPnlPos;          // the main panel's left and top
    int linesLblWidth = 0;
    int descEditLeft = 0;       // also the text box's left
    int descPnlHeight = 0;
    int buttonPnlHeight = 0;
    bool buttonPnlVisible = true;
    int memoTop = 0;
    int shortcutEditWidth = 0;
    int keywordEditLeft = 0;
    int keywordMaxWidth = 0;    // 32 times the width of "m" in the form's font
};

// Rectangles inside the main panel except rightColumnLeft, which is the form's.
struct EntryEditorLayout {
    int rightColumnLeft = 0;    // OK, Cancel, Help, Record and Spell Check
    QSize mainPnl;
    int linesLblLeft = 0;
    QRect descPnl;
    int descEditWidth = 0;
    QRect buttonPnl;
    QRect textMemo;
    int shortcutLeft = 0;       // the Shortcut box and the Shortcut button above it
    int keywordEditWidth = 0;
};

EntryEditorLayout LayoutEntryEditor(const EntryEditorMetrics& m);

} // namespace tv
