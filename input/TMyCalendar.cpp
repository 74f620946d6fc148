/*
 * Shows a stay-on-top calendar dialog for picking a date and places it next to the edit it serves.
 * The label under the calendar follows the selection in the caller's display format.
 * ShowCalendarFor ties the pieces together: it picks the format and start date, positions the
 * dialog with CalendarPlacement, runs it modally, and writes the chosen date back into the edit.
 */
#include "input/TMyCalendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "input/TDateEdit.h"
#include "platform/Clipboard.h"
#include "store/ui/OverrideCursorGuard.h"

namespace tv {

TMyCalendar::TMyCalendar(QWidget* parent, const QString& displayFormat)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      displayFormat_(displayFormat) {
    setObjectName(QStringLiteral("MyCalendar"));
    setWindowTitle(QStringLiteral("Select a Date"));
    MonthCalendar = new QCalendarWidget(this);
    Label1 = new QLabel(this);
    okBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    okBtn->setDefault(true);
    // Click focus keeps keyboard focus in the calendar. Enter there emits activated, which accepts
    // the dialog.
    okBtn->setFocusPolicy(Qt::ClickFocus);
    CancelButton->setFocusPolicy(Qt::ClickFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label1, 1);
    buttons->addWidget(okBtn);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MonthCalendar);
    layout->addLayout(buttons);
    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Both signals are connected because a click on the date that is already selected does not
    // change the selection.
    connect(MonthCalendar, &QCalendarWidget::clicked, this, &TMyCalendar::UpdateLabel);
    connect(MonthCalendar, &QCalendarWidget::selectionChanged, this, &TMyCalendar::UpdateLabel);
    connect(MonthCalendar, &QCalendarWidget::activated, this, &QDialog::accept);
    UpdateLabel();
}

void TMyCalendar::UpdateLabel() {
    Label1->setText(QStringLiteral("Selected Date: ") + selectedDate().toString(displayFormat_));
}

QDate TMyCalendar::selectedDate() const {
    return MonthCalendar->selectedDate();
}

void TMyCalendar::setSelectedDate(QDate date) {
    MonthCalendar->setSelectedDate(date);
    UpdateLabel();
}

// Example: an edit at (100,200) sized 150x20 and a 250x200 form on a 1024x768 screen give
// (101,221). With the edit at x=900 the left edge moves to 1024-250-1=773. With it at y=700 the
// top becomes 700-200=500, so the calendar's bottom meets the edit's top.
QPoint CalendarPlacement(const QRect& clientRect, const QSize& formSize, const QRect& screenRect) {
    const int screenRight = screenRect.x() + screenRect.width();
    const int screenBottom = screenRect.y() + screenRect.height();
    int left = clientRect.x() + 1;
    if (left + formSize.width() > screenRight) left = screenRight - formSize.width() - 1;
    int top = clientRect.y() + clientRect.height() + 1;
    if (top + formSize.height() > screenBottom) top = clientRect.y() - formSize.height();
    return {left, top};
}

bool ShowCalendarFor(QLineEdit* edit, std::function<QDate()> today) {
    if (!edit) return false;
    auto* dateEdit = qobject_cast<TDateEdit*>(edit);
    if (!today) today = dateEdit ? std::function<QDate()>([dateEdit] { return dateEdit->today(); })
                                 : std::function<QDate()>([] { return QDate::currentDate(); });
    const QString format = dateEdit ? dateEdit->displayFormat()
                                    : DisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    std::unique_ptr<TMyCalendar> calendar;
    {
        // The hourglass cursor is shown only while the dialog is being built and goes away before
        // the modal run.
        OverrideCursorGuard hourglass(crHourGlass);
        calendar = std::make_unique<TMyCalendar>(edit->window(), format);
    }
    // Text that does not parse in the display format gives an invalid date, so the calendar starts
    // at today() instead.
    QDate start = dateEdit ? dateEdit->Date() : QDate::fromString(edit->text(), format);
    if (!start.isValid()) start = today();
    calendar->setSelectedDate(start);
    // The size is fixed before measuring, so placement uses the real frame size.
    calendar->adjustSize();
    const QRect client(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    const QScreen* screen = edit->screen();
    // A fixed 1024x768 rectangle stands in when the edit has no screen.
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    calendar->move(CalendarPlacement(client, calendar->frameGeometry().size(), screenRect));
    if (calendar->exec() != QDialog::Accepted) return false;
    const QDate chosen = calendar->selectedDate();
    if (dateEdit) {
        dateEdit->SetDate(chosen);
    } else {
        // The chosen date replaces the clipboard's contents. Inserting over the full selection
        // replaces the whole edit text, and an empty clipboard read clears it.
        Clipboard& clipboard = currentClipboard();
        clipboard.setText(chosen.toString(format));
        edit->selectAll();
        edit->insert(clipboard.text().value_or(QString()));
    }
    return true;
}

} // namespace tv
