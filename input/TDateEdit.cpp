/*
 * Holds the date field's pure helpers (separator, edit mask, display format and the single-key
 * date steps) and the TDateEdit widget built on them. The constructor derives the display format
 * and separator from the short format, sets the mask and starts at today. While the field is
 * visible, each text change is parsed into the held date, and a text that does not parse leaves
 * that date as it was. Date keys go through DateAfterKey, and leaving the field with bad text
 * restores the held date and takes the focus back.
 */
#include "input/TDateEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

#include "input/TMyCalendar.h"

namespace tv {
namespace {

// Maps a format character to its field letter 'd', 'm' or 'y', in either case; any other character
// gives a null QChar, so DisplayFormat skips separators and other letters.
QChar fieldOf(QChar c) {
    const QChar lower = c.toLower();
    return lower == u'd' || lower == u'm' || lower == u'y' ? lower : QChar();
}

// The candidate only when it is valid with a year from 1 to 9999; otherwise the unchanged date, so
// a step out of that range leaves the field as it was.
QDate inRange(QDate candidate, QDate date) {
    return candidate.isValid() && candidate.year() >= 1 && candidate.year() <= 9999 ? candidate : date;
}

// The last day of the month; an invalid QDate when the year and month name no date, which inRange
// then turns back into the old date.
QDate lastOfMonth(int year, int month) {
    const QDate first(year, month, 1);
    return first.isValid() ? QDate(year, month, first.daysInMonth()) : QDate();
}

} // namespace

// Spaces and punctuation both count: "dd.MM.yyyy" gives '.'.
std::optional<QChar> DateSeparatorOf(const QString& shortFormat) {
    for (QChar c : shortFormat)
        if (!c.isLetter()) return c;
    return std::nullopt;
}

QString SetupMask(const QString& shortFormat) {
    const auto separator = DateSeparatorOf(shortFormat);
    QString mask;
    QChar remembered;
    for (QChar c : shortFormat) {
        // Repeated letters of one field ("yy", "dd") add its digits once; a separator clears the
        // remembered letter so the next field counts. Characters that are neither field letters
        // nor the separator are dropped.
        if (!remembered.isNull() && c == remembered) continue;
        if (c == u'Y' || c == u'y') {
            mask += QStringLiteral("9999");
            remembered = c;
        } else if (separator && c == *separator) {
            mask += c;
            remembered = QChar();
        } else if (c == u'd' || c == u'D' || c == u'm' || c == u'M') {
            mask += QStringLiteral("99");
            remembered = c;
        }
    }
    return mask + QStringLiteral(";1;_");
}

// Drops the ";1;_" tail, turns each '9' into Qt's '0' (an optional digit) and ends with ";_" for
// blanks: "99/99/9999;1;_" gives "00/00/0000;_".
QString QtInputMask(const QString& mask, std::optional<QChar> separator) {
    static const QString maskCharacters = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString body = mask;
    if (body.endsWith(QStringLiteral(";1;_"))) body.chop(4);
    QString result;
    for (QChar c : body) {
        if (c == u'9') {
            result += u'0';
        } else {
            // Only a separator that Qt would read as a mask character gets a backslash, so it
            // shows as itself.
            if (separator && c == *separator && maskCharacters.contains(c)) result += u'\\';
            result += c;
        }
    }
    return result + QStringLiteral(";_");
}

QString DisplayFormat(const QString& shortFormat) {
    const auto separator = DateSeparatorOf(shortFormat);
    QString order;
    for (QChar c : shortFormat) {
        const QChar field = fieldOf(c);
        // Each field is kept once, in the order it first appears: "M/d/yy" gives "mdy".
        if (!field.isNull() && !order.contains(field)) order += field;
    }
    QStringList parts;
    for (QChar field : order)
        parts << (field == u'd' ? QStringLiteral("dd") : field == u'm' ? QStringLiteral("MM") : QStringLiteral("yyyy"));
    return parts.join(separator ? QString(*separator) : QString());
}

std::optional<QDate> DateAfterKey(QDate date, QChar key, QDate today, std::optional<QChar> separator) {
    switch (key.unicode()) {
    case '+':
    case '=':
        return inRange(date.addDays(1), date);
    case '-':
        // With '-' as the separator, '-' has to type into the text, so it is not a date key.
        if (separator && *separator == u'-') return std::nullopt;
        return inRange(date.addDays(-1), date);
    case 'T':
    case 't':
        return inRange(today, date);
    case 'M':
    case 'm':
        // 'M' goes to the first of the month, or one month back when already on the first (15 Mar
        // gives 1 Mar, then 1 Feb).
        if (date.day() == 1) return inRange(date.addMonths(-1), date);
        return QDate(date.year(), date.month(), 1);
    case 'H':
    case 'h':
        // 'H' goes to the month's end, or from an end to the next month's end: 31 Jan steps to 1
        // Feb, then to its last day.
        if (date.day() == date.daysInMonth()) {
            const QDate next = date.addDays(1);
            return inRange(next.isValid() ? lastOfMonth(next.year(), next.month()) : QDate(), date);
        }
        return lastOfMonth(date.year(), date.month());
    case 'Y':
    case 'y':
        // At 1 Jan of year 1, QDate(0, 1, 1) is invalid, so inRange keeps the date.
        if (date.month() == 1 && date.day() == 1) return inRange(QDate(date.year() - 1, 1, 1), date);
        return QDate(date.year(), 1, 1);
    case 'R':
    case 'r':
        if (date.month() == 12 && date.day() == 31) return inRange(QDate(date.year() + 1, 12, 31), date);
        return QDate(date.year(), 12, 31);
    default:
        return std::nullopt;
    }
}

// The initializers rely on the header's member order: displayFormat_ and separator_ are built from
// shortFormat_, which is set first.
TDateEdit::TDateEdit(QWidget* parent, const QString& shortFormat)
    : QLineEdit(parent),
      shortFormat_(shortFormat.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : shortFormat),
      displayFormat_(DisplayFormat(shortFormat_)), separator_(DateSeparatorOf(shortFormat_)) {
    setMaxLength(10);
    setToolTip(QStringLiteral("Double click to display calendar"));
    SetupMask();
    SetDate(today());
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Parsing only while visible leaves the held date alone when the text is set before the
        // box is shown.
        if (isVisible()) ParseText();
    });
}

