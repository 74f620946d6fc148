#include "app/SaveSettings.h"

#include "app/LineLists.h"
#include "store/core/PathUtils.h"

namespace tv {
namespace {

// The current dictionary and the history the File menu shows: at most nine lines.
std::vector<std::string> historyLines(const SaveSettingsState& state) {
    std::vector<std::string> lines;
    if (!state.currentFile.empty()) lines.push_back(state.currentFile);
    for (const std::string& path : state.history) {
        if (lines.size() == kHistoryLength + 1) break;
        lines.push_back(path);
    }
    return lines;
}

void writeListQuietly(const std::string& path, const std::vector<std::string>& lines,
                      const StreamInterposer& interposer) {
    try {
        WriteLineList(path, lines, interposer);
    } catch (const std::exception&) {
        // The lists only help the next start; losing one write must not stop the closing.
    }
}

} // namespace

void SaveSettings(const SaveSettingsState& state, MainSettings& settings, IniFile& ini,
                  const StreamInterposer& cfgInterposer) {
    if (state.secondInstance || !state.initialized) return;
    writeListQuietly(JoinPath(state.configDir, kHistoryFileName), historyLines(state), cfgInterposer);
    writeListQuietly(JoinPath(state.configDir, kPagesFileName), state.tabTexts, cfgInterposer);
    if (state.settingsRead) settings.WriteExitPart(ini, state.keyStatistics);
}

} // namespace tv
