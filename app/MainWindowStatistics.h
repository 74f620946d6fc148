#pragma once
// The key statistics as the main window keeps them: the keyboard layer's counters and the
// clipboard's count joined with the stored counts, for the Statistics dialog and the settings.
// Owned by TMainForm.
#include "dialogs/StatisticsHost.h"

namespace tv {

class TMainForm;

class MainWindowStatistics : public StatisticsHost {
public:
    explicit MainWindowStatistics(TMainForm& form);

    // Nonsense (negative, beyond 32 bits) resets them all.
    void GetKeyStatistics(int32_t& autoKeys, int32_t& userKeys) override;
    void ResetKeyStatistics() override;
    TDateTime StatDate() const override;
    bool MainWindowVisible() const override;
    void HideMainWindow() override;
    void ShowMainWindowAgain() override;
    Desktop& DesktopService() override;

private:
    TMainForm& form_;
};

} // namespace tv