QDate TDateEdit::today() const {
    // A test or caller may inject the clock; otherwise the system date.
    return today_ ? today_() : QDate::currentDate();
}

void TDateEdit::SetupMask() {
    setInputMask(QtInputMask(tv::SetupMask(shortFormat_), separator_));
}

void TDateEdit::SetDate(QDate date) {
    // An invalid date is ignored, so after construction date_ only ever holds a valid date, and
    // its text is in the display format, which fits the mask.
    if (!date.isValid()) return;
    date_ = date;
    setText(date.toString(displayFormat_));
}

bool TDateEdit::textParses() const {
    const QDate date = QDate::fromString(text(), displayFormat_);
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

bool TDateEdit::ParseText() {
    if (!textParses()) return false;
    date_ = QDate::fromString(text(), displayFormat_);
    return true;
}

void TDateEdit::ShowCalendar() {
    ShowCalendarFor(this);
}

void TDateEdit::report(const QString& message) {
    if (reporter_) reporter_(message);
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    // Shift does not make a key "not plain", so 'T' and 't' both step the date.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ParseText()) {
            setModified(false);
            // A valid date lets Enter pass on to the dialog; an invalid one is consumed and
            // reported so the box stays open.
            event->ignore();   // the form's default button takes it
        } else {
            event->accept();
            report(QStringLiteral("Invalid date: ") + text());
        }
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape first restores a bad text; only with a valid text does it reach the dialog.
        if (!textParses()) {
            SetDate(date_);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    if (plain && event->text().size() == 1) {
        if (const auto date = DateAfterKey(date_, event->text().at(0), today(), separator_)) {
            SetDate(*date);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TDateEdit::focusOutEvent(QFocusEvent* event) {
    // Focus lost to another window or to a popup (such as the calendar) is not checked; only a
    // move within the form is.
    const bool leftInForm = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (leftInForm && !textParses()) {
        const QString invalid = text();
        SetDate(date_);
        // Taking the focus back is queued so it runs after Qt finishes the current focus change.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        report(QStringLiteral("Invalid date: ") + invalid);
    }
    QLineEdit::focusOutEvent(event);
}

void TDateEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    ShowCalendar();
}

} // namespace tv
