// The entries grid, the keyword box and the entry commands in the main window, offscreen: the
// columns, long keywords, the grid's keys, mouse and popup, tab keys of the keyword box, a
// dragged column width, the keyword colours and an Add through the injected editor.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/EntriesController.h"
#include "app/EntryCommands.h"
#include "app/TEntryGrid.h"
#include "app/TMainMenu.h"
#include "store/ui/WindowLooks.h"
#include "store/core/IniFile.h"
#include "tests/app/MainFormFixture.h"
#include "tests/app/TypingFixture.h"
#include "tests/support/ScriptedEntryEditor.h"

namespace tv::test {
namespace {

// Sends the press and then the release synchronously with `sendEvent`, so the widget's handlers
// have finished before this returns; `text` carries the typed character for keys that should start
// the keyword box.
void sendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &release);
}

// The event's button is always Left, and `held` is the set of buttons still down after it, so a
// release passes NoButton; the global position is mapped from the widget-local point.
void mouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

// Collects the grid model's horizontal header labels in column order, so a test can compare the
// visible set of columns at once.
QStringList titles(const TEntryGrid* grid) {
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    return out;
}

// The grid's CurrentRow numbers rows from 1, one above the model row and the dictionary index, as
// the expectations below show (model row 0 and dictionary index 2 pair with rows 1 and 3).
class EntriesWindowTest : public MainFormTest {
protected:
    // Started, shown and active, with the keyword box focused.
    void startShown() {
        // Writes the ini only when none exists, so an ini a test wrote beforehand, such as the
        // colour test's, is kept.
        if (!fileExists(ini())) writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
        start();
        form->ShowAtStart();
        // Lets the queued show and activation events run before the focus is set; otherwise the
        // focus could be moved again afterwards.
        pump();
        form->activateWindow();
        form->KeywordEdit->setFocus();
        pump();
        // Asserts the focus so that the key tests fail here, not later with misleading results.
        ASSERT_EQ(QApplication::focusWidget(), form->KeywordEdit);
    }
};

TEST_F(EntriesWindowTest, TheShortcutColumnComesAndGoesWithShowShortcuts) {
    writeList("PAGES.CFG", {configFolder.file("main.tpf")});
    // The second entry carries a shortcut code, which the grid is expected to render as F5 in the
    // Shortcut column.
    writeDictionary(configFolder.file("main.tpf"), std::vector<EntrySpec>{{"alpha", "a", 0}, {"beta", "b", 0x74}});
    startShown();
    EXPECT_EQ(titles(form->Grid), (QStringList{"Keyword", "Shortcut", "Description"}));
    EXPECT_EQ(form->Grid->model()->index(0, 1).data().toString(), QString()) << "no shortcut, an empty cell";
    EXPECT_EQ(form->Grid->model()->index(1, 1).data().toString(), QStringLiteral("F5"));
    EXPECT_TRUE(form->Menu->ShowShortcuts1->isChecked());
    // ShowShortcuts1 and ShowShortcuts2 toggle the same setting: triggering one of them unchecks
    // both and clears displayShortCuts.
    form->Menu->ShowShortcuts2->trigger();
    EXPECT_EQ(titles(form->Grid), (QStringList{"Keyword", "Description"}));
    EXPECT_FALSE(form->Menu->ShowShortcuts1->isChecked());
    EXPECT_FALSE(form->Menu->ShowShortcuts2->isChecked());
    EXPECT_FALSE(form->Settings().values().displayShortCuts);
    // With the Shortcut column gone, column 1 is Description, the last column.
    EXPECT_EQ(form->Grid->columnWidth(1), form->Grid->width()) << "the last column spans the grid";
    form->Menu->ShowShortcuts1->trigger();
    EXPECT_EQ(titles(form->Grid), (QStringList{"Keyword", "Shortcut", "Description"}));
}

TEST_F(EntriesWindowTest, AKeywordLongerThanTheBoxsLimitSurvivesTheBox) {
    // The keyword is 40 characters long, and the test expects the box to keep all of them.
    const std::string longKeyword(40, 'k');
    writeList("PAGES.CFG", {dictionary("main.tpf", {"alpha", longKeyword})});
    startShown();
    // Row 2 holds the long keyword, which is copied into the box.
    form->Entries().ShowRowEntry(2);
    EXPECT_EQ(form->KeywordEdit->text().toStdString(), longKeyword);
    // The lookup uses the box's whole text; the fixture's dictionaries give each entry the text
    // "text of <keyword>", as the expectations show.
    form->Entries().ShowKeywordEntry();
    EXPECT_EQ(MemoText(form->Memo1).text(), "text of " + longKeyword) << "found by its whole keyword";
    EXPECT_EQ(form->Grid->CurrentRow(), 2);
}

