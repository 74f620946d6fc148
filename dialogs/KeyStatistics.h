#pragma once
// The arithmetic of the key statistics, in 64 bits so that no count can overflow on the way:
// joining this run's counters with the stored ones, the share the program typed, and the time
// that saved at the user's typing speed. The statistics dialog's label texts come from here.
#include <QString>
#include <cstdint>
#include <optional>

namespace tv {

struct JoinedKeyStatistics {
    int32_t autoKeys = 0;
    int32_t userKeys = 0;
    bool operator==(const JoinedKeyStatistics&) const = default;
};

// AutoKeys = auto + clipboard bytes + stored auto; UserKeys = total - auto + stored user. None
// when either is negative or does not fit the 32 bits the settings file keeps: the statistics
// are then reset.
std::optional<JoinedKeyStatistics> JoinKeyStatistics(int64_t totalCount, int64_t autoCount,
                                                     int64_t clipboardBytes, int64_t storedAuto,
                                                     int64_t storedUser);

// autoKeys * 100 div (autoKeys + userKeys); 0 when the sum is 0.
int64_t AutoPercent(int64_t autoKeys, int64_t userKeys);

// The time autoKeys characters take at cpm characters a minute, to the nearest second (halves
// to even): "1 day 2 hours 3 minutes 4 seconds ", each part only when it is above 0. "0 seconds"
// when either number is not above 0; empty when the time rounds to no second at all.
QString TimeSavedText(int32_t autoKeys, int32_t cpm);

// The statistics dialog's labels.
QString TotalLblText(int64_t userKeys);
QString AutoLblText(int64_t autoKeys, int64_t userKeys);
QString TimeSavedLblText(int32_t autoKeys, int32_t cpm);

} // namespace tv
