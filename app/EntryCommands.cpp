/*
 * Carries out the entry menu commands Add, Duplicate, Modify, View and Remove on the current
 * dictionary, and supplies the checks and command states used by the menus and the entry
 * clipboard. A command first passes mayRun and then works through the entry editor, which runs
 * modally while the main window is hidden. KeywordInUse and ShortcutInUse check the result,
 * showing an error box and looping back to the editor on a clash. Only then is the list changed,
 * marked modified, the grid rebuilt and the keyword's entry shown. Because editor and message
 * boxes run other events, indices are looked up or checked again after each of them.
 */
#include "app/EntryCommands.h"

#include <QString>

#include "app/EntriesController.h"
#include "app/EntryClipboardPort.h"
#include "engine/OptionBits.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/KeyNames.h"
#include "store/ui/TMessageDialog.h"

namespace tv {
namespace {

constexpr const char* kCaption = "Tavelkorn";

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// The text keeps its printf-style slots; the ExecuteFmt calls below pass the values for them each
// time a box is shown.
TMessageDialog* message(QObject* owner, TMsgDlgType type, TMsgDlgBeepType beep, const char* text) {
    auto* box = new TMessageDialog(owner);
    box->Caption = kCaption;
    box->MsgType = type;
    box->MsgBeep = beep;
    box->Text = QString::fromUtf8(text);
    return box;
}

} // namespace

EntryCommands::EntryCommands(DictionaryHost& host, DictionaryController& dictionaries, Settings& settings,
                             const HotKeyTable& hotKeys, EntriesController& entries, QObject* messageOwner)
    : host_(host), dictionaries_(dictionaries), settings_(settings), hotKeys_(hotKeys), entries_(entries) {
    createMessages(messageOwner);
}

EntryCommands::~EntryCommands() {
    for (TMessageDialog* box : {keywordExistsMsg_.data(), shortCutExistsMsg_.data(), removeMsg_.data(),
                                removeSelectedMsg_.data(), readOnlyMsg_.data()}) {
        delete box;
    }
}

void EntryCommands::createMessages(QObject* owner) {
    keywordExistsMsg_ = message(owner, mtError, mbCriticalStop, "The keyword \"%s\" is already in use.");
    shortCutExistsMsg_ = message(owner, mtError, mbCriticalStop,
                                 "The shortcut \"%s\" is already assigned to %s.\\nPlease specify another shortcut.");
    removeMsg_ = message(owner, mtConfirmation, mbQuestion,
                         "The entry with the keyword \"%s\"\\nwill be deleted and placed in the clipboard.\\n\\n"
                         "Are you sure?\\n");
    removeSelectedMsg_ = message(owner, mtConfirmation, mbQuestion,
                                 "The %d selected entries will be deleted and placed in the clipboard.\\n\\n"
                                 "Are you sure?\\n");
    // Both remove confirmations offer Yes and No, with No as the default button.
    for (TMessageDialog* box : {removeMsg_.data(), removeSelectedMsg_.data()}) {
        box->Buttons = {mbYes, mbNo};
        box->DefaultButton = mbNo;
    }
    readOnlyMsg_ = message(owner, mtInformation, mbInformation,
                           "The entry with the keyword \"%s\"\\nis marked READONLY and cannot be removed..");
}

// ---- predicates

bool EntryCommands::CurrentFileReadOnly() const {
    const std::string& file = dictionaries_.CurrentFile();
    // A dictionary without a file name is never read-only; otherwise the step list decides by file
    // name.
    return !file.empty() && dictionaries_.Steps().IsReadOnly(file);
}

bool EntryCommands::CanAddEntries() const {
    // Adding needs at least one open tab, an unlocked list and a file that is not read-only.
    return dictionaries_.Tabs().Count() > 0 && !dictionaries_.Dictionary().Locked() && !CurrentFileReadOnly();
}

bool EntryCommands::CanModifyEntry(const TDictionaryItem* entry) const {
    // A null entry, a locked one, or one with a non-zero link index (taken from a linked
    // dictionary) cannot be changed.
    return entry && !entry->Locked() && entry->GetLinkIndex() == 0;
}

bool EntryCommands::CanRemoveEntry(const TDictionaryItem* entry) const {
    return CanModifyEntry(entry) && !CurrentFileReadOnly();
}

std::string EntryCommands::EntrySourceFile(int index) const {
    // Link 0 is the current file and link n >= 1 is linkedDictionaries[n - 1], so link 2 names the
    // second linked file. An index out of range or a link past the list gives an empty string.
    const TDictionaryList& list = dictionaries_.Dictionary();
    if (index < 0 || index >= list.Count()) return {};
    const int link = list.GetItem(index)->GetLinkIndex();
    if (link == 0) return dictionaries_.CurrentFile();
    const auto& links = settings_.linkedDictionaries;
    return link <= static_cast<int>(links.size()) ? links[link - 1] : std::string();
}

bool EntryCommands::ShortcutInUse(const std::string& keyword, TShortCut shortcut, bool show) {
    // Shortcut 0 stands for none and never conflicts.
    if (shortcut == 0) return false;
    const int row = hotKeys_.Row(shortcut);
    if (row < 0) return false;
    // Keywords are compared as the list stores them, so an entry never conflicts with itself in
    // whatever case its keyword is given.
    const bool inUse = row == 0 || TDictionaryItem::NormaliseKeyword(hotKeys_.Keyword(row)) !=
                                       TDictionaryItem::NormaliseKeyword(keyword);
    if (inUse && show) {
        shortCutExistsMsg_->ExecuteFmt({fromCp1252(ShortcutToKeyName(shortcut)),
                                        row == 0 ? "the hot key" : "another keyword"});
    }
    return inUse;
}

bool EntryCommands::KeywordInUse(int index, const std::string& keyword, bool show) {
    // The keyword is trimmed before the lookup. Index is the entry being edited (-1 for a new
    // one), so an entry found at its own index is no clash.
    const std::string trimmed(TDictionaryItem::Trim(keyword));
    const int found = dictionaries_.Dictionary().IndexOfKeyword(trimmed);
    const bool inUse = found >= 0 && found != index;
    if (inUse && show) keywordExistsMsg_->ExecuteFmt({fromCp1252(trimmed)});
    return inUse;
}

// ---- commands

// A menu item does nothing while the window is hidden; no command changes the list while a
// dictionary file is read or written (a save pumps events and would write a half-changed list).
bool EntryCommands::mayRun(CommandSender sender) const {
    return dictionaries_.CommandGuard(sender) && !dictionaries_.Busy().Busy();
}

TDictionaryItem* EntryCommands::currentRowEntry(int* index) const {
    // Grid row r is entry r - 1, so the title row, or a row past the list, gives null and leaves
    // *index unset.
    const int entry = entries_.Grid().CurrentRow() - 1;
    const TDictionaryList& list = dictionaries_.Dictionary();
    if (entry < 0 || entry >= list.Count()) return nullptr;
    if (index) *index = entry;
    return list.GetItem(entry);
}

bool EntryCommands::edit(TDictionaryItem& entry, TEntryEditMode mode, const std::string& title) {
    // Without an editor set, every edit counts as cancelled.
    return editor_ && editor_->EditDictionaryItem(entry, mode, title);
}

void EntryCommands::showAgain() {
    // The main window is asked back and events are pumped, so it is shown again before the command
    // goes on.
    host_.PostShowHideMain(true);
    host_.ProcessEvents();
    // An input session's review window or input box takes the focus back here once it exists.
}

bool EntryCommands::Add1Click(CommandSender sender) {
    if (!mayRun(sender)) return false;
    return AddEntry(std::make_unique<TDictionaryItem>());
}

bool EntryCommands::AddEntry(std::unique_ptr<TDictionaryItem> entry) {
    // A read-only file is reported by name here, before CanAddEntries, which would refuse without
    // a word.
    if (CurrentFileReadOnly()) {
        dictionaries_.FileReadOnlyMsg()->ExecuteFmt({qs(dictionaries_.CurrentFile())});
        return false;
    }
    if (!CanAddEntries()) return false;
    for (;;) {
        // While the application is minimised, the window is neither hidden before nor shown after
        // the editor.
        const bool minimized = host_.ApplicationMinimized();
        if (!minimized) host_.PostShowHideMain(false);
        TEntryEditMode mode = editmode::All;
        // Each pass may prefill keyword and text from pending_, and when it does the mode also
        // gets OkEnabled.
        if (pending_) {
            if (std::optional<PendingEntry> left = pending_()) {
                entry->SetKeyword(left->keyword);
                if (left->text) entry->SetText(*left->text);
                mode |= editmode::OkEnabled;
            }
        }
        bool confirmed = false;
        try {
            confirmed = edit(*entry, mode, "Add");
        } catch (...) {
            if (!minimized) showAgain();
            throw;
        }
        if (!minimized) showAgain();
        if (!confirmed) return false;
        // A taken keyword or shortcut shows its box, and the loop reopens the editor on the same
        // entry, keeping the user's input.
        if (KeywordInUse(-1, entry->GetKeyword(), true)) continue;
        if (ShortcutInUse(entry->GetKeyword(), entry->GetShortCut(), true)) continue;
        TDictionaryList& list = dictionaries_.Dictionary();
        const int index = list.Add(entry);
        // A negative index means the list refused the entry, so nothing is marked modified.
        if (index < 0) return false;
        dictionaries_.SetModified(true);
        host_.RefreshGrid(index);
        entries_.ShowKeywordEntry();
        return true;
    }
}

bool EntryCommands::Duplicate1Click(CommandSender sender) {
    if (!mayRun(sender) || !CanAddEntries()) return false;
    const TDictionaryItem* source = currentRowEntry();
    if (!source) return false;
    auto copy = std::make_unique<TDictionaryItem>();
    copy->Assign(*source);
    // The copy belongs to the current dictionary even when its source came from a linked one.
    copy->SetLinkIndex(0);
    return AddEntry(std::move(copy));
}

void EntryCommands::Modify1Click(CommandSender sender) {
    if (!mayRun(sender)) return;
    const TDictionaryItem* entry = currentRowEntry();
    if (!entry) return;
    // An entry that cannot be changed, or any entry while the file is read-only, is opened
    // read-only instead.
    if (!CanModifyEntry(entry) || CurrentFileReadOnly()) {
        View1Click();
        return;
    }
    // The editor works on a copy, and the former keyword is kept to find the entry again after the
    // modal loop.
    const std::string formerKeyword = entry->GetKeyword();
    auto copy = std::make_unique<TDictionaryItem>();
    copy->Assign(*entry);
    TDictionaryList& list = dictionaries_.Dictionary();
    for (;;) {
        host_.PostShowHideMain(false);
        const bool confirmed = edit(*copy, editmode::All, "Modify");
        showAgain();
        if (!confirmed) return;
        // The editor's modal loop runs other events: the entry is found again by its keyword,
        // and nothing happens when it has gone meanwhile.
        const int index = list.IndexOfKeyword(formerKeyword);
        if (index < 0) return;
        if (KeywordInUse(index, copy->GetKeyword(), true)) continue;
        // The shortcut is checked against the former keyword, so keeping the entry's own shortcut
        // is no clash, even when the keyword changes.
        if (ShortcutInUse(formerKeyword, copy->GetShortCut(), true)) continue;
        dictionaries_.SetModified(true);
        // The old entry is removed and the edited copy added, and the grid is rebuilt at the index
        // Add returned.
        list.RemoveAt(index);
        const int added = list.Add(copy);
        host_.RefreshGrid(added);
        entries_.ShowKeywordEntry();
        return;
    }
}

void EntryCommands::View1Click() {
    int index = -1;
    const TDictionaryItem* entry = currentRowEntry(&index);
    if (!entry) return;
    TDictionaryItem copy;
    copy.Assign(*entry);
    std::string title = "Read Only";
    // A linked entry's title adds its source file in upper case after "Linked from".
    if (copy.GetLinkIndex() != 0) title += " - Linked from " + qs(EntrySourceFile(index)).toUpper().toStdString();
    host_.HideMainWindow();
    try {
        // The editor gets a copy that is dropped afterwards, so nothing done in the viewer reaches
        // the list.
        edit(copy, 0, title);
    } catch (...) {
        host_.ShowMainWindowAgain();
        throw;
    }
    host_.ShowMainWindowAgain();
}

void EntryCommands::Remove1Click(CommandSender sender) {
    // A cut without an entry clipboard could never copy: it asks nothing and removes nothing.
    if (!mayRun(sender) || !clipboard_) return;
    EntryGridView& grid = entries_.Grid();
    const int count = dictionaries_.Dictionary().Count();
    const int current = grid.CurrentRow() - 1;
    const int top = grid.SelectionTop() - 1;
    const int bottom = grid.SelectionBottom() - 1;
    const auto valid = [count](int index) { return index >= 0 && index < count; };
    // Current row and both selection ends must be entries, and the selection must not be reversed.
    if (!valid(current) || !valid(top) || !valid(bottom) || bottom < top) return;
    removeSelection(current, top, bottom);
}

void EntryCommands::removeSelection(int current, int top, int bottom) {
    TDictionaryList& list = dictionaries_.Dictionary();
    // The boxes run other events: every index is checked again before it is used.
    const auto stillThere = [&list](int index) { return index >= 0 && index < list.Count(); };
    // Nothing is taken out unless the clipboard holds what the user was told it would.
    const auto copied = [this] { return clipboard_->Copy1Click(); };
    const int n = bottom - top + 1;
    // With one selected entry, the current row is the one removed, after its own read-only check
    // and confirmation.
    if (n == 1) {
        const TDictionaryItem* entry = list.GetItem(current);
        const QString keyword = fromCp1252(entry->GetKeyword());
        if (!CanRemoveEntry(entry)) {
            readOnlyMsg_->ExecuteFmt({keyword});
            return;
        }
        // The entry goes only after Yes, a successful copy, and a check that its index still
        // exists after the box's event loop.
        if (removeMsg_->ExecuteFmt({keyword}) != mrYes || !copied() || !stillThere(current)) return;
        dictionaries_.SetModified(true);
        list.RemoveAt(current);
        host_.RefreshGrid(current);
        entries_.ShowKeywordEntry();
        return;
    }
    // With several entries there is one confirmation and one copy of the whole selection.
    if (removeSelectedMsg_->ExecuteFmt({n}) != mrYes || !copied()) return;
    dictionaries_.SetModified(true);
    // Removal runs from bottom to top so that indices still to be visited keep their place; a
    // locked or linked entry stays and gets its own box.
    for (int index = bottom; index >= top; --index) {
        if (!stillThere(index)) continue;
        const TDictionaryItem* entry = list.GetItem(index);
        if (CanRemoveEntry(entry)) {
            list.RemoveAt(index);
        } else {
            readOnlyMsg_->ExecuteFmt({fromCp1252(entry->GetKeyword())});
        }
    }
    // The grid is rebuilt at the former top index.
    host_.RefreshGrid(top);
    entries_.ShowKeywordEntry();
}

EntryCommandStates EntryCommands::UpdateCommandStates() const {
    // Items that need the entry clipboard are off without one. Modify needs a selected entry with
    // at most one selected, and Duplicate adds Add's conditions. Remove with several selected is
    // offered without checking each entry, since removeSelection reports the ones it keeps.
    EntryCommandStates states;
    states.enableLinksChecked =
        settings_.option(opt::EnableDictionaryLinks) && !settings_.linkedDictionaries.empty();
    states.showShortcutsChecked = settings_.displayShortCuts;
    states.showTextToTypeBoxChecked = settings_.showTextToTypeBox;
    const int selected = entries_.SelectedIndex();
    const int count = entries_.SelectedEntryCount();
    const TDictionaryItem* entry = selected >= 0 ? dictionaries_.Dictionary().GetItem(selected) : nullptr;
    states.add = CanAddEntries();
    states.modify = entry && count <= 1;
    states.remove = clipboard_ && (count > 1 || CanRemoveEntry(entry));
    states.copy = clipboard_ && entry;
    states.paste = clipboard_ && clipboard_->HoldsEntries();
    states.duplicate = entry && states.add && count < 2;
    states.closeFile = dictionaries_.Tabs().Count() > 0;
    states.saveFile = dictionaries_.CanSaveDictionary();
    return states;
}

} // namespace tv
