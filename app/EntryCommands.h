#pragma once
// The commands that change the current dictionary one entry at a time (Add, Modify, Remove,
// Duplicate and the read-only viewer), the permission predicates, the keyword and shortcut
// checks, and which entry commands the menus and buttons offer. Every change is made on a copy
// in the entry editor and reaches the list only after both checks passed.
//
// The predicates and checks are public: the script commands ask them too (with show false).
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "app/DictionaryController.h"
#include "dialogs/EntryEditor.h"
#include "engine/EngineRequests.h"
#include "engine/HotKeyTable.h"
#include "engine/Settings.h"

class QObject;

namespace tv {

class EntriesController;
class EntryClipboardPort;
class TMessageDialog;

// Enabled and checked states of the Dictionary menu, the grid's popup and the buttons.
struct EntryCommandStates {
    bool enableLinksChecked = false;   // also DictLinksSpeedButton down
    bool showShortcutsChecked = false;
    bool showTextToTypeBoxChecked = false;
    bool add = false;
    bool modify = false;
    bool remove = false;
    bool copy = false;
    bool paste = false;
    bool duplicate = false;
    bool closeFile = false;
    bool saveFile = false;
    bool operator==(const EntryCommandStates&) const = default;
};

class EntryCommands {
public:
    using PendingEntrySource = std::function<std::optional<PendingEntry>()>;

    // messageOwner (may be null) owns the message components.
    EntryCommands(DictionaryHost& host, DictionaryController& dictionaries, Settings& settings,
                  const HotKeyTable& hotKeys, EntriesController& entries, QObject* messageOwner = nullptr);
    ~EntryCommands();
    EntryCommands(const EntryCommands&) = delete;
    EntryCommands& operator=(const EntryCommands&) = delete;

    // Without an editor every edit counts as cancelled; without a clipboard nothing is copied,
    // so nothing is cut, and Copy, Paste and Remove are not offered.
    void SetEditor(EntryEditor* editor) { editor_ = editor; }
    void SetClipboard(EntryClipboardPort* clipboard) { clipboard_ = clipboard; }
    // What an Alt+Ins left for the next Add.
    void SetPendingEntrySource(PendingEntrySource source) { pending_ = std::move(source); }

    // Predicates.
    bool CanAddEntries() const;
    bool CanModifyEntry(const TDictionaryItem* entry) const;
    bool CanRemoveEntry(const TDictionaryItem* entry) const;
    bool CurrentFileReadOnly() const;
    // The file an entry comes from: a linked dictionary's path or the current file; empty for an
    // index outside the list.
    std::string EntrySourceFile(int index) const;
    // The shortcut is the hot key or belongs to an entry with another keyword.
    bool ShortcutInUse(const std::string& keyword, TShortCut shortcut, bool show);
    // Another entry than index (-1: a new one) has the keyword.
    bool KeywordInUse(int index, const std::string& keyword, bool show);

    // Commands. Add and Duplicate return whether an entry was added.
    bool Add1Click(CommandSender sender = CommandSender::Code);
    // The add dialog loop; takes the entry.
    bool AddEntry(std::unique_ptr<TDictionaryItem> entry);
    void Modify1Click(CommandSender sender = CommandSender::Code);
    void Remove1Click(CommandSender sender = CommandSender::Code);
    bool Duplicate1Click(CommandSender sender = CommandSender::Code);
    void View1Click();

    EntryCommandStates UpdateCommandStates() const;

    // The message components.
    TMessageDialog* KeywordExistsMsg() const { return keywordExistsMsg_; }
    TMessageDialog* ShortCutExistsMsg() const { return shortCutExistsMsg_; }
    TMessageDialog* RemoveMsg() const { return removeMsg_; }
    TMessageDialog* RemoveSelectedMsg() const { return removeSelectedMsg_; }
    TMessageDialog* ReadOnlyMsg() const { return readOnlyMsg_; }

private:
    bool mayRun(CommandSender sender) const;
    TDictionaryItem* currentRowEntry(int* index = nullptr) const;
    bool edit(TDictionaryItem& entry, TEntryEditMode mode, const std::string& title);
    void showAgain();
    void removeSelection(int current, int top, int bottom);
    void createMessages(QObject* owner);

    DictionaryHost& host_;
    DictionaryController& dictionaries_;
    Settings& settings_;
    const HotKeyTable& hotKeys_;
    EntriesController& entries_;
    EntryEditor* editor_ = nullptr;
    EntryClipboardPort* clipboard_ = nullptr;
    PendingEntrySource pending_;

    QPointer<TMessageDialog> keywordExistsMsg_;
    QPointer<TMessageDialog> shortCutExistsMsg_;
    QPointer<TMessageDialog> removeMsg_;
    QPointer<TMessageDialog> removeSelectedMsg_;
    QPointer<TMessageDialog> readOnlyMsg_;
};

} // namespace tv
