/*
 * Gives the Statistics dialog the key counts and the main-window actions it needs.
 * GetKeyStatistics joins the hooks' total and automatic key counts and the typing side's clipboard
 * byte count with the counts stored in the settings. When the join fails it resets everything and
 * reports zeros. The other methods forward to the form.
 */
#include "app/MainWindowStatistics.h"

#include "app/MainWindowActivation.h"
#include "app/MainWindowTyping.h"
#include "app/TMainForm.h"
#include "dialogs/KeyStatistics.h"
#include "engine/TypingDriver.h"
#include "platform/Clock.h"
#include "platform/ClockTime.h"

namespace tv {

MainWindowStatistics::MainWindowStatistics(TMainForm& form) : form_(form) {}

void MainWindowStatistics::GetKeyStatistics(int32_t& autoKeys, int32_t& userKeys) {
    const KeyStatistics& stored = form_.Settings().values().keyStatistics;
    HookLibrary& hooks = form_.Hooks();
    // JoinKeyStatistics returns nothing when the live and stored counts cannot be combined into
    // valid 32-bit counts.
    const std::optional<JoinedKeyStatistics> joined =
        JoinKeyStatistics(hooks.GetTotalKeyCount(), hooks.GetAutoKeyCount(), form_.Typing().ClipboardBytes(),
                          stored.autoKeys, stored.userKeys);
    if (!joined) {
        // The reset clears the clipboard count too and restarts the stored statistics, so the next
        // call begins from zero.
        ResetKeyStatistics();
        autoKeys = userKeys = 0;
        return;
    }
    autoKeys = joined->autoKeys;
    userKeys = joined->userKeys;
}

void MainWindowStatistics::ResetKeyStatistics() {
    form_.Typing().ResetClipboardBytes();
    // The clock's current time becomes the new statistics date that StatDate returns.
    form_.Settings().ResetKeyStatistics(ToDateTime(form_.ClockService().now()));
}

TDateTime MainWindowStatistics::StatDate() const { return form_.Settings().values().keyStatistics.statDate; }
bool MainWindowStatistics::MainWindowVisible() const { return form_.isVisible(); }
void MainWindowStatistics::HideMainWindow() { form_.hide(); }
void MainWindowStatistics::ShowMainWindowAgain() { form_.Activation().ShowMainWindowAgain(); }
Desktop& MainWindowStatistics::DesktopService() { return form_.DesktopService(); }

} // namespace tv