TEST_F(EntriesWindowTest, GridKeysMoveTakeOverAndStartTheKeywordBox) {
    writeList("PAGES.CFG", {dictionary("main.tpf", {"alpha", "beta", "gamma"})});
    startShown();
    form->Grid->setFocus();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), form->Grid);
    // Down moves from row 1 to row 2, and because the grid has focus, the row's keyword and text
    // follow at once.
    sendKey(form->Grid, Qt::Key_Down);
    EXPECT_EQ(form->Grid->CurrentRow(), 2);
    EXPECT_EQ(form->KeywordEdit->text(), QStringLiteral("beta")) << "the focused grid shows the row it moves to";
    EXPECT_EQ(MemoText(form->Memo1).text(), "text of beta");
    // Shift+Down extends the selection over rows 2 and 3, which makes two selected entries.
    sendKey(form->Grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form->Grid->SelectionTop(), 2);
    EXPECT_EQ(form->Grid->SelectionBottom(), 3);
    EXPECT_EQ(form->Entries().SelectedEntryCount(), 2);
    // The answer is queued before Delete, so the confirmation is declined and all three entries
    // remain.
    boxes.answer(mrNo);
    sendKey(form->Grid, Qt::Key_Delete);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(boxes.requests()[0].text.startsWith("The 2 selected entries will be deleted"));
    EXPECT_EQ(form->Dictionary().Count(), 3);
    // A printable key sent to the grid moves the focus to the keyword box with that character
    // typed and the caret after it; the box's incremental search then lands on alpha in row 1.
    sendKey(form->Grid, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(QApplication::focusWidget(), form->KeywordEdit);
    EXPECT_EQ(form->KeywordEdit->text(), QStringLiteral("a"));
    EXPECT_EQ(form->KeywordEdit->cursorPosition(), 1);
    EXPECT_EQ(form->Grid->CurrentRow(), 1) << "the box's search ran";
    EXPECT_TRUE(form->Grid->RowHighlight());
}

TEST_F(EntriesWindowTest, CtrlLeftOnTheFirstTabPicksTheLastAndLeftMovesTheCaret) {
    writeList("PAGES.CFG", {dictionary("one.tpf", {"alpha"}), dictionary("two.tpf", {"beta"})});
    startShown();
    ASSERT_EQ(form->Dictionaries().Tabs().Selected(), 0);
    // With "ab" in the box, a plain Left moves the caret from 2 to 1 and leaves the tab alone.
    form->KeywordEdit->setText(QStringLiteral("ab"));
    sendKey(form->KeywordEdit, Qt::Key_Left);
    EXPECT_EQ(form->KeywordEdit->cursorPosition(), 1);
    EXPECT_EQ(form->Dictionaries().Tabs().Selected(), 0);
    // Ctrl+Left on the first tab wraps to the last tab, index 1 (two.tpf), and selects the whole
    // box text.
    sendKey(form->KeywordEdit, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(form->Dictionaries().Tabs().Selected(), 1);
    EXPECT_EQ(ExtractFileName(form->Dictionaries().CurrentFile()), "two.tpf");
    EXPECT_EQ(form->KeywordEdit->selectedText(), form->KeywordEdit->text());
    // Ctrl+Right wraps the other way, from the last tab back to the first.
    sendKey(form->KeywordEdit, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(form->Dictionaries().Tabs().Selected(), 0) << "from the last tab to the first";
}

TEST_F(EntriesWindowTest, ADraggedColumnWidthReachesTheSettings) {
    oneTab();
    startShown();
    QHeaderView* header = form->Grid->horizontalHeader();
    // Section 0 starts at x = 0 in the header viewport, so its size is also the x of its right
    // edge.
    const int edge = header->sectionSize(0);
    const int y = header->height() / 2;
    // The press lands one pixel inside the edge, on the resize handle. The drag then measures from
    // there: with a section 100 wide, the press is at 99, the move goes to 130, and the section
    // becomes 131 wide, which is edge + 31.
    mouse(header->viewport(), QEvent::MouseButtonPress, {edge - 1, y}, Qt::LeftButton);
    mouse(header->viewport(), QEvent::MouseMove, {edge + 30, y}, Qt::LeftButton);
    mouse(header->viewport(), QEvent::MouseButtonRelease, {edge + 30, y}, Qt::NoButton);
    ASSERT_EQ(header->sectionSize(0), edge + 31) << "the drag resized the keyword column";
    // The width reaches the settings side before any save.
    EXPECT_EQ(form->SettingsSide().keyColumnWidth(), edge + 31);
    form->SaveSettings();
    // A default of 0 makes a missing KeyCol key fail the comparison.
    EXPECT_EQ(IniFile(ini()).readInteger("Preferences", "KeyCol", 0), edge + 31);
}

TEST_F(EntriesWindowTest, KeywordsTakeTheirColoursAndOtherTextIsBlack) {
    oneTab();
    // Red keywords, linked ones as own ones.
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\nKeywordColor=255\r\nLinkedKeywordColor=0\r\n");
    startShown();
    auto linked = std::make_unique<TDictionaryItem>();
    linked->SetKeyword("linked");
    linked->SetDescription("described");
    // The third entry gets link index 1, so it is drawn with LinkedKeywordColor, and this ini sets
    // that colour the same as KeywordColor.
    linked->SetLinkIndex(1);
    // Add returns a negative index on failure, so the assertion stops the test if the entry was
    // not added.
    ASSERT_GE(form->Dictionary().Add(linked), 0);
    form->Entries().RefreshGrid(0);   // alpha selected; beta and linked drawn as unselected rows
    // Renders the viewport into an image, so that painted colours can be read offscreen.
    const QImage image = form->Grid->viewport()->grab().toImage();
    // Counts the cell's pixels that are reddish and that are dark (text is antialiased).
    const auto pixels = [&](int modelRow, int column) {
        // `first` counts pixels above 150 red with green and blue below 100; `second` counts
        // pixels with all three channels below 100.
        std::pair<int, int> redAndDark;
        const QRect cell =
            form->Grid->visualRect(form->Grid->model()->index(modelRow, column)).intersected(image.rect());
        for (int x = cell.left(); x <= cell.right(); ++x) {
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++redAndDark.first;
                if (c.red() < 100 && c.green() < 100 && c.blue() < 100) ++redAndDark.second;
            }
        }
        return redAndDark;
    };
    // Model rows 1 and 2 are beta and the linked entry, both unselected; column 2 is Description
    // because the Shortcut column is shown by default.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_GT(pixels(row, 0).first, 0) << "the keyword in KeywordColor";
        EXPECT_EQ(pixels(row, 2).first, 0);
        EXPECT_GT(pixels(row, 2).second, 0) << "the description in black";
    }
    // Model row 0 is alpha, the selected row, whose keyword cell must have no reddish pixels.
    EXPECT_EQ(pixels(0, 0).first, 0) << "the selected row keeps the highlight colours";
}

