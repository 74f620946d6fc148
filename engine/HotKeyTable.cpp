/*
 * Keeps shortcut rows in list order: the hot key at row 0, then each dictionary item with a
 * nonzero shortcut.
 */
#include "engine/HotKeyTable.h"

namespace tv {

void HotKeyTable::BuildHotKeyTable(TShortCut hotKey, const TDictionaryList& dictionary) {
    rows_.clear();
    rows_.push_back({hotKey, std::string()});
    for (int i = 0; i < dictionary.Count(); ++i) {
        const TDictionaryItem* item = dictionary.GetItem(i);
        if (item->GetShortCut() != 0) rows_.push_back({item->GetShortCut(), item->GetKeyword()});
    }
}

int HotKeyTable::Row(TShortCut shortcut) const {
    // Zero is refused before the scan, so an unset hot key in row 0 never matches.
    if (shortcut == 0) return -1;
    for (size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].shortcut == shortcut) return static_cast<int>(row);
    }
    return -1;
}

std::string HotKeyTable::Keyword(int row) const {
    if (row <= 0 || row >= Count()) return {};
    return rows_[static_cast<size_t>(row)].keyword;
}

std::vector<TShortCut> HotKeyTable::Shortcuts() const {
    std::vector<TShortCut> shortcuts;
    // Row 0 is included, so index i of the result matches the numbering Row returns.
    for (const TableRow& row : rows_) shortcuts.push_back(row.shortcut);
    return shortcuts;
}

} // namespace tv
