// The entries grid and keyword box over fake views: the incremental search, the navigation keys
// of the box and of the grid, the rebuild and the echo of the box.
#include <gtest/gtest.h>

#include "app/EntriesController.h"
#include "app/TabStripModel.h"
#include "platform/VirtualKeys.h"
#include "tests/app/EntryViewFakes.h"
#include "tests/support/RecordingDialogPresenter.h"

namespace tv::test {
namespace {

// Each navigation key is a virtual key code, and modifiers are bits OR'd onto it, so a case such
// as kDown | kShift | kCtrl is still Down with Shift and Ctrl held.
constexpr TShortCut kDown = vk::Down, kUp = vk::Up, kLeft = vk::Left, kRight = vk::Right, kPageDown = vk::Next,
                    kPageUp = vk::Prior, kHome = vk::Home, kEnd = vk::End, kDelete = vk::Delete;
constexpr TShortCut kShift = vk::ShiftBit, kCtrl = vk::CtrlBit, kAlt = vk::AltBit;

// The grid, box and entries references are bound from scene, so scene must stay declared above
// them; members are initialised in declaration order.
class EntriesControllerTest : public ::testing::Test {
protected:
    // Records the dialogs the code under test shows and gives the answer a test sets in advance,
    // as the Delete test does with mrNo.
    RecordingDialogPresenter boxes;
    EntryScene scene;
    FakeEntryGrid& grid = scene.grid;
    FakeKeywordBox& box = scene.box;
    EntriesController& entries = *scene.entries;

