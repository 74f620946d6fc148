#pragma once
// The Preferences command: runs the dialog and, on OK, writes [Preferences], saves the rest of
// the settings and brings the window up to date. The dialog and the main window are seams, so
// that the order can be checked without either.
#include <cstdint>

#include "app/MainSettings.h"
#include "store/core/IniFile.h"

namespace tv {

struct PreferencesResult {
    bool ok = false;
    bool linksListChanged = false;   // the link list was edited while this dialog was open
};

class PreferencesRunner {
public:
    virtual ~PreferencesRunner() = default;
    // Shows the dialog at page with the current values; on OK it has written them back through
    // the settings' setters and values before it returns.
    virtual PreferencesResult ShowPreferences(int page, MainSettings& settings) = 0;
};

// The main window's part.
class PreferencesHost {
public:
    virtual ~PreferencesHost() = default;
    virtual bool mainWindowVisible() const = 0;
    virtual void hideMainWindow() = 0;
    virtual void showMainWindowAgain() = 0;        // restores the application, normal state
    virtual void rebuildHotKeyTable() = 0;
    virtual void resetSuggestionKeys() = 0;        // only when the suggestion window exists
    virtual void autoReplaceSetOptions(uint16_t replaceOptions) = 0;
    virtual void saveSettings() = 0;
    virtual void reloadCurrent() = 0;               // reloads the dictionary with its links
};

// A failure to write the settings file raises EIniFileException.
void EditPreferences(int page, PreferencesRunner& runner, PreferencesHost& host, MainSettings& settings,
                     IniFile& ini);

} // namespace tv
