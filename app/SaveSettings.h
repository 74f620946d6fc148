#pragma once
// Saving the settings at closing, after every dictionary write and after Preferences OK:
// HISTORY.CFG, PAGES.CFG and the part of the settings file that changes while the program runs.
#include <optional>
#include <string>
#include <vector>

#include "app/MainSettings.h"
#include "store/core/IniFile.h"
#include "store/core/SafeWrite.h"

namespace tv {

// What the main window is at the moment of saving.
struct SaveSettingsState {
    bool secondInstance = false;   // writes nothing at all
    bool initialized = false;      // start-up has finished; before it nothing is written
    bool settingsRead = false;     // the settings file was read; without it only the lists are
    std::string configDir;
    std::string currentFile;       // the current dictionary, empty when none
    std::vector<std::string> history;    // newest first, without the current dictionary
    std::vector<std::string> tabTexts;   // in tab order
    std::optional<KeyStatistics> keyStatistics;   // the counts to write; none: the stored ones
};

// HISTORY.CFG gets the current dictionary and then the history, PAGES.CFG the tabs; a failure of
// either leaves that file as it was and is not reported. A failure of the settings file raises
// EIniFileException. cfgInterposer lets a test put a stream between the lists and their files.
void SaveSettings(const SaveSettingsState& state, MainSettings& settings, IniFile& ini,
                  const StreamInterposer& cfgInterposer = {});

} // namespace tv