    // Each keyword gets the text "text of " plus the keyword, which the memo expectations below
    // rebuild; the ASSERT only leaves this helper, not the test.
    void keywords(std::initializer_list<const char*> list) {
        for (const char* keyword : list) ASSERT_GE(scene.add(keyword, std::string("text of ") + keyword), 0);
    }
    // k00 .. k(n-1).
    void numbered(int n) {
        // Numbers below 10 get a leading zero so that they sort in numeric order: i = 4 gives
        // "k04", entry index 4, which the grid shows on row 5.
        for (int i = 0; i < n; ++i) scene.add((i < 10 ? "k0" : "k") + std::to_string(i), "t" + std::to_string(i));
    }
    // The box's text as the user leaves it, without the change event.
    void boxHolds(const std::string& text, bool focus = true) {
        // Writing the fields directly, unlike SetText, raises no change event, so no incremental
        // search runs until the test calls one.
        box.text = text;
        box.focus = focus;
    }
};

// One call of IncrementalSearch: the box's text and focus, the force flag, and what the grid, memo
// and window states must show afterwards.
struct SearchCase {
    const char* text;
    bool focus;
    bool force;
    int row;          // current row afterwards
    // Whether the current row is selected; when it is not, the memo is expected to be empty.
    bool highlight;
    const char* memo;
};

// A search moves to the nearest row even without a match, but selects it only when its keyword
// starts with the trimmed box text, compared without case: "abd" stops on row 2, "abc",
// unselected, while " ab " and "AB" select it.
TEST_F(EntriesControllerTest, IncrementalSearchMovesToTheNearestAndSelectsOnlyAPrefixMatch) {
    keywords({"aa", "abc"});
    const SearchCase cases[] = {
        {"", true, false, 1, false, ""},            // an empty box searches nothing
        {"", false, true, 1, true, "text of aa"},   // forced: the first entry, which every keyword begins with
        {"ab", true, false, 2, true, "text of abc"},
        {"ab", false, false, 1, false, ""},         // the box without the focus: no search
        {"ab", false, true, 2, true, "text of abc"},
        {"abd", true, false, 2, false, ""},         // the nearest row, but no entry selected
        {"abd", false, true, 2, false, ""},
        {" ab ", true, false, 2, true, "text of abc"},
        {"AB", true, false, 2, true, "text of abc"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::string("box \"") + c.text + "\" focus " + std::to_string(c.focus) + " force " +
                     std::to_string(c.force));
        // Each case starts again from row 1, so the cases that expect row 1 show that no search
        // ran.
        entries.RefreshGrid(0);
        boxHolds(c.text, c.focus);
        // A stale memo text makes the cases that expect "" prove that the search cleared it.
        scene.memo.text = "left over";
        entries.IncrementalSearch(c.force);
        EXPECT_EQ(grid.current, c.row);
        EXPECT_EQ(grid.highlight, c.highlight);
        EXPECT_EQ(scene.memo.text, c.memo);
        // Modify and Copy need a selected entry.
        EXPECT_EQ(scene.window.states.modify, c.highlight);
        EXPECT_EQ(scene.window.states.copy, c.highlight);
    }
}

// With 30 rows and ten in view, "k12" lands on row 13 and scrolls it to the top; "k27" lands on
// row 28, but the top stops at 21 = 30 - 10 + 1, so rows 21 to 30 fill the last page.
TEST_F(EntriesControllerTest, TypingScrollsTheNearestRowToTheTopAsFarAsTheRowsAllow) {
    numbered(30);   // rows 1..30, ten fit
    entries.RefreshGrid(0);
    // SetText raises the change event, so the search runs without a call from the test.
    box.SetText("k12");
    EXPECT_EQ(grid.current, 13);
    EXPECT_EQ(grid.top, 13);
    box.SetText("k27");
    EXPECT_EQ(grid.current, 28);
    EXPECT_EQ(grid.top, 21) << "the last page stays full";
}

// With no entries the grid keeps two rows, and row 1 is the blank row left current.
TEST_F(EntriesControllerTest, AnEmptyDictionaryShowsOneBlankRowAndSelectsNothing) {
    entries.RefreshGrid(-1);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.current, 1);
    box.SetText("a");
    EXPECT_FALSE(grid.highlight);
    EXPECT_EQ(scene.memo.text, "");
    EXPECT_EQ(entries.SelectedEntryCount(), 0);
    // Down is still reported as handled, even though the blank row gives the box nothing to take.
    EXPECT_TRUE(entries.KeywordEditKeyDown(kDown));
    EXPECT_EQ(box.text, "a") << "a blank row has no keyword to take over";
}

// One RefreshGrid call: the entry index passed in, the current row expected, and the box text
// expected afterwards.
struct RefreshCase {
    int index;
    int row;
    const char* box;
};

// An index of -1 means the box's match is selected; an index at or past the end clamps to the last
// row, so 3 and 99 both give row 3.
TEST_F(EntriesControllerTest, RefreshGridSelectsTheGivenEntryTheLastRowOrTheKeywordBoxMatch) {
    keywords({"aa", "abc", "abd"});
    const RefreshCase cases[] = {
        {-1, 2, "ab"},    // the box's match; the box is left as it is
        {0, 1, "aa"},
        {2, 3, "abd"},
        {3, 3, "abd"},    // one past the end: the last row
        {99, 3, "abd"},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        // The box holds "ab" before each refresh, so the -1 case can find "abc" and every other
        // case shows the box overwritten with the row's keyword.
        boxHolds("ab");
        // Taking the count before the call lets each case require at least one window state update
        // of its own.
        const int updates = scene.window.stateUpdates;
        entries.RefreshGrid(c.index);
        EXPECT_EQ(grid.rows, 4);
        EXPECT_EQ(grid.current, c.row);
        EXPECT_EQ(box.text, c.box);
        EXPECT_TRUE(grid.highlight);
        // Row r shows entry r - 1, so the memo must hold that entry's text.
        EXPECT_EQ(scene.memo.text, "text of " + scene.list().GetKeyword(c.row - 1));
        EXPECT_GT(scene.window.stateUpdates, updates);
        EXPECT_EQ(scene.window.waitCursors, 0);
    }
    EXPECT_EQ(scene.hotKeys.Count(), 1) << "the table rebuilt: the hot key alone";
}

// Row 15 lies inside rows 11 to 20, which are in view from top row 11, so the refresh moves the
// current row without scrolling.
TEST_F(EntriesControllerTest, RefreshGridKeepsTheTopRowAndFollowsTheShortcutColumn) {
    numbered(30);
    entries.RefreshGrid(0);
    grid.SetTopRow(11);
    entries.RefreshGrid(14);
    EXPECT_EQ(grid.top, 11) << "the view does not jump";
    EXPECT_EQ(grid.current, 15);
    // After the click, both the setting and the grid's column read off; SetDisplayShortCuts(true)
    // brings the column back.
    entries.ShowShortcuts1Click();
    EXPECT_FALSE(scene.settings.displayShortCuts);
    EXPECT_FALSE(grid.shortcutColumn);
    entries.SetDisplayShortCuts(true);
    EXPECT_TRUE(grid.shortcutColumn);
}

struct StepCase {
    const char* box;
    int row;
    TShortCut key;
    int rowAfter;
    const char* boxAfter;
    bool shown;   // ShowRowEntry ran (and switched the highlight on)
};

// Down and Up step to the neighbour only when the current row's keyword starts with the box text,
// compared without case; otherwise the box takes over the current row's keyword and the row stays.
TEST_F(EntriesControllerTest, DownAndUpMoveOnAMatchingRowAndTakeOverAnyOther) {
    keywords({"aa", "abc", "abd"});
    const StepCase cases[] = {
        {"ab", 2, kDown, 3, "abd", true},    // the box matches abc: on to the next row
        {"abd", 3, kDown, 3, "abd", false},  // the last row stays
        {"", 2, kDown, 2, "abc", true},      // an empty box takes the row over without moving
        {"x", 2, kDown, 2, "abc", true},     // so does a box the row does not match
        {"AB", 2, kUp, 1, "aa", true},
        {"aa", 1, kUp, 1, "aa", false},      // no move from row 1
        {"ab", 2, kDown | kShift | kCtrl, 3, "abd", true},   // any modifiers
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string("box \"") + c.box + "\" row " + std::to_string(c.row) + " key " +
                     std::to_string(c.key));
        entries.RefreshGrid(c.row - 1);
        // Clearing the highlight lets the shown field reveal whether ShowRowEntry ran in this
        // case.
        grid.highlight = false;
        boxHolds(c.box);
        EXPECT_TRUE(entries.KeywordEditKeyDown(c.key));
        EXPECT_EQ(grid.current, c.rowAfter);
        EXPECT_EQ(box.text, c.boxAfter);
        // The whole box text ends selected in every case, including the ones where nothing moved.
        EXPECT_TRUE(box.allSelected);
        EXPECT_EQ(grid.highlight, c.shown);
    }
}

