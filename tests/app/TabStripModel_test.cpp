/*
 * Checks TabStripModel's rules for adding, removing, selecting, clearing and dragging tabs,
 * watching which TabStripEvents callbacks fire through a recorder that can refuse a change. The
 * table test builds tabs A, B, C for each case and makes the starting selection inside a
 * MovingScope. It then acts and compares texts, selected index and events, and checks that no move
 * is left in progress. Further tests cover captions and lookups, and show that dragging the
 * current dictionary tab in a DictionaryController only reorders the tabs.
 */
#include "app/TabStripModel.h"

#include <gtest/gtest.h>

#include <functional>

#include "DictionaryControllerFixture.h"

namespace tv::test {
namespace {

using Strings = std::vector<std::string>;

class RecordingTabEvents : public TabStripEvents {
public:
    // What TabSet1Change answers; false makes the model keep its selection.
    bool allow = true;
    Strings events;
    // Records the requested index before answering.
    bool TabSet1Change(int newIndex) override {
        events.push_back("change " + std::to_string(newIndex));
        return allow;
    }
    void TabSet1Click() override { events.push_back("click"); }
};

TEST(TabStripModel, KeepsTheTabStripRules) {
    struct Case {
        const char* name;
        int selected;
        bool allow;
        std::function<void(TabStripModel&)> act;
        Strings texts;
        int selectedAfter;
        Strings events;
    };
    // Removal keeps the selected index rather than following the tab, clamping it to the last tab
    // and raising click only when the selected tab itself goes. A real selection change raises
    // change then click, and a refused change leaves the selection as it was.
    const Case cases[] = {
        {"remove the selected last tab", 2, true, [](TabStripModel& m) { m.Remove(2); }, {"A", "B"}, 1, {"click"}},
        {"remove the selected middle tab", 1, true, [](TabStripModel& m) { m.Remove(1); }, {"A", "C"}, 1, {"click"}},
        {"remove a tab before the selected one", 1, true, [](TabStripModel& m) { m.Remove(0); }, {"B", "C"}, 1, {}},
        {"remove a tab when the selected index falls off", 2, true, [](TabStripModel& m) { m.Remove(0); },
         {"B", "C"}, 1, {}},
        {"select another tab", 0, true, [](TabStripModel& m) { EXPECT_TRUE(m.Select(2)); }, {"A", "B", "C"}, 2,
         {"change 2", "click"}},
        {"reselect the selected tab", 1, true, [](TabStripModel& m) { EXPECT_TRUE(m.Select(1)); },
         {"A", "B", "C"}, 1, {}},
        {"a refused change", 0, false, [](TabStripModel& m) { EXPECT_FALSE(m.Select(2)); }, {"A", "B", "C"}, 0,
         {"change 2"}},
        {"clear", 1, true, [](TabStripModel& m) { m.Clear(); }, {}, -1, {}},
        {"moving: select raises nothing", 0, true,
         [](TabStripModel& m) {
             // Inside the scope neither Select nor Remove raises any event.
             TabStripModel::MovingScope moving(m);
             m.Select(2);
             m.Remove(2);
         },
         {"A", "B"}, 1, {}},
        {"drag the selected tab to the first place", 2, true,
         [](TabStripModel& m) {
             // Dragging the selected C to the front moves the selection with it to index 0.
             m.MouseDown(2);
             EXPECT_TRUE(m.DragOver(0));
             m.DragDrop(0, 0);
             m.EndDrag();
         },
         {"C", "A", "B"}, 0, {}},
        {"drop a tab on itself", 1, true,
         [](TabStripModel& m) {
             m.MouseDown(1);
             // Dropping a tab on its own place is refused and changes nothing.
             EXPECT_FALSE(m.DragOver(1));
             m.DragDrop(0, 1);
         },
         {"A", "B", "C"}, 1, {}},
        {"drop between tabs", 1, true,
         [](TabStripModel& m) {
             m.MouseDown(1);
             // -1 is a spot between tabs, and dropping there is refused.
             EXPECT_FALSE(m.DragOver(-1));
             m.DragDrop(0, -1);
         },
         {"A", "B", "C"}, 1, {}},
        {"drag with the strip scrolled, clamped to the last tab", 1, true,
         [](TabStripModel& m) {
             m.MouseDown(0);   // the first visible tab is B
             // With the strip scrolled by one, the press at 0 picks B; target 5 is clamped to the
             // last place, and the selection follows B to index 2.
             m.DragDrop(1, 5);
         },
         {"A", "C", "B"}, 2, {}},
        {"drag without a press on a tab", 0, true,
         [](TabStripModel& m) {
             // -1 marks a press off any tab, so the later drop moves nothing.
             m.MouseDown(-1);
             m.DragDrop(0, 2);
         },
         {"A", "B", "C"}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTabEvents events;
        TabStripModel model(&events);
        for (const char* text : {"A", "B", "C"}) model.Add(text);
        {
            // The starting selection raises no event, so only the action's events are recorded.
            TabStripModel::MovingScope quiet(model);
            model.Select(c.selected);
        }
        // Refusal is switched on only after setup.
        events.allow = c.allow;
        c.act(model);
        EXPECT_EQ(model.Texts(), c.texts);
        EXPECT_EQ(model.Selected(), c.selectedAfter);
        EXPECT_EQ(events.events, c.events);
        EXPECT_FALSE(model.Moving());
    }
}

TEST(TabStripModel, RemovingTheOnlyTabLeavesNoneSelected) {
    RecordingTabEvents events;
    TabStripModel model(&events);
    model.Add("A");
    EXPECT_TRUE(model.Select(0));
    events.events.clear();
    // Removing the last remaining tab leaves -1 selected and still raises click.
    model.Remove(0);
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_EQ(events.events, Strings{"click"});
}

TEST(TabStripModel, CaptionsAndLookups) {
    TabStripModel model;
    model.Add("/d/work.backup.tpf");
    model.Add("   ");
    model.Add(" /d/MyDict.TPF ");
    // Captions drop the directory and everything from the first dot: work.backup.tpf gives work.
    EXPECT_EQ(model.TabCaption(0), "work");
    // A text of only spaces is captioned [NONE].
    EXPECT_EQ(model.TabCaption(1), "[NONE]");
    EXPECT_EQ(model.TabCaption(2), "MyDict");
    EXPECT_EQ(model.IndexOfText("/d/work.backup.tpf"), 0);
    // IndexOfText matches the exact text, letter case included.
    EXPECT_EQ(model.IndexOfText("/D/WORK.BACKUP.TPF"), -1);
    EXPECT_EQ(model.IndexOfText("/d/other.tpf"), -1);
    // IndexOfFile compares paths after dropping "./" steps and surrounding spaces, but still with
    // letter case.
    EXPECT_EQ(model.IndexOfFile("/d/./work.backup.tpf"), 0);
    EXPECT_EQ(model.IndexOfFile("/D/WORK.BACKUP.TPF"), -1);
    EXPECT_EQ(model.IndexOfFile("/d/MyDict.TPF "), 2);
    // An index past the end throws EListError.
    EXPECT_THROW(model.Text(3), EListError);
}

class TabDragTest : public DictionaryControllerTest {};

TEST_F(TabDragTest, DraggingTheCurrentTabNeitherSavesNorLoads) {
    open("A.TPF", {"a"});
    open("B.TPF", {"b"});
    open("C.TPF", {"c"});
    // Leaves C current, with an unsaved change.
    addEntry("c2");
    const int opensBefore = steps.opens;
    const size_t logBefore = steps.log.size();
    TabStripModel& tabs = controller->Tabs();
    tabs.MouseDown(2);
    tabs.DragDrop(0, 0);
    tabs.EndDrag();
    // The current tab is shown in brackets in the tabs() string; dragging it keeps it current and
    // modified, with its keywords intact.
    EXPECT_EQ(this->tabs(), "[C.TPF] A.TPF B.TPF");
    EXPECT_EQ(steps.opens, opensBefore);
    EXPECT_EQ(steps.log.size(), logBefore);   // no file step at all
    EXPECT_TRUE(controller->Modified());
    EXPECT_EQ(controller->CurrentFile(), file("C.TPF"));
    EXPECT_EQ(keywords(), "c|c2");
}

} // namespace
} // namespace tv::test
