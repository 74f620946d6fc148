#pragma once
// The entries grid, the keyword box and the Text to Type box as one behaviour: the grid rebuilt
// from the dictionary list, a row made the selected entry, the incremental search of the keyword
// box and the navigation keys of the box and of the grid. Widget-free: the three controls are
// reached through the views below, which the widgets implement and tests fake.
//
// Rows count as the grid shows them: row 0 is the title row, row r >= 1 is entry r - 1, and the
// row count is the number of entries + 1, at least 2 (one blank row for an empty list).
#include <cstdint>
#include <string>

#include "engine/Settings.h"
#include "store/core/KeyNames.h"

namespace tv {

class TDictionaryList;
class TabStripModel;

// The grid. Setting the current row makes it current, collapses the selection to it and scrolls
// as little as needed to show it.
class EntryGridView {
public:
    virtual ~EntryGridView() = default;
    // A rebuild: rowCount rows (title row included), the shortcut column or not.
    virtual void SetLayout(int rowCount, bool shortcutColumn) = 0;
    virtual int RowCount() const = 0;
    virtual int CurrentRow() const = 0;
    virtual void SetCurrentRow(int row) = 0;
    virtual int TopRow() const = 0;
    virtual void SetTopRow(int row) = 0;
    // Data rows that fit wholly, at most RowCount() - 1.
    virtual int VisibleRows() const = 0;
    virtual int SelectionTop() const = 0;
    virtual int SelectionBottom() const = 0;
    // The row-selection option: on, the current row is highlighted and is the selected entry.
    virtual bool RowHighlight() const = 0;
    virtual void SetRowHighlight(bool on) = 0;
    virtual bool HasFocus() const = 0;
    virtual void Invalidate() = 0;
};

// The keyword box. It reports a change (EntriesController::KeywordEditChange) only when its text
// really changes.
class KeywordBoxView {
public:
    virtual ~KeywordBoxView() = default;
    virtual std::string Text() const = 0;
    // The whole text replaced, never cut to the typing limit.
    virtual void SetText(const std::string& text) = 0;
    virtual bool HasFocus() const = 0;
    virtual void SetFocus() = 0;
    virtual void SelectAll() = 0;
    virtual void SetCaretToEnd() = 0;
};

// The Text to Type box.
class TextToTypeView {
public:
    virtual ~TextToTypeView() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// What the behaviour asks of the main window.
class EntriesHost {
public:
    virtual ~EntriesHost() = default;
    virtual void BuildHotKeyTable() = 0;
    virtual void UpdateCommandStates() = 0;
    virtual void Remove1Click() = 0;   // Delete in the grid
    virtual void PushWaitCursor() = 0;
    virtual void PopWaitCursor() = 0;
};

class EntriesController {
public:
    EntriesController(TDictionaryList& dictionary, Settings& settings, TabStripModel& tabs, EntriesHost& host,
                      EntryGridView& grid, KeywordBoxView& keywordBox, TextToTypeView& textToType);

    // Rebuilds the hot-key table and the grid and selects entry index, or for a negative index
    // the entry that matches the keyword box.
    void RefreshGrid(int index);
    void ShowRowEntry(int row);
    void ShowKeywordEntry();
    void IncrementalSearch(bool force);
    void ScrollGridTo(int row);
    void SetDisplayShortCuts(bool value);
    void ShowShortcuts1Click() { SetDisplayShortCuts(!settings_.displayShortCuts); }

    // Events of the controls. The key handlers take a shortcut value (virtual key and the
    // modifier bits) and return whether the key was handled (and is consumed).
    void KeywordEditChange();
    bool KeywordEditKeyDown(TShortCut key);
    void GridSelectCell(int row);
    bool GridKeyDown(TShortCut key);
    void GridKeyPress(char character);

    // Rows between the selection's top and bottom, 0 when no entry is selected.
    int SelectedEntryCount() const;
    // The entry index of the selected entry, -1 for none.
    int SelectedIndex() const;
    bool KeywordEcho() const { return echo_; }
    // Writes the keyword box without starting a search (the echo flag is set around the write).
    void SetKeywordBoxQuietly(const std::string& text);

    EntryGridView& Grid() { return grid_; }

private:
    int lastRow() const { return grid_.RowCount() - 1; }
    int visibleRows() const;
    bool rowHoldsEntry(int row) const;
    void stepRow(int delta);
    void selectTab(int delta);
    void finishRefresh(int index);

    TDictionaryList& dictionary_;
    Settings& settings_;
    TabStripModel& tabs_;
    EntriesHost& host_;
    EntryGridView& grid_;
    KeywordBoxView& box_;
    TextToTypeView& memo_;
    bool echo_ = false;
    bool inSelectCell_ = false;
    bool inShowRowEntry_ = false;
};

} // namespace tv