struct PageCase {
    const char* name;
    int top;
    int current;
    TShortCut key;
    bool handled;
    int topAfter;
    int currentAfter;
};

// Page Down from top 1 moves top and current ten rows to 11; from top 18 it would reach 28, but
// the top stops at 21 and the current row follows it. Keys other than Page Up, Page Down,
// Ctrl+Home and Ctrl+End are left to the box, with nothing moved.
TEST_F(EntriesControllerTest, PageAndCtrlKeysMoveOnlyTheGridsCurrentRow) {
    numbered(30);   // rows 1..30, ten fit: the last page starts at row 21
    const PageCase cases[] = {
        {"Page Down", 1, 4, kPageDown, true, 11, 11},
        {"Page Down on the last page", 21, 25, kPageDown, true, 21, 30},
        {"Page Down near the end", 18, 18, kPageDown, true, 21, 21},
        {"Page Up", 11, 15, kPageUp, true, 1, 1},
        {"Page Up near the start", 5, 5, kPageUp, true, 1, 1},
        {"Ctrl+Home", 11, 15, kHome | kCtrl, true, 1, 1},
        {"Ctrl+End", 1, 1, kEnd | kCtrl, true, 21, 30},
        {"Home", 11, 15, kHome, false, 11, 15},
        {"Ctrl+Shift+End", 1, 1, kEnd | kCtrl | kShift, false, 1, 1},
        {"Alt+Ctrl+Home", 11, 15, kHome | kCtrl | kAlt, false, 11, 15},
        {"Left", 11, 15, kLeft, false, 11, 15},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        entries.RefreshGrid(c.current - 1);
        // The top row is set after the refresh, since the refresh places the top itself.
        grid.SetTopRow(c.top);
        // "k" begins every keyword, so a taken-over row would show as a changed box text.
        boxHolds("k");
        EXPECT_EQ(entries.KeywordEditKeyDown(c.key), c.handled);
        EXPECT_EQ(grid.top, c.topAfter);
        EXPECT_EQ(grid.current, c.currentAfter);
        EXPECT_TRUE(box.focus);
        EXPECT_EQ(box.text, "k") << "the row is not taken over";
    }
    // The next Down takes the moved row over: its keyword no longer matches the box.
    boxHolds(scene.list().GetKeyword(0));
    // Ctrl+End moves to row 30 while the box still holds "k00", so the following Down finds a row
    // it does not match and takes it over without moving.
    entries.KeywordEditKeyDown(kEnd | kCtrl);
    entries.KeywordEditKeyDown(kDown);
    EXPECT_EQ(grid.current, 30);
    EXPECT_EQ(box.text, "k29");
}

