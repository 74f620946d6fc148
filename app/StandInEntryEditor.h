#pragma once
// A plain entry editor until the full one is wired: keyword, description and text with OK and
// Cancel; nothing can be changed in mode 0.
#include "dialogs/EntryEditor.h"

class QWidget;

namespace tv {

class StandInEntryEditor : public EntryEditor {
public:
    explicit StandInEntryEditor(QWidget* parent = nullptr) : parent_(parent) {}
    bool EditDictionaryItem(TDictionaryItem& item, TEntryEditMode mode, const std::string& title) override;

private:
    QWidget* parent_;
};

} // namespace tv
