#pragma once
// The main window's settings: the values, the setters that keep their rules and pass them on to
// the window and the hook library, and the orders in which [MainForm], [Preferences],
// [LinkedDictionaries] and [FileShortcuts] are read at start-up and written afterwards.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/Settings.h"
#include "app/SettingsView.h"
#include "platform/HookLibrary.h"
#include "store/core/IniFile.h"

namespace tv {

class MainSettings {
public:
    // Starts at the defaults of the view's fonts. Both must outlive this object.
    MainSettings(SettingsView& view, HookLibrary& hooks);

    const Settings& values() const { return values_; }
    // Option words, lists, colours and other values without a setter of their own.
    Settings& values() { return values_; }

    // Every character above the blank, lower-cased (cp1252).
    void SetAlphaChars(std::string_view text);
    // Negative becomes 0. Both pause setters hand the pair on with SetPause.
    void SetPauseDelay(int milliseconds);
    // 0 or less becomes 1.
    void SetKeystrokeInterval(int keystrokes);
    void SetHotKey(TShortCut shortcut);
    // 0 becomes Shift+Ins; the key code of the paste key is kept with it.
    void SetClipboardCommand(TShortCut shortcut);
    void SetBackgroundColor(int32_t colour);
    int32_t GetBackgroundColor() const { return values_.backgroundColor; }
    void SetEditorFont(const FontSpec& font);
    // The grid's rows are the font's line height plus 4.
    void SetGridFont(const FontSpec& font);
    FontSpec GetGridFont() const { return values_.gridFont; }
    void SetSuggestionFont(const FontSpec& font);

    struct ReadResult {
        bool switchFocusDelayAbsent = false;   // the caller writes the default back
    };
    // The start-up read, in its order; now is the start of new key statistics.
    ReadResult ReadIni(IniFile& ini, TDateTime now);

    // [Preferences] as the Preferences dialog's OK writes it. autoReplaceSetOptions hands the
    // replace word to the auto-replace engine at its place in the order.
    void WritePreferences(IniFile& ini, const std::function<void(uint16_t)>& autoReplaceSetOptions);
    // The part written whenever the settings are saved: placement, key statistics, the values
    // the user changes in the window itself, and the two lists, each list in one write. The key
    // statistics are the given ones (this run's joined with the stored), else the stored ones.
    void WriteExitPart(IniFile& ini, const std::optional<KeyStatistics>& statistics = std::nullopt);

    // Both counts 0, this run's hook counters too, and the statistics start at now.
    void ResetKeyStatistics(TDateTime now);

    // Ticks or clears the window's AutoReplace check box when it differs from the bit; the box
    // then applies it as a click would.
    void SyncAutoReplaceCheck();

private:
    void readKeyStatistics(IniFile& ini, TDateTime now);
    void readLayout(IniFile& ini);
    void readReplaceOptions(IniFile& ini);
    ReadResult readGeneralOptions(IniFile& ini);
    void readLinkedDictionaries(IniFile& ini);
    void readFileShortcuts(IniFile& ini);

    SettingsView& view_;
    HookLibrary& hooks_;
    Settings values_;
};

// The SwitchFocusDelay that start-up writes when the key was absent.
void WriteSwitchFocusDelayDefault(IniFile& ini);

// Reads the settings at start-up and, unless this is a second instance (which leaves the file
// untouched), writes the SwitchFocusDelay default back at once when it was absent.
void LoadIniSettings(MainSettings& settings, IniFile& ini, bool secondInstance, TDateTime now);

} // namespace tv
