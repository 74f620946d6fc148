#pragma once
// The Preferences dialog over the main window's settings: the dialog's target is the settings
// with their setters (and their rules), the hook library's safe mode, and the window's menu and
// Open dialog.
#include <functional>
#include <optional>
#include <string>

#include "app/EditPreferences.h"
#include "platform/HookLibrary.h"

namespace tv {

struct MainWindowPreferencesParts {
    std::function<void()> fileShortcutsChanged;                  // rebuild the menu and keys
    std::function<std::string()> currentDictionaryPath;
    std::function<std::optional<std::string>()> chooseLinkFile;  // the Open dictionary dialog
    std::function<void(int)> help;                                // the main window's help
};

class MainWindowPreferences : public PreferencesRunner {
public:
    MainWindowPreferences(HookLibrary& hooks, MainWindowPreferencesParts parts);

    PreferencesResult ShowPreferences(int page, MainSettings& settings) override;

private:
    HookLibrary& hooks_;
    MainWindowPreferencesParts parts_;
};

} // namespace tv