TEST_F(EntriesWindowTest, AddThroughTheInjectedEditorAddsAndSelectsTheEntry) {
    oneTab();
    startShown();
    auto owned = std::make_unique<ScriptedEntryEditor>();
    // A reference is taken before the ownership moves into the form, so the test can still script
    // and inspect the editor.
    ScriptedEntryEditor& editor = *owned;
    form->SetEntryEditor(std::move(owned));
    ASSERT_TRUE(form->AddBitBtn->isEnabled());
    // Scripts the next editor call to return OK with keyword gamma and text third.
    editor.ok({.keyword = "gamma", .text = "third"});
    form->Menu->Add1->trigger();
    // Runs the queued events of the Add command before the checks.
    pump();
    ASSERT_EQ(editor.calls().size(), 1u);
    EXPECT_EQ(editor.calls()[0].title, "Add");
    // gamma lands at dictionary index 2, after alpha and beta, which puts it in grid row 3.
    EXPECT_EQ(form->Dictionary().IndexOfKeyword("gamma"), 2);
    EXPECT_EQ(form->Grid->CurrentRow(), 3);
    EXPECT_EQ(form->KeywordEdit->text(), QStringLiteral("gamma"));
    EXPECT_TRUE(form->Dictionaries().Modified());
    EXPECT_TRUE(form->isVisible()) << "hidden around the editor and shown again";
    // With a current entry, the commands that need an entry become enabled.
    EXPECT_TRUE(form->ModifyBitBtn->isEnabled());
    EXPECT_TRUE(form->RemoveBitBtn->isEnabled());
    EXPECT_TRUE(form->Menu->Copy1->isEnabled());
    EXPECT_TRUE(form->Menu->Duplicate2->isEnabled());
}

TEST_F(TypingTest, ADoubleClickOnARowTypesItsEntry) {
    start("UseClipboard=0\r\n", {{"aa", "first", 0}, {"btw", "by the way", 0}});
    hooks.typeKey(kF10);
    pump();
    ASSERT_TRUE(form->isVisible());
    activateForm();
    form->Grid->setFocus();
    pump();
    // The centre of the keyword cell of model row 1, the btw entry.
    const QPoint at = form->Grid->visualRect(form->Grid->model()->index(1, 0)).center();
    QWidget* viewport = form->Grid->viewport();
    // Follows the event sequence of a real double-click: press, release, double-click, release.
    mouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
    mouse(viewport, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(form->KeywordEdit->text(), QStringLiteral("btw"));
    // Completes the transfer into the target, after which the window is hidden again.
    finish();
    EXPECT_EQ(targetText(), "by the way");
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace tv::test
