#pragma once
// The Preferences command on the main window: the dialog at a page, and what the window does
// around it and after an OK. Owned by TMainForm.
#include "app/EditPreferences.h"

namespace tv {

class MainWindowPreferences;
class TMainForm;

class MainWindowPreferencesHost : public PreferencesHost {
public:
    MainWindowPreferencesHost(TMainForm& form, MainWindowPreferences& dialog);

    // The dialog at page, the settings written on OK; errors are shown.
    void EditPreferences(int page);

    bool mainWindowVisible() const override;
    void hideMainWindow() override;
    void showMainWindowAgain() override;
    void rebuildHotKeyTable() override;
    void resetSuggestionKeys() override;
    void autoReplaceSetOptions(uint16_t replaceOptions) override;
    void saveSettings() override;
    void reloadCurrent() override;

private:
    TMainForm& form_;
    MainWindowPreferences& dialog_;
};

} // namespace tv
