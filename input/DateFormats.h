#pragma once
// The date texts of a date field and the day it starts on. Texts are cp1252.
#include <QDate>
#include <cstdint>
#include <optional>
#include <string>

namespace tv {

class DateFormats {
public:
    virtual ~DateFormats() = default;
    virtual std::string longText(QDate date) const = 0;
    virtual std::string shortText(QDate date) const = 0;
    virtual QDate today() const = 0;
};

// The formats of QLocale() (the default locale, which tests pin) and the clock's date.
class LocaleDateFormats : public DateFormats {
public:
    std::string longText(QDate date) const override;
    std::string shortText(QDate date) const override;
    QDate today() const override;
};

// Day numbers as the session stores dates: whole days counted from 30 December 1899.
int64_t DayNumberOf(QDate date);
QDate DateOfDayNumber(int64_t dayNumber);
// A stored value that is a whole day of the years 1 to 9999; none otherwise (NaN included).
std::optional<QDate> StoredDate(double value);

} // namespace tv
