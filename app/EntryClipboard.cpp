/*
 * Copies grid rows to the clipboard as one entry block under the program's own format name, and
 * pastes such a block into the current dictionary. Copy turns the rows into entries (row r is
 * entry r - 1), writes the block and reports whether the clipboard took it. Paste reads each
 * record and skips those with an empty keyword. For the rest, it renames a taken keyword and drops
 * a taken shortcut by asking EntryCommands, then adds the entry and appends its shortcut to the
 * hot-key table. Finally it marks the dictionary modified and rebuilds the grid at the last added
 * entry.
 */
#include "app/EntryClipboard.h"

#include <memory>
#include <optional>
#include <vector>

#include "app/EntriesController.h"
#include "app/EntryCommands.h"
#include "engine/HotKeyTable.h"
#include "platform/Clipboard.h"
#include "store/core/EntryBlock.h"
#include "store/core/TDictionaryItem.h"

namespace tv {
namespace {

constexpr int kMaxRenameAttempts = 30000;
// Byte limit of a keyword; RenamedKeyword cuts the base so that base plus suffix stays within it.
constexpr size_t kMaxKeyword = 32;

QString formatName() { return QString::fromLatin1(kEntryClipboardFormat); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

EntryClipboard::EntryClipboard(DictionaryHost& host, DictionaryController& dictionaries, EntriesController& entries,
                               EntryCommands& commands, HotKeyTable& hotKeys, Clipboard& clipboard)
    : host_(host), dictionaries_(dictionaries), entries_(entries), commands_(commands), hotKeys_(hotKeys),
      clipboard_(clipboard) {}

bool EntryClipboard::Copy1Click(CommandSender sender) {
    if (!dictionaries_.CommandGuard(sender)) return false;
    const EntryGridView& grid = entries_.Grid();
    // A one-row selection copies the current row; otherwise every row from selection top to bottom
    // is copied.
    return grid.SelectionTop() == grid.SelectionBottom() ? CopyCurrentEntry() : CopySelectedEntries();
}

bool EntryClipboard::CopyCurrentEntry() {
    const int row = entries_.Grid().CurrentRow();
    return place(row, row);
}

bool EntryClipboard::CopySelectedEntries() {
    const EntryGridView& grid = entries_.Grid();
    return place(grid.SelectionTop(), grid.SelectionBottom());
}

bool EntryClipboard::place(int firstRow, int lastRow) {
    // The clipboard is emptied first, so a refused range or a failed block leaves it empty instead
    // of holding older data.
    clipboard_.clear();
    const TDictionaryList& list = dictionaries_.Dictionary();
    const auto holdsEntry = [&](int row) { return row >= 1 && row <= list.Count(); };
    // Row 0 (the title row), any row past Count() and a reversed range are refused; with an empty
    // list even row 1 fails.
    if (!holdsEntry(firstRow) || !holdsEntry(lastRow) || firstRow > lastRow) return false;
    std::vector<const TDictionaryItem*> selected;
    for (int row = firstRow; row <= lastRow; ++row) selected.push_back(list.GetItem(row - 1));
    const std::optional<std::string> block = WriteEntryBlock(selected);
    if (!block) return false;
    return clipboard_.setData(formatName(), QByteArray::fromStdString(*block));
}

bool EntryClipboard::HoldsEntries() { return clipboard_.hasFormat(formatName()); }

int EntryClipboard::Paste1Click(CommandSender sender) {
    if (!dictionaries_.CommandGuard(sender)) return 0;
    return PasteEntries();
}

int EntryClipboard::PasteEntries() {
    // A save pumps events and would write a half-pasted list.
    if (dictionaries_.Busy().Busy()) return 0;
    const std::optional<QByteArray> bytes = clipboard_.data(formatName());
    if (!bytes) return 0;
    EntryBlockReader reader(bytes->toStdString());
    TDictionaryList& list = dictionaries_.Dictionary();
    int count = 0;
    std::optional<int> lastAdd;
    RenameProgressMap renaming;
    for (int32_t i = 0; i < reader.Count(); ++i) {
        auto entry = std::make_unique<TDictionaryItem>();
        if (!reader.Next(*entry)) break;
        // The keyword read from the block is passed back through SetKeyword, so the empty test
        // below sees what the setter stores.
        entry->SetKeyword(entry->GetKeyword());
        if (entry->GetKeyword().empty()) continue;
        rename(*entry, renaming);
        // A pasted entry is never locked, whatever the block recorded.
        entry->SetLocked(false);
        // Shortcut and keyword are read before the entry is handed to Add, so they stay usable
        // afterwards.
        const TShortCut shortcut = entry->GetShortCut();
        const std::string keyword = entry->GetKeyword();
        lastAdd = list.Add(entry);
        ++count;
        // Count rises for every record handed to Add, and only an index >= 0 with a non-zero
        // shortcut gets a hot-key row.
        if (*lastAdd >= 0 && shortcut != 0) hotKeys_.AppendRow(shortcut, keyword);
    }
    dictionaries_.SetModified(true);
    // With nothing added, lastAdd stays empty and the grid is rebuilt at entry 0.
    host_.RefreshGrid(lastAdd.value_or(0));
    return count;
}

// Attempt n checks a name and, when it is taken, goes on to the name with the suffix (n); after
// the last attempt the name stays, taken or not. A block of many entries with one keyword goes
// on where the previous entry's search ended instead of trying every number again.
void EntryClipboard::rename(TDictionaryItem& entry, RenameProgressMap& progress) {
    const auto dropTakenShortcut = [&] {
        if (commands_.ShortcutInUse(entry.GetKeyword(), entry.GetShortCut(), false)) entry.SetShortCut(0);
    };
    dropTakenShortcut();
    if (!commands_.KeywordInUse(-1, entry.GetKeyword(), false)) return;
    // The progress key is the first numbered name, so entries leading to the same "k (1)" share
    // one record. With "k" and "k (1)" taken, a first pasted "k" ends at "k (2)". The next "k"
    // resumes there, finds "k (2)" now taken, and gets "k (3)".
    entry.SetKeyword(RenamedKeyword(entry.GetKeyword(), 1));
    RenameProgress& at = progress.try_emplace(entry.GetKeyword(), RenameProgress{1, entry.GetKeyword()}).first->second;
    for (;;) {
        entry.SetKeyword(at.name);
        dropTakenShortcut();
        // The search ends at a free name or at attempt 30000, keeping whatever name the entry then
        // holds.
        if (at.attempt >= kMaxRenameAttempts || !commands_.KeywordInUse(-1, at.name, false)) return;
        ++at.attempt;
        // The next name is built from the current one; its old suffix is stripped, so "k (2)" at
        // attempt 3 becomes "k (3)", not "k (2) (3)".
        at.name = TDictionaryItem::NormaliseKeyword(RenamedKeyword(at.name, at.attempt));
    }
}

std::string EntryClipboard::RenamedKeyword(const std::string& keyword, int attempt) {
    std::string base = keyword;
    if (base.size() >= 5 && base.back() == ')') {
        // k is 1-based: from the final ")" leftwards over digits, never below position 2.
        size_t k = base.size();
        // For "Note (12)" (size 9), k walks from 8 over the digits to 6; base[5] is "(", base[4]
        // is a space and base[6] is a digit, so base becomes "Note" and attempt 3 gives "Note
        // (3)".
        do {
            --k;
        } while (k > 2 && isDigit(base[k - 1]));
        if (base[k - 1] == '(' && base[k - 2] == ' ' && isDigit(base[k])) base.resize(k - 2);
    }
    const std::string suffix = " (" + std::to_string(attempt) + ")";
    // A 30-byte base with " (3)" (4 bytes) is cut to 28 bytes, so the result is exactly 32.
    if (base.size() > kMaxKeyword - suffix.size()) base.resize(kMaxKeyword - suffix.size());
    return base + suffix;
}

} // namespace tv
