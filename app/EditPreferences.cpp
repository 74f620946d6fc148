#include "app/EditPreferences.h"

namespace tv {

// Runs the Preferences dialog with the main window hidden. On OK, it rebuilds the keys, writes
// [Preferences], passing the option word to auto-replace, saves the remaining settings and reloads
// the dictionary when linking changed.
void EditPreferences(int page, PreferencesRunner& runner, PreferencesHost& host, MainSettings& settings,
                     IniFile& ini) {
    const bool wasVisible = host.mainWindowVisible();
    // Read before the dialog, which writes the new values back on OK.
    const bool linksWereOn = settings.values().option(opt::EnableDictionaryLinks);
    if (wasVisible) host.hideMainWindow();

    const PreferencesResult result = runner.ShowPreferences(page, settings);
    if (wasVisible) host.showMainWindowAgain();
    if (!result.ok) return;

    host.rebuildHotKeyTable();
    host.resetSuggestionKeys();
    settings.WritePreferences(ini, [&](uint16_t word) { host.autoReplaceSetOptions(word); });
    host.saveSettings();

    const bool linksOn = settings.values().option(opt::EnableDictionaryLinks);
    // A reload happens when linking is toggled, or when it stays on and the link list was edited.
    // An edited list with linking off reloads nothing.
    if (linksOn != linksWereOn || (linksOn && result.linksListChanged)) host.reloadCurrent();
    settings.SyncAutoReplaceCheck();
}

} // namespace tv
