#pragma once
// Date and time values as the settings and statistics keep them: a TDateTime is a count of days
// since 30 December 1899, midnight, with the time of day as its fraction, in local time.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

using TDateTime = double;

// The local date and time of a moment.
TDateTime ToDateTime(std::chrono::system_clock::time_point moment);

// "yyyymmddhhnnss"; empty when the value is no date of the years 1 to 9999.
std::string DateTimeToTimeStamp(TDateTime value);
// The date and time of such a stamp; none when a part is no number or the date or time is
// invalid.
std::optional<TDateTime> ParseTimeStamp(std::string_view stamp);
// ParseTimeStamp, or 0 for a stamp it cannot read.
TDateTime TimeStampToDateTime(std::string_view stamp);

struct CalendarDate {
    int year = 1;
    int month = 1;
    int day = 1;
    bool operator==(const CalendarDate&) const = default;
};

// A date typed in the order of the format's first m, d and y (any case), its parts split at the
// separator: two parts (month and day in that order, the year today's) or three, decimal digits
// only; month and day of 1-2 digits, the year of 1-4, a 1-2 digit year in today's century. Blanks
// around the text are ignored. None when the parts do not make a date of the years 1 to 9999.
std::optional<CalendarDate> StrToDateFmt(std::string_view text, std::string_view format, char separator,
                                         CalendarDate today);

} // namespace tv
