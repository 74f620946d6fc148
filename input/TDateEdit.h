#pragma once
// The date field: a masked edit that holds the last valid date, changes it with single keys and
// opens the calendar on a double click. Dates show as the display format built from the locale's
// short format, so the text always fits the mask.
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

namespace tv {

// The short format's first character that is not a letter; none without one.
std::optional<QChar> DateSeparatorOf(const QString& shortFormat);
// The edit mask of a short format: "99" per day or month field, "9999" for the year, the
// separator as itself, then ";1;_" ("d/M/yy" gives "99/99/9999;1;_").
QString SetupMask(const QString& shortFormat);
// The same mask as Qt reads masks.
QString QtInputMask(const QString& mask, std::optional<QChar> separator);
// "dd", "MM" and "yyyy" in the short format's order joined by its separator ("M/d/yy" gives
// "MM/dd/yyyy").
QString DisplayFormat(const QString& shortFormat);

// What a typed character does to the date: none when the key is not one of the date keys (it
// types); else the new date, which is the old one when the step leaves the years 1 to 9999.
std::optional<QDate> DateAfterKey(QDate date, QChar key, QDate today, std::optional<QChar> separator);

class TDateEdit : public QLineEdit {
    Q_OBJECT
public:
    using Reporter = std::function<void(const QString& message)>;
    using Today = std::function<QDate()>;

    // The locale's short format, unless shortFormat names another.
    explicit TDateEdit(QWidget* parent = nullptr, const QString& shortFormat = QString());

    QDate Date() const { return date_; }
    void SetDate(QDate date);
    // Date := the text read in the display format; false (Date kept) when it is no date.
    bool ParseText();
    void SetupMask();
    void ShowCalendar();

    QString displayFormat() const { return displayFormat_; }
    // Where "Invalid date: ..." goes; nothing is shown without one.
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
    void setToday(Today today) { today_ = std::move(today); }
    QDate today() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void report(const QString& message);
    bool textParses() const;

    QString shortFormat_;
    QString displayFormat_;
    std::optional<QChar> separator_;
    QDate date_;
    Reporter reporter_;
    Today today_;
};

} // namespace tv
