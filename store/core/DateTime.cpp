/*
 * Converts between the TDateTime day count, local clock time, "yyyymmddhhnnss" stamps and dates
 * typed by users. daysFromCivil and civilFromDays map calendar dates to days from 1970-01-01 and
 * back. kEpochOffset moves that count to TDateTime's epoch, and encode adds the time of day as a
 * fraction. DateTimeToTimeStamp and ParseTimeStamp convert in opposite directions at whole-second
 * precision. StrToDateFmt checks and returns a CalendarDate without going through TDateTime.
 */
#include "store/core/DateTime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace tv {
namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t year, int month, int day) {
    // January and February count as the last months of the previous year, so a leap day always
    // falls at the end of the shifted year.
    year -= month <= 2;
    // Eras are 400-year cycles of 146097 days. Subtracting 399 makes the division round down for
    // negative years, since integer division truncates toward zero.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The constant makes 1970-01-01 come out as day 0.
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int64_t year;
    int month, day;
};

CivilDate civilFromDays(int64_t days) {
    // This reverses daysFromCivil: adding the same constant returns to the March-based era count.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 belong to the shifted year before, so one is added back to the year.
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// This is -25569, so 1970-01-01 encodes as 25569.0.
const int64_t kEpochOffset = daysFromCivil(1899, 12, 30);

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

TDateTime encode(int year, int month, int day, int hour, int minute, int second, int ms) {
    const double days = static_cast<double>(daysFromCivil(year, month, day) - kEpochOffset);
    // The time of day as a fraction of a day: 6:00 gives 0.25.
    const double time = ((hour * 60.0 + minute) * 60.0 + second + ms / 1000.0) / 86400.0;
    // Before the epoch the date counts down while the time still counts up (-1.25 is
    // 29 December 1899, 6:00).
    return days >= 0 ? days + time : days - time;
}

std::optional<int> number(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

TDateTime ToDateTime(std::chrono::system_clock::time_point moment) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    // Rounds toward minus infinity so the millisecond remainder stays within 0..999. For example,
    // ms = -1 gives seconds = -1 and a remainder of 999.
    const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm local {};
    ::localtime_r(&seconds, &local);
    return encode(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(ms - int64_t(seconds) * 1000));
}

std::string DateTimeToTimeStamp(TDateTime value) {
    // The bound keeps the millisecond count far inside int64; the year check below makes the exact
    // cut.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return {};
    // The magnitude is rounded to milliseconds and split, and the sign goes back only on the days,
    // mirroring encode. For example, -1.25 splits into 1 day and 6 h, days becomes -1, and the
    // stamp is "18991229060000".
    const int64_t totalMs = std::llround(std::fabs(value) * kMsPerDay);
    int64_t days = totalMs / kMsPerDay;
    const int64_t timeMs = totalMs % kMsPerDay;
    if (value < 0) days = -days;
    const CivilDate date = civilFromDays(days + kEpochOffset);
    if (date.year < 1 || date.year > 9999) return {};
    const int64_t seconds = timeMs / 1000;
    char stamp[32];
    // Milliseconds are dropped, not rounded into the seconds.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", static_cast<int>(date.year),
                  date.month, date.day, static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return stamp;
}

std::optional<TDateTime> ParseTimeStamp(std::string_view stamp) {
    // A field starting past the end is missing, but substr clips a short final field. A
    // 13-character stamp therefore reads its last digit as the seconds, and characters after the
    // 14th are ignored.
    auto part = [&](size_t from, size_t length) {
        return from < stamp.size() ? number(stamp.substr(from, length)) : std::nullopt;
    };
    const auto year = part(0, 4), month = part(4, 2), day = part(6, 2);
    const auto hour = part(8, 2), minute = part(10, 2), second = part(12, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return encode(*year, *month, *day, *hour, *minute, *second, 0);
}

// 0 is the epoch itself, 30 December 1899 at midnight.
TDateTime TimeStampToDateTime(std::string_view stamp) { return ParseTimeStamp(stamp).value_or(0); }

namespace {

int daysInMonthOf(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The fields m, d and y in the order the format names them; one it does not name goes last.
std::string fieldOrder(std::string_view format) {
    // Examples: "dd/MM/yyyy" gives "dmy", and "m/d" gives "mdy".
    std::string order;
    for (char c : format) {
        const char field = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if ((field == 'm' || field == 'd' || field == 'y') && order.find(field) == std::string::npos)
            order += field;
    }
    for (char field : std::string("mdy"))
        if (order.find(field) == std::string::npos) order += field;
    return order;
}

} // namespace

std::optional<CalendarDate> StrToDateFmt(std::string_view text, std::string_view format, char separator,
                                         CalendarDate today) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::vector<std::string_view> parts;
    // Each separator starts a new part and empty parts are kept, so "1//2" has three parts and
    // fails on the empty middle one.
    for (size_t from = 0;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    std::string order = fieldOrder(format);
    // The remaining two fields keep their order. For example, format "yyyy-mm-dd" with text "3-4"
    // reads month 3, day 4.
    if (parts.size() == 2) order.erase(order.find('y'), 1);
    CalendarDate date{today.year, 0, 0};
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const size_t maxDigits = order[i] == 'y' ? 4 : 2;
        if (part.empty() || part.size() > maxDigits) return std::nullopt;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (order[i] == 'm') date.month = value;
        else if (order[i] == 'd') date.day = value;
        else date.year = part.size() <= 2 ? today.year / 100 * 100 + value : value;
    }
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12) return std::nullopt;
    if (date.day < 1 || date.day > daysInMonthOf(date.year, date.month)) return std::nullopt;
    return date;
}

} // namespace tv
