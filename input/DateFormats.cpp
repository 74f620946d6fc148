/*
 * Turns QDate into the day numbers a session stores, and back, counting from kDayZero. StoredDate
 * accepts a stored double only when it is a whole day in range. LocaleDateFormats gives the
 * default locale's long and short texts in cp1252 and the clock's date.
 */
#include "input/DateFormats.h"

#include <QLocale>
#include <cmath>

#include "store/core/Cp1252Qt.h"

namespace tv {
namespace {

// Day number 0: DayNumberOf(31 December 1899) is 1, and DateOfDayNumber(-1) is 29 December 1899.
const QDate kDayZero(1899, 12, 30);

} // namespace

std::string LocaleDateFormats::longText(QDate date) const {
    return toCp1252(QLocale().toString(date, QLocale::LongFormat));
}

std::string LocaleDateFormats::shortText(QDate date) const {
    return toCp1252(QLocale().toString(date, QLocale::ShortFormat));
}

QDate LocaleDateFormats::today() const {
    return QDate::currentDate();
}

int64_t DayNumberOf(QDate date) {
    return kDayZero.daysTo(date);
}

QDate DateOfDayNumber(int64_t dayNumber) {
    return kDayZero.addDays(dayNumber);
}

std::optional<QDate> StoredDate(double value) {
    // The bounds are static locals, so they are worked out once, on the first call.
    static const double first = static_cast<double>(DayNumberOf(QDate(1, 1, 1)));
    static const double last = static_cast<double>(DayNumberOf(QDate(9999, 12, 31)));
    // The range test is negated so that NaN also fails, since every comparison with NaN is false;
    // the floor test refuses fractions, so 45000.5 gives none.
    if (!(value >= first && value <= last) || std::floor(value) != value) return std::nullopt;
    return DateOfDayNumber(static_cast<int64_t>(value));
}

} // namespace tv