// Keeps the index of each tab change, in order, and always accepts it.
class RecordingTabEvents : public TabStripEvents {
public:
    std::vector<int> changes;
    bool TabSet1Change(int newIndex) override {
        changes.push_back(newIndex);
        return true;
    }
    void TabSet1Click() override {}
};

// This test builds the controller from separate parts instead of a scene, so that it can be given
// a tab strip with three files, the first selected.
TEST(EntriesControllerTabs, CtrlLeftAndRightPickTheNeighbourTabWithWrapAround) {
    RecordingTabEvents events;
    TabStripModel tabs(&events);
    for (const char* name : {"/a.tpf", "/b.tpf", "/c.tpf"}) tabs.Add(name);
    tabs.Select(0);
    events.changes.clear();
    TDictionaryList list;
    Settings settings;
    HotKeyTable hotKeys;
    // Trace lines are thrown away; this test checks only the tabs.
    TracingMainWindow window(settings, hotKeys, [](const std::string&) {});
    FakeEntryGrid grid;
    FakeKeywordBox box;
    FakeTextToType memo;
    EntriesController entries(list, settings, tabs, window, grid, box, memo);

    EXPECT_TRUE(entries.KeywordEditKeyDown(kLeft | kCtrl));
    EXPECT_EQ(tabs.Selected(), 2) << "from the first tab to the last";
    EXPECT_TRUE(box.allSelected);
    EXPECT_TRUE(entries.KeywordEditKeyDown(kRight | kCtrl));
    EXPECT_EQ(tabs.Selected(), 0) << "from the last tab to the first";
    EXPECT_TRUE(entries.KeywordEditKeyDown(kRight | kCtrl));
    EXPECT_EQ(tabs.Selected(), 1);
    EXPECT_EQ(events.changes, (std::vector<int>{2, 0, 1})) << "each as a tab click";
    // Plain Left, and Ctrl with Shift, return false so the box keeps the key, and the selected tab
    // stays 1.
    EXPECT_FALSE(entries.KeywordEditKeyDown(kLeft)) << "Left alone moves the caret";
    EXPECT_FALSE(entries.KeywordEditKeyDown(kRight | kCtrl | kShift));
    EXPECT_EQ(tabs.Selected(), 1);
}

TEST_F(EntriesControllerTest, AKeywordWrittenByShowRowEntryStartsNoSearch) {
    numbered(30);
    entries.RefreshGrid(0);
    // Row 5 is in view from top row 1, so only a search could scroll it.
    grid.SetCurrentRow(5);
    const int changes = box.changes;
    // ShowRowEntry writes "k04" through the box's change event, and that event must not start a
    // search.
    entries.ShowRowEntry(5);
    EXPECT_EQ(box.changes, changes + 1);
    EXPECT_EQ(box.text, "k04");
    EXPECT_EQ(grid.top, 1) << "a search would have scrolled the row to the top";
    EXPECT_FALSE(entries.KeywordEcho());
    // The box already holds the keyword: no change comes, and the flag is cleared all the same.
    entries.ShowRowEntry(5);
    EXPECT_FALSE(entries.KeywordEcho());
    // SetText raises a real change event, so the search runs again.
    box.SetText("k12");
    EXPECT_EQ(grid.current, 13) << "the next real change searches";
}

