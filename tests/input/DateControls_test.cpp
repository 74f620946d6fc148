/*
 * Checks the helpers behind the date field, the calendar and the pick list without any widgets.
 * SetupMask, QtInputMask and DisplayFormat derive edit masks and a display format from a short
 * date format. DateAfterKey gives the date a key steps to, and CalendarPlacement gives where the
 * calendar opens. ShortenToWidth and NextTabPosition serve pick-list drawing.
 */
#include <gtest/gtest.h>

#include "input/TDateEdit.h"
#include "input/TMyCalendar.h"
#include "input/TPickList.h"

using namespace tv;

TEST(DateMask, FollowsTheShortFormatsFields) {
    struct Case {
        const char* format;
        const char* mask;
        const char* qtMask;
        const char* display;
    };
    // Each field is widened to full length, so d and M become two digits and yy becomes four, and
    // d/M/yy gives dd/MM/yyyy. Spaces after separators are dropped. The mask uses 9 per digit and
    // ends in ;1;_, while the Qt mask uses 0 per digit and ends in ;_. A backslash separator is
    // doubled in the Qt mask, where a single one would escape the next character.
    const Case cases[] = {
        {"d/M/yy", "99/99/9999;1;_", "00/00/0000;_", "dd/MM/yyyy"},
        {"M/d/yy", "99/99/9999;1;_", "00/00/0000;_", "MM/dd/yyyy"},
        {"yyyy-MM-dd", "9999-99-99;1;_", "0000-00-00;_", "yyyy-MM-dd"},
        {"dd.MM.yyyy", "99.99.9999;1;_", "00.00.0000;_", "dd.MM.yyyy"},
        {"d. M. yyyy", "99.99.9999;1;_", "00.00.0000;_", "dd.MM.yyyy"},
        {"yyyyMMdd", "99999999;1;_", "00000000;_", "yyyyMMdd"},
        {"dd\\MM\\yyyy", "99\\99\\9999;1;_", "00\\\\00\\\\0000;_", "dd\\MM\\yyyy"},
    };
    for (const Case& c : cases) {
        const QString format = QString::fromLatin1(c.format);
        EXPECT_EQ(SetupMask(format), QString::fromLatin1(c.mask)) << c.format;
        EXPECT_EQ(QtInputMask(SetupMask(format), DateSeparatorOf(format)), QString::fromLatin1(c.qtMask)) << c.format;
        EXPECT_EQ(DisplayFormat(format), QString::fromLatin1(c.display)) << c.format;
    }
    // A format with no separator gives no separator at all.
    EXPECT_FALSE(DateSeparatorOf(QStringLiteral("yyyyMMdd")).has_value());
}

