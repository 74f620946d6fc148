/*
 * Hosts the Preferences command for TMainForm. EditPreferences opens the ini file and passes the
 * dialog, this host and the settings to the shared EditPreferences. That call comes back through
 * the overrides to hide and reshow the window, rebuild the hot-key table and suggestion keys, pass
 * replace options, save the settings and reload the current dictionary.
 */
#include "app/MainWindowPreferencesHost.h"

#include "app/MainWindowActivation.h"
#include "app/MainWindowEngine.h"
#include "app/MainWindowPreferences.h"
#include "app/MainWindowShortcutKeys.h"
#include "app/TMainForm.h"

namespace tv {

MainWindowPreferencesHost::MainWindowPreferencesHost(TMainForm& form, MainWindowPreferences& dialog)
    : form_(form), dialog_(dialog) {}

void MainWindowPreferencesHost::EditPreferences(int page) {
    // An error from opening the ini file or from the editing is shown on the form rather than
    // passed on; the ini lives only for this call.
    try {
        IniFile ini = OpenIniFile();
        tv::EditPreferences(page, dialog_, *this, form_.Settings(), ini);
    } catch (const std::exception& e) {
        form_.ShowException(e);
    }
}

bool MainWindowPreferencesHost::mainWindowVisible() const { return form_.isVisible(); }
void MainWindowPreferencesHost::hideMainWindow() { form_.hide(); }
void MainWindowPreferencesHost::showMainWindowAgain() { form_.Activation().ShowMainWindowAgain(); }
void MainWindowPreferencesHost::rebuildHotKeyTable() { form_.ShortcutKeys().BuildHotKeyTable(); }
void MainWindowPreferencesHost::resetSuggestionKeys() { form_.AutoReplace().ResetSuggestionKeys(); }
void MainWindowPreferencesHost::autoReplaceSetOptions(uint16_t replaceOptions) {
    form_.AutoReplaceSetOptions(replaceOptions);
}
void MainWindowPreferencesHost::saveSettings() { form_.SaveSettings(); }
void MainWindowPreferencesHost::reloadCurrent() { form_.Dictionaries().ReloadCurrent(); }

} // namespace tv
