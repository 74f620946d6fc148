#pragma once
// What the Preferences dialog works on: the main window's values to copy in and, on OK, the
// calls with effects, which the dialog makes in this order: SetHotKey, SetClipboardCommand,
// SetPauseDelay, SetKeystrokeInterval, EnableSafeMode, SetBackgroundColor, SetEditorFont,
// SetGridFont, SetSuggestionFont, SetFileShortcuts, SetLinkedDictionaries. The option words,
// the other colours and the Alt+Ins and suggestion values it writes into values().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Settings.h"

namespace tv {

class PreferencesTarget {
public:
    virtual ~PreferencesTarget() = default;

    virtual Settings& values() = 0;

    virtual void SetHotKey(TShortCut shortcut) = 0;
    virtual void SetClipboardCommand(TShortCut shortcut) = 0;
    virtual void SetPauseDelay(int milliseconds) = 0;
    virtual void SetKeystrokeInterval(int keystrokes) = 0;
    virtual void EnableSafeMode(bool on) = 0;   // the hook library
    virtual void SetBackgroundColor(int32_t colour) = 0;
    virtual void SetEditorFont(const FontSpec& font) = 0;
    virtual void SetGridFont(const FontSpec& font) = 0;
    virtual void SetSuggestionFont(const FontSpec& font) = 0;
    // Replaces the file shortcuts and rebuilds the Shortcuts menu.
    virtual void SetFileShortcuts(const std::vector<FileShortcut>& shortcuts) = 0;
    virtual void SetLinkedDictionaries(const std::vector<std::string>& paths) = 0;

    // The current dictionary's path (UTF-8); empty when there is none.
    virtual std::string currentDictionaryPath() const = 0;
    // The main window's Open dictionary dialog, preset with the current dictionary (or the
    // configuration folder); the chosen path, or none.
    virtual std::optional<std::string> ChooseLinkFile() = 0;
    // The main window's help for a context number (this dialog's and those it opens).
    virtual void HelpContext(int context) = 0;
};

} // namespace tv
