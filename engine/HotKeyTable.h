#pragma once
// The main window's hot-key table: row 0 the hot key, then each entry with a shortcut, own and
// linked ones alike, in the order of the dictionary list. Never sorted: it is rebuilt whenever the
// grid or the hot key changes, and a lookup takes the first row that has the key, so the hot key
// wins over any entry and of two entries with one key the first in keyword order wins. The one
// patch: a paste appends a row for each entry it adds, so that a later entry of the same paste
// cannot take that shortcut before the rebuild. Rows keep the entry's keyword, not the entry, so
// a table that is briefly older than the list never points at a freed entry.
#include <string>
#include <vector>

#include "store/core/KeyNames.h"
#include "store/core/TDictionaryList.h"

namespace tv {

class HotKeyTable {
public:
    void BuildHotKeyTable(TShortCut hotKey, const TDictionaryList& dictionary);
    void AppendRow(TShortCut shortcut, const std::string& keyword) { rows_.push_back({shortcut, keyword}); }

    // The first row with the shortcut; -1 for none (also for 0, which no entry has).
    int Row(TShortCut shortcut) const;
    // The keyword of a row's entry; empty for row 0 and rows out of range.
    std::string Keyword(int row) const;
    // Every row's shortcut, row 0 first.
    std::vector<TShortCut> Shortcuts() const;
    int Count() const { return static_cast<int>(rows_.size()); }

private:
    struct TableRow {
        TShortCut shortcut = 0;
        std::string keyword;
    };
    std::vector<TableRow> rows_;
};

} // namespace tv