TEST(DateKeys, StepTheDateAndKeepItInRange) {
    const QDate today(2024, 6, 15);
    struct Case {
        QDate from;
        char key;
        QDate to;
    };
    // Case does not matter. H and R move to the end of the month or year, or a whole one later if
    // already there, while M and Y move to its start, or one earlier if already there. + or = adds
    // a day, - takes one off, and t gives today. Days are clipped, so 31 January 2023 gives 28
    // February. Steps stop at 1 January of year 1 and at 31 December 9999.
    const Case cases[] = {
        {QDate(2024, 1, 31), 'H', QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), 'h', QDate(2024, 3, 31)},
        {QDate(2023, 1, 31), 'H', QDate(2023, 2, 28)},
        {QDate(2024, 12, 15), 'H', QDate(2024, 12, 31)},
        {QDate(2024, 12, 31), 'H', QDate(2025, 1, 31)},
        {QDate(2024, 3, 1), 'M', QDate(2024, 2, 1)},
        {QDate(2024, 3, 15), 'm', QDate(2024, 3, 1)},
        {QDate(2024, 1, 1), 'M', QDate(2023, 12, 1)},
        {QDate(2024, 1, 1), 'Y', QDate(2023, 1, 1)},
        {QDate(2024, 5, 5), 'y', QDate(2024, 1, 1)},
        {QDate(2024, 12, 31), 'R', QDate(2025, 12, 31)},
        {QDate(2024, 5, 5), 'r', QDate(2024, 12, 31)},
        {QDate(2024, 2, 28), '+', QDate(2024, 2, 29)},
        {QDate(2024, 2, 28), '=', QDate(2024, 2, 29)},
        {QDate(2024, 3, 1), '-', QDate(2024, 2, 29)},
        {QDate(2000, 1, 1), 't', today},
        {QDate(2000, 1, 1), 'T', today},
        {QDate(9999, 12, 31), '+', QDate(9999, 12, 31)},
        {QDate(9999, 12, 31), 'H', QDate(9999, 12, 31)},
        {QDate(9999, 12, 31), 'R', QDate(9999, 12, 31)},
        {QDate(1, 1, 1), '-', QDate(1, 1, 1)},
        {QDate(1, 1, 1), 'M', QDate(1, 1, 1)},
        {QDate(1, 1, 1), 'Y', QDate(1, 1, 1)},
    };
    for (const Case& c : cases) {
        const auto to = DateAfterKey(c.from, QChar(c.key), today, QChar(u'/'));
        ASSERT_TRUE(to.has_value()) << c.key;
        EXPECT_EQ(*to, c.to) << c.from.toString(Qt::ISODate).toStdString() << " " << c.key;
    }
    // When '-' is the separator it is typed into the mask instead of stepping the date. With no
    // separator, '-' takes a day off.
    EXPECT_FALSE(DateAfterKey(today, QChar(u'-'), today, QChar(u'-')).has_value());
    EXPECT_EQ(DateAfterKey(today, QChar(u'-'), today, std::nullopt), today.addDays(-1));
    for (char typed : {'5', 'a', '/', ' '}) EXPECT_FALSE(DateAfterKey(today, QChar(typed), today, QChar(u'/'))) << typed;
}

TEST(CalendarPlacement, OpensBelowOrAboveInsideTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    const QSize form(200, 180);
    // A field at (100,100) that is 20 high puts the calendar at (101,121), one pixel right of the
    // field's left edge and one below its bottom.
    EXPECT_EQ(CalendarPlacement(QRect(100, 100, 80, 20), form, screen), QPoint(101, 121));
    // Near the bottom-right corner: above the field, its right edge a pixel inside the screen.
    const QPoint corner = CalendarPlacement(QRect(950, 740, 60, 20), form, screen);
    // There is no room below, so the calendar opens above at 740 - 180 = 560. It is also shifted
    // left until its right edge is 1023, one pixel inside the 1024-wide screen.
    EXPECT_EQ(corner, QPoint(1024 - 200 - 1, 740 - 180));
    EXPECT_EQ(corner.x() + form.width(), 1023);
    // On a second screen to the right the edges are that screen's.
    EXPECT_EQ(CalendarPlacement(QRect(1900, 100, 80, 20), form, QRect(1024, 0, 1000, 700)), QPoint(1823, 121));
}

TEST(PickListText, ShortensWithTwoDotsAndFindsTabStops) {
    // Every character is 10 wide here. abcdef fills 60 exactly and stays whole. abcdefgh is cut to
    // abc and two dots, 50 wide. In 5 not even one character fits with the dots, so only the dots
    // remain.
    const auto width = [](const QString& text) { return static_cast<int>(text.size()) * 10; };
    EXPECT_EQ(ShortenToWidth(QStringLiteral("abcdef"), 60, width), QStringLiteral("abcdef"));
    EXPECT_EQ(ShortenToWidth(QStringLiteral("abcdefgh"), 60, width), QStringLiteral("abc.."));
    EXPECT_EQ(ShortenToWidth(QStringLiteral("abc"), 5, width), QStringLiteral(".."));
    // The result is the first stop after the position, so 5 gives 30 and 30 gives 60. Past the
    // last stop, or with no stops, the result here is the third argument, 80 or 64.
    EXPECT_EQ(NextTabPosition(5, {30, 60}, 80), 30);
    EXPECT_EQ(NextTabPosition(30, {30, 60}, 80), 60);
    EXPECT_EQ(NextTabPosition(70, {30, 60}, 80), 80);
    EXPECT_EQ(NextTabPosition(0, {}, 64), 64);
}
