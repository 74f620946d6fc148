/*
 * Runs the Preferences dialog against the main window's settings. ShowPreferences builds a
 * short-lived SettingsTarget around the settings, the hook library and the stored callbacks, and
 * hands it to the dialog. The dialog's outcome is reduced to whether OK was pressed and whether
 * the linked-dictionaries list changed. The target lives only for that one call.
 */
#include "app/MainWindowPreferences.h"

#include "dialogs/TPreferencesDlg.h"

namespace tv {
namespace {

// Each setter goes through MainSettings, so the settings' own rules apply; safe mode goes to the
// hook library instead. The target holds references only, so it must not outlive the
// ShowPreferences call that builds it.
class SettingsTarget : public PreferencesTarget {
public:
    SettingsTarget(MainSettings& settings, HookLibrary& hooks, const MainWindowPreferencesParts& parts)
        : settings_(settings), hooks_(hooks), parts_(parts) {}

    Settings& values() override { return settings_.values(); }
    void SetHotKey(TShortCut shortcut) override { settings_.SetHotKey(shortcut); }
    void SetClipboardCommand(TShortCut shortcut) override { settings_.SetClipboardCommand(shortcut); }
    void SetPauseDelay(int milliseconds) override { settings_.SetPauseDelay(milliseconds); }
    void SetKeystrokeInterval(int keystrokes) override { settings_.SetKeystrokeInterval(keystrokes); }
    void EnableSafeMode(bool on) override { hooks_.EnableSafeMode(on); }
    void SetBackgroundColor(int32_t colour) override { settings_.SetBackgroundColor(colour); }
    void SetEditorFont(const FontSpec& font) override { settings_.SetEditorFont(font); }
    void SetGridFont(const FontSpec& font) override { settings_.SetGridFont(font); }
    void SetSuggestionFont(const FontSpec& font) override { settings_.SetSuggestionFont(font); }
    void SetFileShortcuts(const std::vector<FileShortcut>& shortcuts) override {
        // The list is stored first, so the callback that rebuilds the menu and keys sees the new
        // shortcuts; with no callback set, nothing is rebuilt.
        settings_.values().fileShortcuts = shortcuts;
        if (parts_.fileShortcutsChanged) parts_.fileShortcutsChanged();
    }
    void SetLinkedDictionaries(const std::vector<std::string>& paths) override {
        settings_.values().linkedDictionaries = paths;
    }
    std::string currentDictionaryPath() const override {
        // Each callback left unset gives a neutral answer: an empty path here, no file chosen
        // below, and no help shown.
        return parts_.currentDictionaryPath ? parts_.currentDictionaryPath() : std::string();
    }
    std::optional<std::string> ChooseLinkFile() override {
        return parts_.chooseLinkFile ? parts_.chooseLinkFile() : std::nullopt;
    }
    void HelpContext(int context) override {
        if (parts_.help) parts_.help(context);
    }

private:
    MainSettings& settings_;
    HookLibrary& hooks_;
    // Refers to MainWindowPreferences' own parts_, which outlive the target.
    const MainWindowPreferencesParts& parts_;
};

} // namespace

// The callbacks are moved in and kept for every later dialog.
MainWindowPreferences::MainWindowPreferences(HookLibrary& hooks, MainWindowPreferencesParts parts)
    : hooks_(hooks), parts_(std::move(parts)) {}

PreferencesResult MainWindowPreferences::ShowPreferences(int page, MainSettings& settings) {
    SettingsTarget target(settings, hooks_, parts_);
    const PreferencesOutcome outcome = tv::ShowPreferences(page, target);
    return {outcome.ok, outcome.linksListChanged};
}

} // namespace tv
