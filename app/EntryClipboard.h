#pragma once
// Copy and paste of whole entries through the clipboard in the program's own format, so that
// entries travel between dictionaries, tabs and running copies of the program. Paste renames a
// keyword that is taken ("k" becomes "k (1)", then "k (2)") and drops a shortcut that is taken.
#include <string>
#include <unordered_map>

#include "app/DictionaryController.h"
#include "app/EntryClipboardPort.h"

namespace tv {

class Clipboard;
class EntriesController;
class EntryCommands;
class HotKeyTable;
class TDictionaryItem;

class EntryClipboard : public EntryClipboardPort {
public:
    EntryClipboard(DictionaryHost& host, DictionaryController& dictionaries, EntriesController& entries,
                   EntryCommands& commands, HotKeyTable& hotKeys, Clipboard& clipboard);

    // The menu items (refused while the window is hidden) and Remove, which copies from code.
    bool Copy1Click() override { return Copy1Click(CommandSender::Code); }
    bool Copy1Click(CommandSender sender);
    bool HoldsEntries() override;
    // The number of records taken; 0 when refused.
    int Paste1Click(CommandSender sender = CommandSender::Code);

    // True when the block got onto the clipboard; an invalid row leaves the clipboard empty.
    bool CopyCurrentEntry();
    bool CopySelectedEntries();
    // Adds the clipboard's entries to the current dictionary; the number of records taken.
    int PasteEntries();

    // The name tried at attempt n (1, 2, ...) for a keyword that is taken: an old numeric suffix
    // " (d...)" dropped, the new one appended, the whole at most 32 bytes.
    static std::string RenamedKeyword(const std::string& keyword, int attempt);

private:
    // Where one paste's renaming stands, by the first new name tried for a keyword: the names
    // that follow depend on that one alone, and the ones before `name` were found taken (a
    // paste only adds entries, so they stay taken).
    struct RenameProgress {
        int attempt;
        std::string name;
    };
    using RenameProgressMap = std::unordered_map<std::string, RenameProgress>;

    bool place(int firstRow, int lastRow);
    void rename(TDictionaryItem& entry, RenameProgressMap& progress);

    DictionaryHost& host_;
    DictionaryController& dictionaries_;
    EntriesController& entries_;
    EntryCommands& commands_;
    HotKeyTable& hotKeys_;
    Clipboard& clipboard_;
};

} // namespace tv
