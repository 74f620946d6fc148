/*
 * Drives the date field, the calendar dialog and the pick list as real widgets. DateForm puts a
 * TDateEdit, a plain edit and a default OK button in a shown, active dialog, pins today to kToday
 * and collects the field's reports, so key clicks can be checked against dates, focus and OK
 * clicks. The calendar tests register a handler with whenModalShows before calling
 * ShowCalendarFor, because that call opens the dialog modally and returns only once it closes.
 * PickListFixture renders the list into an image with a fixed palette and counts pixels to check
 * the boxes, crosses, focus rectangles and shortened texts it draws.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "input/TDateEdit.h"
#include "input/TMyCalendar.h"
#include "input/TPickList.h"
#include "platform/MemoryClipboard.h"
#include "store/core/Exceptions.h"
#include "tests/support/ModalDriver.h"

using namespace tv;

namespace {

// A fixed today gives the 't' key and the calendar's starting date a known result.
const QDate kToday(2024, 6, 15);

// A form with a date field, a plain edit after it and a default button.
struct DateForm {
    DateForm() {
        // The US English locale makes the short format month first, so texts read MM/dd/yyyy, as
        // in 01/31/2024.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        edit = new TDateEdit(&dialog);
        other = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(other);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        // The today and report hooks replace the clock and the message output, so tests can read
        // each message from reports.
        edit->setToday([] { return kToday; });
        edit->setReporter([this](const QString& message) { reports << message; });
        dialog.show();
        dialog.activateWindow();
        // Key clicks go to the focus widget of the active window, so the dialog must be active
        // before the field takes focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        // Every form starts on 31 January 2024, where a month step has to clip the day.
        edit->SetDate(QDate(2024, 1, 31));
    }
    QDialog dialog;
    TDateEdit* edit;
    QLineEdit* other;
    QPushButton* ok;
    int okClicks = 0;
    QStringList reports;
};

} // namespace

TEST(DateEdit, KeysChangeTheDateShownInTheDisplayFormat) {
    DateForm form;
    EXPECT_EQ(form.edit->text(), QStringLiteral("01/31/2024"));
    // 'H' from 31 January gives 29 February 2024, and 'h' from there gives 31 March, so a date at
    // a month's end stays at the month's end.
    QTest::keyClick(form.edit, 'H');
    EXPECT_EQ(form.edit->Date(), QDate(2024, 2, 29));
    QTest::keyClick(form.edit, 'h');
    EXPECT_EQ(form.edit->text(), QStringLiteral("03/31/2024"));
    // '+' adds a day and 't' then jumps to the pinned today of 15 June.
    QTest::keyClicks(form.edit, "+t");
    EXPECT_EQ(form.edit->Date(), kToday);
    // A digit is no date key: it types into the mask and the date follows the valid text.
    form.edit->setCursorPosition(0);
    // The text is 06/15/2024 at this point, so typing 07 over the month gives 07/15/2024.
    QTest::keyClicks(form.edit, "07");
    EXPECT_EQ(form.edit->Date(), QDate(2024, 7, 15));
    EXPECT_TRUE(form.reports.isEmpty());
}

TEST(DateEdit, EnterGoesToTheFormOnlyWithAValidDate) {
    DateForm form;
    // With a valid date, Enter presses the default button once and clears the modified flag.
    form.edit->setModified(true);
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(form.okClicks, 1);
    EXPECT_FALSE(form.edit->isModified());

    // 02/31/2024 fits the mask but is not a real date. Enter is kept from the form, the field
    // reports the date, and the text stays as typed for correcting.
    form.edit->setText(QStringLiteral("02/31/2024"));
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(form.okClicks, 1);
    EXPECT_EQ(form.reports, QStringList{QStringLiteral("Invalid date: 02/31/2024")});
    EXPECT_EQ(form.edit->text(), QStringLiteral("02/31/2024"));
}

TEST(DateEdit, EscapeResetsAnInvalidTextElseClosesTheForm) {
    DateForm form;
    // Month 13 is invalid, so the first Escape only restores the last valid date. The second
    // Escape reaches the dialog and closes it.
    form.edit->setText(QStringLiteral("13/01/2024"));
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_TRUE(form.dialog.isVisible());
    EXPECT_EQ(form.edit->text(), QStringLiteral("01/31/2024"));
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_FALSE(form.dialog.isVisible());
}

TEST(DateEdit, LeavingAnImpossibleDateReportsItAndKeepsTheFocus) {
    DateForm form;
    form.edit->setText(QStringLiteral("02/31/2024"));
    QTest::keyClick(form.edit, Qt::Key_Tab);
    // The event loop runs briefly before the report and the focus are checked.
    QTest::qWait(20);
    EXPECT_EQ(form.reports, QStringList{QStringLiteral("Invalid date: 02/31/2024")});
    EXPECT_TRUE(form.edit->hasFocus());
    // Leaving restores the last valid date, both as text and as the value.
    EXPECT_EQ(form.edit->text(), QStringLiteral("01/31/2024"));
    EXPECT_EQ(form.edit->Date(), QDate(2024, 1, 31));
}

TEST(Calendar, OkSetsTheDateAndCancelKeepsIt) {
    DateForm form;
    // The handler is found by the dialog's title and runs while ShowCalendarFor is blocked in the
    // modal dialog.
    test::whenModalShows(QStringLiteral("Select a Date"), [](QWidget* window) {
        auto* calendar = static_cast<TMyCalendar*>(window);
        // The calendar opens on the field's date, and its label follows the selection in the
        // display format.
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 1, 31));
        calendar->setSelectedDate(QDate(2024, 5, 3));
        EXPECT_EQ(calendar->Label1->text(), QStringLiteral("Selected Date: 05/03/2024"));
        calendar->okBtn->click();
    });
    // OK makes ShowCalendarFor return true and writes the chosen date into the field. Cancel
    // returns false and leaves 05/03/2024 in place.
    EXPECT_TRUE(ShowCalendarFor(form.edit));
    EXPECT_EQ(form.edit->Date(), QDate(2024, 5, 3));

    test::whenModalShows(QStringLiteral("Select a Date"), [](QWidget* window) {
        auto* calendar = static_cast<TMyCalendar*>(window);
        calendar->setSelectedDate(QDate(2020, 1, 1));
        calendar->CancelButton->click();
    });
    EXPECT_FALSE(ShowCalendarFor(form.edit));
    EXPECT_EQ(form.edit->text(), QStringLiteral("05/03/2024"));
}

TEST(Calendar, APlainEditGetsTheDateThroughTheClipboard) {
    DateForm form;
    // An in-memory clipboard becomes the current one, so the copied text can be read back. It is
    // set to null at the end.
    auto clipboard = std::make_shared<MemoryClipboard>();
    setCurrentClipboard(clipboard);
    form.other->setText(QStringLiteral("no date here"));
    test::whenModalShows(QStringLiteral("Select a Date"), [](QWidget* window) {
        auto* calendar = static_cast<TMyCalendar*>(window);
        // The edit holds no date, so the calendar opens on the date from the given provider. OK
        // then puts the chosen date both in the text and on the clipboard.
        EXPECT_EQ(calendar->selectedDate(), kToday);
        calendar->setSelectedDate(QDate(2024, 12, 24));
        calendar->okBtn->click();
    });
    EXPECT_TRUE(ShowCalendarFor(form.other, [] { return kToday; }));
    EXPECT_EQ(form.other->text(), QStringLiteral("12/24/2024"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("12/24/2024"));

    test::whenModalShows(QStringLiteral("Select a Date"), [](QWidget* window) {
        auto* calendar = static_cast<TMyCalendar*>(window);
        // The second call passes no today provider, yet the calendar starts from the date now in
        // the edit's text, and Cancel leaves that text as it is.
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 12, 24));
        calendar->CancelButton->click();
    });
    EXPECT_FALSE(ShowCalendarFor(form.other));
    EXPECT_EQ(form.other->text(), QStringLiteral("12/24/2024"));
    setCurrentClipboard(nullptr);
}

namespace {

// Four items, the first marked as a header, in a 300 by 200 window. The white base, black text and
// blue highlight let rendered pixels be compared with exact colours.
struct PickListFixture {
    PickListFixture() {
        list = new TPickList(&window);
        other = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(other);
        window.resize(300, 200);
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
        list->setPalette(palette);
        for (const char* text : {"Header", "First", "Second", "Third"}) list->addItem(QString::fromLatin1(text));
        list->SetHeader(0, true);
        window.show();
    }
    QImage render() {
        // The image is filled green first, so pixels the list leaves unpainted are not mistaken
        // for its white base.
        QImage image(list->size(), QImage::Format_ARGB32);
        image.fill(Qt::green);
        list->render(&image);
        return image;
    }
    QRect itemRect(int row) { return list->visualItemRect(list->item(row)).translated(list->viewport()->pos()); }
    // Counts pixels below mid lightness, which is the ink of text and borders, in the rectangle.
    // Points outside the image are skipped.
    static int countDark(const QImage& image, const QRect& rect) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.valid(x, y) && image.pixelColor(x, y).lightness() < 128) ++n;
        return n;
    }
    static int countColour(const QImage& image, const QRect& rect, QColor colour) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixelColor(x, y) == colour) ++n;
        return n;
    }
    QWidget window;
    TPickList* list;
    QLineEdit* other;
};

} // namespace

TEST(PickList, StartsAsACheckListWithTabStopsAndSelectionHidden) {
    TPickList list;
    EXPECT_EQ(list.SelectedStyle(), psCheckbox);
    EXPECT_TRUE(list.UseTabStops());
    EXPECT_TRUE(list.HideSelection());
    EXPECT_EQ(list.GetTabStops(), QString());
}

TEST(PickList, TabStopsReadBackAsWrittenUpToTheFirstBadPiece) {
    struct Case {
        const char* stops;
        const char* readBack;
        const char* error;   // null: none
    };
    // Pieces are read in order and kept up to the first bad one, whose text goes into the thrown
    // message, so 10;x keeps 10 and reports x. A piece must be a whole signed 32-bit number with
    // no spaces, so 2147483648 fails while -2147483648 passes. An empty piece is bad, but an empty
    // string is accepted.
    const Case cases[] = {
        {"10;20", "10;20", nullptr},
        {"10;x", "10", "x is an invalid tab stop"},
        {"10;", "10", " is an invalid tab stop"},
        {";10", "", ";10 is an invalid tab stop"},
        {"10;;20", "10", " is an invalid tab stop"},
        {"+5;-3;007", "+5;-3;007", nullptr},
        {"2147483647", "2147483647", nullptr},
        {"2147483648", "", "2147483648 is an invalid tab stop"},
        {"-2147483648", "-2147483648", nullptr},
        {"12345678901", "", "12345678901 is an invalid tab stop"},
        {" 5", "", " 5 is an invalid tab stop"},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        TPickList list;
        // Each case starts from 1;2, so the read-back shows whether the old stops were replaced
        // even when an error is thrown.
        list.SetTabStops(QStringLiteral("1;2"));
        std::string error;
        try {
            list.SetTabStops(QString::fromLatin1(c.stops));
        } catch (const Exception& e) {
            error = e.what();
        }
        EXPECT_EQ(list.GetTabStops(), QString::fromLatin1(c.readBack)) << c.stops;
        EXPECT_EQ(error, c.error ? c.error : "") << c.stops;
    }
}

TEST(PickList, ASelectedItemShowsACrossAndNoHighlight) {
    PickListFixture f;
    f.list->SetUseItemStyles(true);
    f.list->SetMultiSelect(true);
    f.list->item(1)->setSelected(true);
    const QImage image = f.render();
    const QRect selected = f.itemRect(1), unselected = f.itemRect(2), header = f.itemRect(0);
    const int h = selected.height();
    // With item styles on, a selected item shows no pixel of the highlight colour.
    EXPECT_EQ(PickListFixture::countColour(image, selected, QColor(0, 0, 200)), 0);
    // The cross: the box's diagonal is inked in the selected item only.
    const QPoint middle(selected.left() + 2 + (h - 3) / 2, selected.top() + 1 + (h - 3) / 2);
    EXPECT_EQ(image.pixelColor(middle), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(middle - selected.topLeft() + unselected.topLeft()), QColor(Qt::white));
    // Its box border is there; a header has none.
    EXPECT_EQ(image.pixelColor(unselected.left() + 2, unselected.top() + h / 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(header.left() + 2, header.top() + h / 2), QColor(Qt::white));
}

TEST(PickList, TheCaretKeepsAFocusRectangleWhenSelectionIsShown) {
    PickListFixture f;
    // Row 2 is current while the focus is in the other edit, and the column at its right edge is
    // checked.
    f.list->setCurrentRow(2);
    f.other->setFocus();
    const QRect caret = f.itemRect(2), plain = f.itemRect(3);
    const QPoint edge(caret.left() + caret.width() - 1, caret.top() + caret.height() / 2);
    f.list->SetHideSelection(true);
    // With the selection hidden the caret row's edge is plain white. Once the selection is shown,
    // that column holds black focus-rectangle pixels and row 3's holds none.
    EXPECT_EQ(f.render().pixelColor(edge), QColor(Qt::white));
    f.list->SetHideSelection(false);
    const QImage image = f.render();
    EXPECT_NE(PickListFixture::countColour(image, QRect(caret.right(), caret.top(), 1, caret.height()), Qt::black), 0);
    EXPECT_EQ(PickListFixture::countColour(image, QRect(plain.right(), plain.top(), 1, plain.height()), Qt::black), 0);
}

TEST(PickList, LongItemsInColumnsEndInTwoDots) {
    PickListFixture f;
    f.list->clear();
    f.list->addItem(QStringLiteral("A rather long item text that cannot fit"));
    f.list->addItem(QStringLiteral("ok"));
    const auto inkOfFirstLine = [&f] {
        const QRect first = f.itemRect(0);
        return PickListFixture::countDark(f.render(), QRect(first.left(), first.top(), f.list->width(), first.height()));
    };
    const int whole = inkOfFirstLine();
    f.list->SetColumns(3);
    // The event loop runs briefly so the new column layout takes effect before the item is
    // measured.
    QTest::qWait(10);
    // Each item is at most a third of the viewport wide, with one pixel allowed for rounding.
    EXPECT_LE(f.itemRect(0).width(), f.list->viewport()->width() / 3 + 1);
    const int shortened = inkOfFirstLine();
    EXPECT_GT(shortened, 0);
    // The shortened first line still carries ink, but less than two thirds of what the full text
    // had.
    EXPECT_LT(shortened, whole * 2 / 3);
    // The room left for the text is what the two dots were fitted into.
    const QFontMetrics metrics(f.list->font());
    // A third of the width less one pixel, minus three average characters, is the room, and
    // ShortenToWidth must cut the long text to end in two dots there.
    const int room = (f.list->width() + 3 - 3) / 3 - 1 - 3 * metrics.averageCharWidth();
    const QString shown = ShortenToWidth(f.list->item(0)->text(), room,
                                         [&](const QString& t) { return metrics.horizontalAdvance(t); });
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".."))) << shown.toStdString();
}

TEST(PickList, AClickOnAHeaderUnselectsItAndChangeFollowsTheCurrentItem) {
    PickListFixture f;
    f.list->SetUseItemStyles(true);
    f.list->SetMultiSelect(true);
    int clicks = 0, changes = 0;
    QObject::connect(f.list, &TPickList::listClicked, [&] { ++clicks; });
    QObject::connect(f.list, &TPickList::changed, [&] { ++changes; });
    const QPoint header = f.list->visualItemRect(f.list->item(0)).center();
    // A click on the header leaves it unselected yet still counts as one click and one change. A
    // second click on it counts only as a click, since the current item stays the same.
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, header);
    EXPECT_FALSE(f.list->item(0)->isSelected());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(changes, 1);
    // Clicking row 2 selects it and moves the current item, giving a second change. Down then
    // moves to row 3, which emits changed again without a click.
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.list->visualItemRect(f.list->item(2)).center());
    EXPECT_TRUE(f.list->item(2)->isSelected());
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(changes, 2);
    f.list->setFocus();
    QTest::keyClick(f.list, Qt::Key_Down);
    EXPECT_EQ(f.list->currentRow(), 3);
    EXPECT_EQ(changes, 3);
}
