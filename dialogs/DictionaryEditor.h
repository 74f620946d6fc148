#pragma once
// The entry editor of tv10: runs a fresh "Dictionary Text" form for each entry, with the
// suggestion window switched off while it is open.
#include "dialogs/EntryEditor.h"

namespace tv {

class EntryEditorHost;

class DictionaryEditor : public EntryEditor {
public:
    explicit DictionaryEditor(EntryEditorHost& host) : host_(host) {}

    bool EditDictionaryItem(TDictionaryItem& item, TEntryEditMode mode, const std::string& title) override;

private:
    EntryEditorHost& host_;
};

} // namespace tv
