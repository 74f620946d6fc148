/*
 * Keeps the hot-key table and the set of keys the keyboard layer is told to hold back.
 * BuildHotKeyTable rebuilds the table from the settings and the dictionary, has the engine apply
 * its settings, then calls UpdateClaimableKeys, because the table's shortcuts are part of that
 * set. UpdateClaimableKeys merges the engine's trigger keys, the table's shortcuts, the file
 * shortcuts and the suggestion keys into one sorted list without duplicates. It passes the list to
 * the hooks only when it differs from the last list sent.
 */
#include "app/MainWindowShortcutKeys.h"

#include <algorithm>

#include "app/MainWindowEngine.h"
#include "app/TMainForm.h"
#include "engine/ClaimableTriggerKeys.h"
#include "engine/KeyCharMap.h"

namespace tv {

namespace {
constexpr uint8_t kVkF1 = 0x70;
constexpr int kSuggestionKeys = 9;
} // namespace

MainWindowShortcutKeys::MainWindowShortcutKeys(TMainForm& form) : form_(form) {}

void MainWindowShortcutKeys::BuildHotKeyTable() {
    hotKeyTable_.BuildHotKeyTable(form_.Settings().values().hotKey, form_.Dictionary());
    form_.AutoReplace().ApplyEngineSettings();
    UpdateClaimableKeys();
}

void MainWindowShortcutKeys::UpdateClaimableKeys() {
    // A second instance never tells the keyboard layer anything, and claimableKeys_ keeps its old
    // value.
    if (form_.SecondInstance()) return;
    const Settings& values = form_.Settings().values();
    std::vector<TShortCut> keys = ClaimableTriggerKeys(values.replaceOptions, values.suggestionShortcutShiftState);
    for (const TShortCut key : hotKeyTable_.Shortcuts()) keys.push_back(key);
    for (const FileShortcut& file : values.fileShortcuts) keys.push_back(file.shortcut);
    TShortCut modifiers = 0;
    if (values.suggestionShortcutShiftState & kStateShift) modifiers |= scShift;
    if (values.suggestionShortcutShiftState & kStateCtrl) modifiers |= scCtrl;
    if (values.suggestionShortcutShiftState & kStateAlt) modifiers |= scAlt;
    // The nine consecutive codes from kVkF1 upward, each with the suggestion modifiers OR-ed in,
    // so a setting of Shift plus Ctrl claims each of those keys only with both held.
    for (int i = 0; i < kSuggestionKeys; ++i) keys.push_back(static_cast<TShortCut>((kVkF1 + i) | modifiers));
    // Zero stands for no shortcut, as in IsFileShortcut, so it is never claimed.
    std::erase(keys, TShortCut(0));
    // Sorting and dropping duplicates makes the comparison below independent of the order in which
    // the sources were added.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // Unchanged set: the hooks are not told again.
    if (keys == claimableKeys_) return;
    claimableKeys_ = keys;
    form_.Hooks().setClaimableKeys(claimableKeys_);
}

bool MainWindowShortcutKeys::IsFileShortcut(TShortCut shortcut) const {
    // Zero never matches, even against a file entry whose shortcut is zero.
    if (shortcut == 0) return false;
    const std::vector<FileShortcut>& files = form_.Settings().values().fileShortcuts;
    return std::any_of(files.begin(), files.end(), [&](const FileShortcut& f) { return f.shortcut == shortcut; });
}

int MainWindowShortcutKeys::HotKeyTableRow(TShortCut shortcut) const { return hotKeyTable_.Row(shortcut); }

} // namespace tv
