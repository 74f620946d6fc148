#pragma once
// The calendar popup of the date fields; it can serve a plain edit too, whose whole text it then
// replaces with the chosen date.
#include <QDate>
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class TMyCalendar : public QDialog {
    Q_OBJECT
public:
    // displayFormat shows the chosen date in the label.
    TMyCalendar(QWidget* parent, const QString& displayFormat);

    void UpdateLabel();
    QDate selectedDate() const;
    void setSelectedDate(QDate date);

    QCalendarWidget* MonthCalendar;
    QLabel* Label1;
    QPushButton* okBtn;
    QPushButton* CancelButton;

private:
    QString displayFormat_;
};

// The calendar's top-left corner: just right of and below the edit's client area (screen
// coordinates), moved left to end a pixel inside the screen when it would pass the right edge,
// and above the edit when it would pass the bottom edge.
QPoint CalendarPlacement(const QRect& clientRect, const QSize& formSize, const QRect& screenRect);

// Shows the calendar under the edit; true when a date was chosen with OK. A TDateEdit gets it as
// its date, another edit as its text through the clipboard. today is the start for an edit whose
// text is no date (default: the edit's own today for a TDateEdit, else the system's).
bool ShowCalendarFor(QLineEdit* edit, std::function<QDate()> today = {});

} // namespace tv
