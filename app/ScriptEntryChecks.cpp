// The entry predicates tv_list asks, over the main window's dictionary and hot-key table. They
// stand in for the entry commands' own until those are shared.
#include "app/ScriptHost.h"
#include "app/TMainForm.h"
#include "store/core/PathUtils.h"
#include "store/core/TDictionaryItem.h"

namespace tv {

namespace {

const TDictionaryItem* entryAt(const TDictionaryList& dictionary, int index) {
    if (index < 0 || index >= dictionary.Count()) return nullptr;
    return dictionary.GetItem(index);
}

} // namespace

TDictionaryList& ScriptHost::Dictionary() { return form_.controller_->Dictionary(); }
bool ScriptHost::CanAddEntries() { return form_.CanAddEntries(); }

bool ScriptHost::CanModifyEntry(int index) {
    const TDictionaryItem* item = entryAt(Dictionary(), index);
    return item && !item->Locked() && item->GetLinkIndex() == 0;
}

bool ScriptHost::CanRemoveEntry(int index) {
    return CanModifyEntry(index) && !IsFileReadOnly(form_.controller_->CurrentFile());
}

bool ScriptHost::KeywordInUse(int index, const std::string& keyword) {
    const int found = Dictionary().IndexOfKeyword(TDictionaryItem::Trim(keyword));
    return found >= 0 && found != index;
}

bool ScriptHost::ShortcutInUse(const std::string& keyword, TShortCut shortcut) {
    if (shortcut == 0) return false;
    const HotKeyTable& table = form_.HotKeys();
    const int row = table.Row(shortcut);
    if (row < 0) return false;
    if (row == 0) return true;
    return TDictionaryItem::NormaliseKeyword(table.Keyword(row)) != TDictionaryItem::NormaliseKeyword(keyword);
}

std::string ScriptHost::EntrySourceFile(int index) {
    const TDictionaryItem* item = entryAt(Dictionary(), index);
    if (!item) return {};
    const auto& links = form_.settings_->values().linkedDictionaries;
    const int link = item->GetLinkIndex();
    if (link > 0) return link <= static_cast<int>(links.size()) ? links[link - 1] : std::string();
    return form_.controller_->CurrentFile();
}

void ScriptHost::SetModified() { form_.controller_->SetModified(true); }
void ScriptHost::ShortcutsChanged() { form_.BuildHotKeyTable(); }

} // namespace tv
