/*
 * Keeps the entry grid, the keyword box and the text memo in step with the dictionary list. Grid
 * row r shows entry r-1, and rows 1 to Count hold entries. echo_ swallows the change report caused
 * by the controller's own box text. The Flag guards stop ShowRowEntry and GridSelectCell from
 * re-entering when the grid calls back. Keys in the keyword box move the grid rows and cycle the
 * tabs.
 */
#include "app/EntriesController.h"

#include <algorithm>
#include <exception>

#include "app/TabStripModel.h"
#include "platform/VirtualKeys.h"
#include "store/core/Cp1252.h"
#include "store/core/TDictionaryList.h"

namespace tv {
namespace {

// The low byte is the virtual key; the higher bits carry the modifiers.
uint8_t keyOf(TShortCut key) { return static_cast<uint8_t>(key & 0xFF); }
uint16_t modifiersOf(TShortCut key) { return key & vk::ModifierBits; }
bool ctrlOnly(TShortCut key) { return modifiersOf(key) == vk::CtrlBit; }

std::string trimmed(const std::string& text) { return std::string(TDictionaryItem::Trim(text)); }

// Sets a bool for a scope and clears it on any exit, including an exception.
class Flag {
public:
    explicit Flag(bool& flag) : flag_(flag) { flag_ = true; }
    ~Flag() { flag_ = false; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
};

} // namespace

EntriesController::EntriesController(TDictionaryList& dictionary, Settings& settings, TabStripModel& tabs,
                                     EntriesHost& host, EntryGridView& grid, KeywordBoxView& keywordBox,
                                     TextToTypeView& textToType)
    : dictionary_(dictionary), settings_(settings), tabs_(tabs), host_(host), grid_(grid), box_(keywordBox),
      memo_(textToType) {}

// A grid that reports 0 visible rows still counts as 1, so the paging and scrolling arithmetic
// never steps by zero.
int EntriesController::visibleRows() const { return std::clamp(grid_.VisibleRows(), 1, std::max(1, lastRow())); }

bool EntriesController::rowHoldsEntry(int row) const { return row >= 1 && row <= dictionary_.Count(); }

void EntriesController::ScrollGridTo(int row) {
    // With 50 rows and 20 visible, row 45 gives top 30, so the last page is full; the result never
    // goes above row 1.
    const int top = std::min(row, grid_.RowCount() - visibleRows());
    grid_.SetTopRow(std::max(1, top));
}

void EntriesController::RefreshGrid(int index) {
    host_.PushWaitCursor();
    try {
        host_.BuildHotKeyTable();
        const int top = grid_.TopRow();
        // Never fewer than 2 rows, so an empty list still shows one blank row after row 0.
        const int rows = std::max(dictionary_.Count() + 1, 2);
        grid_.SetLayout(rows, settings_.displayShortCuts);
        // The view does not jump: the old top row stays on top where it still exists.
        if (top >= 1 && top < rows) ScrollGridTo(top);
        // A negative index means the keyword box picks the row; an index past the list picks the
        // last row.
        if (index < 0) {
            IncrementalSearch(true);
            // Nothing to search in an empty list: the blank row is current all the same.
            if (grid_.CurrentRow() < 1) grid_.SetCurrentRow(1);
        } else if (index < dictionary_.Count()) {
            grid_.SetCurrentRow(index + 1);
        } else {
            grid_.SetCurrentRow(rows - 1);
        }
        // Scrolls only when the current row lies below the visible window.
        if (grid_.CurrentRow() >= grid_.TopRow() + visibleRows()) ScrollGridTo(grid_.CurrentRow());
    } catch (...) {
        // finishRefresh runs on both paths, so every PushWaitCursor is matched by a pop.
        finishRefresh(index);
        throw;
    }
    finishRefresh(index);
}

void EntriesController::finishRefresh(int index) {
    grid_.Invalidate();
    host_.PopWaitCursor();
    // After a search, only the command states are updated; otherwise the current row's entry is
    // shown, and ShowRowEntry updates the states itself.
    if (index < 0) {
        host_.UpdateCommandStates();
    } else {
        ShowRowEntry(grid_.CurrentRow());
    }
}

void EntriesController::ShowRowEntry(int row) {
    if (inShowRowEntry_) return;
    Flag running(inShowRowEntry_);
    // The blank row, or any row without an entry, leaves the box and the memo unchanged.
    if (rowHoldsEntry(row)) {
        const TDictionaryItem& item = *dictionary_.GetItem(row - 1);
        SetKeywordBoxQuietly(item.GetKeyword());
        grid_.SetRowHighlight(true);
        memo_.SetText(item.GetText());
    }
    host_.UpdateCommandStates();
}

void EntriesController::SetKeywordBoxQuietly(const std::string& text) {
    echo_ = true;
    box_.SetText(text);
    // Cleared whether or not a change was reported: the box reports only real changes.
    echo_ = false;
}

void EntriesController::ShowKeywordEntry() {
    memo_.SetText({});
    const std::string keyword = box_.Text();
    // The memo is cleared first, so an empty or unknown keyword leaves it empty.
    if (keyword.empty()) return;
    const int index = dictionary_.IndexOfKeyword(keyword);
    if (index < 0) return;
    grid_.SetCurrentRow(index + 1);
    memo_.SetText(dictionary_.GetItem(index)->GetText());
}

void EntriesController::IncrementalSearch(bool force) {
    grid_.SetRowHighlight(false);
    memo_.SetText({});
    const std::string text = trimmed(box_.Text());
    // A forced search runs even with empty text; otherwise it runs only for text typed while the
    // box has focus.
    if (force || (!text.empty() && box_.HasFocus())) {
        const int index = dictionary_.FindNearest(text);
        if (index >= 0) {
            // Each step on its own: a failing one leaves the others to run.
            try {
                grid_.SetCurrentRow(index + 1);
            } catch (const std::exception&) {
            }
            try {
                ScrollGridTo(index + 1);
            } catch (const std::exception&) {
            }
            try {
                const TDictionaryItem& item = *dictionary_.GetItem(index);
                const std::string upper = cp1252::upperCase(item.GetKeyword());
                // FindNearest may land on an entry that does not start with the text. For typed
                // "ab", a nearest "Abc" is highlighted and shown, while a nearest "Ac" leaves no
                // highlight and an empty memo.
                if (upper.compare(0, text.size(), cp1252::upperCase(text)) == 0) {
                    grid_.SetRowHighlight(true);
                    memo_.SetText(item.GetText());
                }
            } catch (const std::exception&) {
            }
        }
        grid_.Invalidate();
    }
    host_.UpdateCommandStates();
}

void EntriesController::SetDisplayShortCuts(bool value) {
    settings_.displayShortCuts = value;
    RefreshGrid(-1);
}

void EntriesController::KeywordEditChange() {
    // The flag is consumed by the one echo it was set for.
    if (echo_) {
        echo_ = false;
        return;
    }
    IncrementalSearch(false);
}

// Down and Up: a row the box does not match is taken over where it stands; a matching one moves.
void EntriesController::stepRow(int delta) {
    const std::string typed = cp1252::upperCase(trimmed(box_.Text()));
    const int current = grid_.CurrentRow();
    std::string prefix;
    if (rowHoldsEntry(current)) {
        // With typed "AB" and current keyword "abcd", the prefix is "AB", so Down moves to the
        // next row.
        prefix = cp1252::upperCase(dictionary_.GetItem(current - 1)->GetKeyword().substr(0, typed.size()));
    }
    if (typed.empty() || typed != prefix) {
        ShowRowEntry(current);
    } else {
        const int next = current + delta;
        // At the first or last row the current row stays put.
        if (next >= 1 && next <= lastRow()) {
            grid_.SetCurrentRow(next);
            ShowRowEntry(next);
        }
    }
    box_.SelectAll();
}

void EntriesController::selectTab(int delta) {
    const int count = tabs_.Count();
    if (count > 0) {
        const int selected = std::max(tabs_.Selected(), 0);
        // With 3 tabs and tab 0 selected, -1 gives (0-1+3)%3 = 2, wrapping to the last tab; no
        // selection counts as tab 0.
        tabs_.Select((selected + delta + count) % count);
    }
    box_.SelectAll();
}

bool EntriesController::KeywordEditKeyDown(TShortCut key) {
    switch (keyOf(key)) {
    case vk::Down: stepRow(1); return true;
    case vk::Up: stepRow(-1); return true;
    case vk::Left:
        if (!ctrlOnly(key)) return false;
        selectTab(-1);
        return true;
    case vk::Right:
        if (!ctrlOnly(key)) return false;
        selectTab(1);
        return true;
    case vk::Next: {
        const int top = grid_.TopRow();
        const int newTop = std::min(top + visibleRows(), grid_.RowCount() - visibleRows());
        grid_.SetTopRow(std::max(1, newTop));
        // When the top row did not move, the grid was already at its bottom, so the last row
        // becomes current.
        grid_.SetCurrentRow(grid_.TopRow() == top ? lastRow() : grid_.TopRow());
        return true;
    }
    case vk::Prior:
        grid_.SetTopRow(std::max(1, grid_.TopRow() - visibleRows()));
        grid_.SetCurrentRow(grid_.TopRow());
        return true;
    case vk::Home:
        if (!ctrlOnly(key)) return false;
        grid_.SetCurrentRow(1);
        return true;
    case vk::End:
        if (!ctrlOnly(key)) return false;
        grid_.SetCurrentRow(lastRow());
        return true;
    default: return false;
    }
}

void EntriesController::GridSelectCell(int row) {
    // Reacts only to a selection in the focused grid. The flag stops re-entry if SetCurrentRow
    // reports the selection again.
    if (!grid_.HasFocus() || inSelectCell_) return;
    Flag running(inSelectCell_);
    // The view has made the row current already; setting it again would collapse a selection
    // that Shift is extending.
    if (grid_.CurrentRow() != row) grid_.SetCurrentRow(row);
    ShowRowEntry(row);
}

bool EntriesController::GridKeyDown(TShortCut key) {
    // Only plain Delete removes entries; Delete with any modifier is left to the grid.
    if (keyOf(key) != vk::Delete || modifiersOf(key) != 0) return false;
    host_.Remove1Click();
    return true;
}

void EntriesController::GridKeyPress(char character) {
    // The cast to unsigned keeps cp1252 letters above 127, while space and control characters are
    // ignored. echo_ is not set, so the change reported by the box starts an incremental search.
    if (static_cast<uint8_t>(character) <= ' ') return;
    box_.SetFocus();
    box_.SetText(std::string(1, character));
    box_.SetCaretToEnd();
}

int EntriesController::SelectedEntryCount() const {
    // Counts the grid's selected block, but 0 when no row is highlighted or the current row holds
    // no entry.
    if (!grid_.RowHighlight() || !rowHoldsEntry(grid_.CurrentRow())) return 0;
    return grid_.SelectionBottom() - grid_.SelectionTop() + 1;
}

int EntriesController::SelectedIndex() const {
    return grid_.RowHighlight() && rowHoldsEntry(grid_.CurrentRow()) ? grid_.CurrentRow() - 1 : -1;
}

} // namespace tv
