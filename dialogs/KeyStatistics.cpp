/*
 * Does the key statistics arithmetic in 64 bits and turns the results into the statistics dialog's
 * label texts. JoinKeyStatistics adds this run's counters to the stored ones and returns them only
 * if both sums fit 32 bits. AutoPercent gives the program's share of all characters. TimeSavedText
 * converts characters at a typing speed into a rounded day, hour, minute and second phrase. The
 * label functions put these numbers into FormatText patterns.
 */
#include "dialogs/KeyStatistics.h"

#include <limits>

#include "store/ui/FmtValue.h"

namespace tv {
namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;

// The upper bound is the int32 maximum, so the static_casts in JoinKeyStatistics can never wrap;
// negative sums fail here too.
bool fitsStored(int64_t value) { return value >= 0 && value <= std::numeric_limits<int32_t>::max(); }

// n / d rounded to the nearest integer, halves to even; n >= 0, d > 0.
int64_t roundedQuotient(int64_t n, int64_t d) {
    const int64_t q = n / d;
    const int64_t twiceRest = 2 * (n % d);
    // Example: n=150, d=100 gives q=1 and twiceRest=100, which equals d with q odd, so 2 is
    // returned; n=250 gives q=2, which is even, so it stays 2; n=151 rounds up to 2.
    if (twiceRest > d || (twiceRest == d && q % 2 != 0)) return q + 1;
    return q;
}

void appendPart(QString& text, int64_t count, const char* one, const char* many) {
    if (count <= 0) return;
    text += QString::number(count);
    text += QLatin1String(count == 1 ? one : many);
}

} // namespace

std::optional<JoinedKeyStatistics> JoinKeyStatistics(int64_t totalCount, int64_t autoCount,
                                                     int64_t clipboardBytes, int64_t storedAuto,
                                                     int64_t storedUser) {
    const int64_t autoKeys = autoCount + clipboardBytes + storedAuto;
    // Subtracting autoCount leaves only what the user typed this run; a stored count that is
    // already negative can make this fall below 0, which fitsStored then rejects.
    const int64_t userKeys = totalCount - autoCount + storedUser;
    if (!fitsStored(autoKeys) || !fitsStored(userKeys)) return std::nullopt;
    return JoinedKeyStatistics{static_cast<int32_t>(autoKeys), static_cast<int32_t>(userKeys)};
}

int64_t AutoPercent(int64_t autoKeys, int64_t userKeys) {
    const int64_t sum = autoKeys + userKeys;
    // Integer division truncates: 2 auto and 1 user gives 200/3 = 66, not 67.
    return sum == 0 ? 0 : autoKeys * 100 / sum;
}

QString TimeSavedText(int32_t autoKeys, int32_t cpm) {
    if (autoKeys <= 0 || cpm <= 0) return QStringLiteral("0 seconds");
    // Example: 100 keys at 40 cpm gives 6000/40 = 150 seconds, which becomes "2 minutes 30 seconds
    // " with its trailing space; 1 key at 200 cpm rounds 0.3 to 0 and yields an empty text.
    const int64_t seconds = roundedQuotient(int64_t{autoKeys} * kSecondsPerMinute, cpm);
    QString text;
    appendPart(text, seconds / kSecondsPerDay, " day ", " days ");
    appendPart(text, seconds % kSecondsPerDay / kSecondsPerHour, " hour ", " hours ");
    appendPart(text, seconds % kSecondsPerHour / kSecondsPerMinute, " minute ", " minutes ");
    appendPart(text, seconds % kSecondsPerMinute, " second ", " seconds ");
    return text;
}

QString TotalLblText(int64_t userKeys) {
    return FormatText(QStringLiteral("You typed %d characters."), {userKeys});
}

QString AutoLblText(int64_t autoKeys, int64_t userKeys) {
    return FormatText(QStringLiteral("Tavelkorn typed %d characters (%d%% of the total)."),
                      {autoKeys, AutoPercent(autoKeys, userKeys)});
}

QString TimeSavedLblText(int32_t autoKeys, int32_t cpm) {
    return FormatText(QStringLiteral("Tavelkorn saved you %s of work."), {TimeSavedText(autoKeys, cpm)});
}

} // namespace tv
