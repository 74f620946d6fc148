#pragma once
// The entries grid of the main window, as far as the window itself needs it: a keyword column,
// the shortcut column while shortcuts are shown, and a description column, one row per entry
// (one blank row when there is none), rebuilt from the dictionary list.
#include <QTableWidget>

namespace tv {

class TDictionaryList;

class TEntryGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TEntryGrid(QWidget* parent = nullptr);

    // Rows for every entry; the current row becomes index + 1 of the old grid's counting, that
    // is entry index, or the last row when index is past the end; a negative index keeps none.
    void Rebuild(const TDictionaryList* dictionary, int index);

    void SetDisplayShortcuts(bool on) { displayShortcuts_ = on; }
    bool DisplayShortcuts() const { return displayShortcuts_; }
    void SetKeyColumnWidth(int width);
    void SetShortcutColumnWidth(int width);
    int KeyColumnWidth() const { return keyColumnWidth_; }
    int ShortcutColumnWidth() const { return shortcutColumnWidth_; }
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    // The last column reaches across the whole grid.
    void SetLastColumnWidth(int width);

private:
    void setColumns();

    bool displayShortcuts_ = true;
    int keyColumnWidth_ = 64;
    int shortcutColumnWidth_ = 64;
};

} // namespace tv
