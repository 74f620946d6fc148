#pragma once
// What the statistics dialog needs of the main window.
#include <cstdint>

#include "store/core/DateTime.h"

namespace tv {

class Desktop;

class StatisticsHost {
public:
    virtual ~StatisticsHost() = default;
    // This run's counters joined with the stored ones; a reset when they make no sense.
    virtual void GetKeyStatistics(int32_t& autoKeys, int32_t& userKeys) = 0;
    virtual void ResetKeyStatistics() = 0;
    virtual TDateTime StatDate() const = 0;
    virtual bool MainWindowVisible() const = 0;
    virtual void HideMainWindow() = 0;
    virtual void ShowMainWindowAgain() = 0;
    virtual Desktop& DesktopService() = 0;   // the speed test's beep
};

} // namespace tv
