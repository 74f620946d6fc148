#pragma once
// The keys the main window answers anywhere: the hot-key table (the hot key and the entries'
// shortcuts), the file shortcuts, and the keys the keyboard layer is told to hold back. Owned by
// TMainForm; the key routing and the engine's requests ask it.
#include <cstdint>
#include <vector>

#include "engine/HotKeyTable.h"
#include "engine/ShortcutTableQuery.h"

namespace tv {

class TMainForm;

class MainWindowShortcutKeys : public ShortcutTableQuery {
public:
    explicit MainWindowShortcutKeys(TMainForm& form);

    HotKeyTable& HotKeys() { return hotKeyTable_; }
    const HotKeyTable& HotKeys() const { return hotKeyTable_; }
    // The table rebuilt from the hot key and the current dictionary, and the engine told.
    void BuildHotKeyTable();
    // The keyboard layer holds back the engine's triggers, the program's shortcuts and the
    // suggestion keys; it is told again whenever one of them may have changed.
    void UpdateClaimableKeys();
    // As last set.
    const std::vector<uint16_t>& ClaimableKeys() const { return claimableKeys_; }

    // ShortcutTableQuery.
    bool IsFileShortcut(TShortCut shortcut) const override;
    int HotKeyTableRow(TShortCut shortcut) const override;

private:
    TMainForm& form_;
    HotKeyTable hotKeyTable_;
    std::vector<uint16_t> claimableKeys_;
};

} // namespace tv