TEST_F(EntriesControllerTest, TheFocusedGridShowsTheEntryOfTheRowItMovesTo) {
    keywords({"aa", "abc", "abd"});
    entries.RefreshGrid(0);
    // Without grid focus, a move of the current row counts as coming from the keyword box and
    // leaves the box alone.
    grid.focus = false;
    grid.SetCurrentRow(3);
    EXPECT_EQ(box.text, "aa") << "a row moved from the keyword box is not taken over";
    grid.click(2);
    EXPECT_EQ(box.text, "abc");
    EXPECT_TRUE(grid.highlight);
    EXPECT_EQ(scene.memo.text, "text of abc");
    // Shift+click extends the selection from row 2 to row 3, giving two selected entries.
    grid.shiftClick(3);
    EXPECT_EQ(grid.selectionTop, 2) << "the selection Shift made is kept";
    EXPECT_EQ(entries.SelectedEntryCount(), 2);
    // The count depends on the highlight: with it off, no entry counts as selected.
    grid.highlight = false;
    EXPECT_EQ(entries.SelectedEntryCount(), 0);

    // A click on the row the box's search left current, unselected, selects it.
    box.SetFocus();
    // "abz" stops on row 3, "abd", the nearest row, which it does not match, so the row is current
    // but not selected.
    box.SetText("abz");
    ASSERT_EQ(grid.current, 3);
    ASSERT_FALSE(grid.highlight);
    // The click lands on the row that is already current, yet it must still select the row and
    // show its entry.
    grid.click(3);
    EXPECT_TRUE(grid.highlight);
    EXPECT_EQ(box.text, "abd");
}

TEST_F(EntriesControllerTest, ACharacterTypedInTheGridStartsTheKeywordBoxWithIt) {
    keywords({"aa", "xy"});
    entries.RefreshGrid(0);
    grid.focus = true;
    box.focus = false;
    // Space, tab and escape are ignored: the focus stays in the grid and the box keeps its text.
    for (char ignored : {' ', '\t', '\x1b'}) {
        entries.GridKeyPress(ignored);
        EXPECT_FALSE(box.focus);
        EXPECT_EQ(box.text, "aa");
    }
    entries.GridKeyPress('x');
    EXPECT_TRUE(box.focus);
    EXPECT_EQ(box.text, "x");
    EXPECT_TRUE(box.caretAtEnd);
    EXPECT_EQ(grid.current, 2) << "the change ran the incremental search";
    EXPECT_TRUE(grid.highlight);
    // A char above 127 may be negative where char is signed; it must still start the box.
    entries.GridKeyPress('\xE9');
    EXPECT_EQ(box.text, "\xE9") << "a character above 127 counts too";
}

TEST_F(EntriesControllerTest, DeleteWithoutModifiersAloneRemoves) {
    keywords({"aa"});
    boxes.answer(mrNo);   // the one Delete that removes asks first
    const struct {
        TShortCut key;
        bool removes;
    } cases[] = {{kDelete, true}, {kDelete | kShift, false}, {kDelete | kCtrl, false}, {kDelete | kAlt, false},
                 {kDown, false}};
    // Only plain Delete returns true and records one "remove" line; with Shift, Ctrl or Alt, or
    // with another key, it returns false and records nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Clearing the lines makes each case count only its own "remove".
        scene.lines.clear();
        EXPECT_EQ(entries.GridKeyDown(c.key), c.removes);
        EXPECT_EQ(std::count(scene.lines.begin(), scene.lines.end(), "remove"), c.removes ? 1 : 0);
    }
}

} // namespace
} // namespace tv::test
