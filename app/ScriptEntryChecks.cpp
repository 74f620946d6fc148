// The entry predicates tv_list asks: the entry commands' own, without their message boxes.
#include "app/EntryCommands.h"
#include "app/MainWindowShortcutKeys.h"
#include "app/ScriptHost.h"
#include "app/TMainForm.h"
#include "store/core/TDictionaryItem.h"

namespace tv {

namespace {

// Checks the index against Count() so the predicates below answer false for any index outside 0 to
// Count()-1, such as -1, instead of passing it on to GetItem.
const TDictionaryItem* entryAt(const TDictionaryList& dictionary, int index) {
    if (index < 0 || index >= dictionary.Count()) return nullptr;
    return dictionary.GetItem(index);
}

} // namespace

TDictionaryList& ScriptHost::Dictionary() { return form_.controller_->Dictionary(); }
bool ScriptHost::CanAddEntries() { return form_.Commands().CanAddEntries(); }

// False both when no entry exists at the index and when the commands refuse the entry;
// CanRemoveEntry below follows the same rule.
bool ScriptHost::CanModifyEntry(int index) {
    const TDictionaryItem* item = entryAt(Dictionary(), index);
    return item && form_.Commands().CanModifyEntry(item);
}

bool ScriptHost::CanRemoveEntry(int index) {
    const TDictionaryItem* item = entryAt(Dictionary(), index);
    return item && form_.Commands().CanRemoveEntry(item);
}

bool ScriptHost::KeywordInUse(int index, const std::string& keyword) {
    return form_.Commands().KeywordInUse(index, keyword, false);
}

bool ScriptHost::ShortcutInUse(const std::string& keyword, TShortCut shortcut) {
    return form_.Commands().ShortcutInUse(keyword, shortcut, false);
}

std::string ScriptHost::EntrySourceFile(int index) { return form_.Commands().EntrySourceFile(index); }

// Marks the whole dictionary modified through the controller; nothing here records which entry
// changed.
void ScriptHost::SetModified() { form_.controller_->SetModified(true); }
// Rebuilds the hot-key table, so shortcuts a script has changed take effect only after this call.
void ScriptHost::ShortcutsChanged() { form_.ShortcutKeys().BuildHotKeyTable(); }

} // namespace tv
