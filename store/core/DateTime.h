#pragma once
// Date and time values as the settings and statistics keep them: a TDateTime is a count of days
// since 30 December 1899, midnight, with the time of day as its fraction, in local time.
#include <chrono>
#include <string>
#include <string_view>

namespace tv {

using TDateTime = double;

// The local date and time of a moment.
TDateTime ToDateTime(std::chrono::system_clock::time_point moment);

// "yyyymmddhhnnss"; empty when the value is no date of the years 1 to 9999.
std::string DateTimeToTimeStamp(TDateTime value);
// The date and time of such a stamp; 0 when a part is no number or the date or time is invalid.
TDateTime TimeStampToDateTime(std::string_view stamp);

} // namespace tv
