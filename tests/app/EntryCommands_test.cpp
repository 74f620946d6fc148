// The entry commands over the fake views, a scripted editor, recorded boxes and a fake entry
// clipboard: the two checks, the command loops with their boxes and the reopened editor, the
// read-only viewer, the command states and the refusals.
#include <gtest/gtest.h>

#include <utility>

#include "app/EntryCommands.h"
#include "app/BusyGuard.h"
#include "engine/OptionBits.h"
#include "platform/VirtualKeys.h"
#include "store/ui/TMessageDialog.h"
#include "tests/app/EntryViewFakes.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/ScriptedEntryEditor.h"

namespace tv::test {
namespace {

using Lines = std::vector<std::string>;
using Fields = ScriptedEntryEditor::Fields;

// The shortcut values the tests assign. The ShortcutInUse cases show kF5 reported as "F5" and kF10
// reported as the hot key's shortcut.
constexpr TShortCut kF5 = 0x74;
constexpr TShortCut kF6 = 0x75;
constexpr TShortCut kF10 = 0x79;   // the default hot key

// Each test gets a fresh EntryScene whose commands open the scripted editor. Every editor call is
// traced as "editor TITLE KEYWORD", so scene.lines interleaves editor openings with show/hide
// posts, boxes, "modified" and refreshes, in the order they happened.
class EntryCommandsTest : public ::testing::Test {
protected:
    // Records every dialog request. Answers are queued ahead with answer or answerWith and are
    // used in order.
    RecordingDialogPresenter boxes;
    ScriptedEntryEditor editor;
    EntryScene scene;
    // Members initialise in declaration order, so scene exists before this reference binds to its
    // commands.
    EntryCommands& commands = *scene.commands;

    EntryCommandsTest() {
        // Installed in the constructor, so every test's commands open this scripted editor rather
        // than a real one.
        commands.SetEditor(&editor);
        editor.onCall = [this](const ScriptedEntryEditor::Call& call) {
            scene.trace("editor " + call.title + " " + call.entry.GetKeyword());
        };
    }

    // Entries: aa, abc (F5), xyz (F6); then the grid rebuilt on row `row`.
    void standard(int row = 1) {
        // Added out of grid order on purpose is not needed: the list sorts them as aa, abc, xyz,
        // at list indices 0, 1 and 2 and grid rows 1, 2 and 3.
        scene.add("aa", "text of aa");
        scene.add("abc", "text of abc", kF5);
        scene.add("xyz", "text of xyz", kF6);
        rebuild(row);
    }
    // Only "entry" (with these flags and link) and "other", the file read-only or not, on row 1.
    void lone(uint16_t flags, uint8_t link, bool readOnlyFile) {
        // Cleared first so that each pass of a case loop starts again from the same two entries.
        scene.list().Clear();
        scene.add("entry", "text", 0, flags, link);
        scene.add("other");
        // Reset on every call, so a read-only case cannot leak into the next case of the loop.
        scene.steps.readOnly.clear();
        if (readOnlyFile) scene.steps.readOnly.insert(EntryScene::kCurrentFile);
        rebuild(1);
    }
    void rebuild(int row) {
        // Grid rows sit one above list indices, and RefreshGrid takes a list index, hence row - 1.
        // For example, standard(2) refreshes index 1 and makes "abc" current on row 2.
        scene.entries->RefreshGrid(row - 1);
        // Drops the trace left by setting up, so a test sees only what the command under test
        // logs.
        scene.lines.clear();
    }
    // The next boxes, traced as "box TEXT" and answered in order.
    void answer(std::initializer_list<TModalResult> results) {
        // Each result queues its own responder. It writes "box TEXT" into the same trace as the
        // editor calls, so the boxes land in sequence, and then it returns that result.
        for (TModalResult result : results) {
            boxes.answerWith([this, result](const DialogRequest& request) {
                scene.trace("box " + request.text.toStdString());
                return DialogAnswer{result, {}};
            });
        }
    }
    // Taken from the controller. Tests use it to show that a cancelled, refused or failed command
    // left the dictionary untouched.
    bool modified() { return scene.controller->Modified(); }
};

// ---- the two checks

TEST_F(EntryCommandsTest, ShortcutInUseNamesTheHotKeyOrAnotherKeyword) {
    scene.add("abc", "", kF5);
    scene.add("\xE9t\xE9", "", kF6);   // été
    // Built after both entries exist, so F5 and F6 count as taken alongside the hot key.
    scene.window.BuildHotKeyTable();
    const char* kHotKeyTaken =
        "The shortcut \"F10\" is already assigned to the hot key.\nPlease specify another shortcut.";
    const struct {
        const char* keyword;
        TShortCut shortcut;
        bool inUse;
        const char* message;
    } cases[] = {
        {"new", kF10, true, kHotKeyTaken},
        {"abc", kF10, true, kHotKeyTaken},
        {"new", kF5, true, "The shortcut \"F5\" is already assigned to another keyword.\nPlease specify another shortcut."},
        {"abc", kF5, false, nullptr},      // its own shortcut
        {" ABC ", kF5, false, nullptr},    // trimmed, any case
        {"\xC9T\xC9", kF6, false, nullptr},   // ÉTÉ: its own, in another case beyond ASCII
        {"new", 0, false, nullptr},        // no shortcut never conflicts
        {"new", 0x76, false, nullptr},     // a free key
    };
    // Each case is asked twice, with show true and then false, and must give the same answer both
    // times. Only the show call may raise a box, which is why one mrOk is queued when a message is
    // expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + std::to_string(c.shortcut));
        const size_t before = boxes.requests().size();
        if (c.message) boxes.answer(mrOk);
        EXPECT_EQ(commands.ShortcutInUse(c.keyword, c.shortcut, true), c.inUse);
        EXPECT_EQ(commands.ShortcutInUse(c.keyword, c.shortcut, false), c.inUse);
        ASSERT_EQ(boxes.requests().size(), before + (c.message ? 1 : 0)) << "one box, and only with show";
        if (!c.message) continue;
        EXPECT_EQ(boxes.requests().back().text.toStdString(), c.message);
        EXPECT_EQ(boxes.requests().back().caption, "Tavelkorn");
        EXPECT_EQ(boxes.requests().back().msgType, mtError);
    }
}

// The first argument is the index of the entry being edited, with -1 meaning none. "  ABC " is
// trimmed and matched without case against "abc" at index 1, but the box quotes the keyword as
// typed, "ABC". Index 1 with "Abc" is the entry itself, so it does not conflict, while index 0
// with "abc" does.
TEST_F(EntryCommandsTest, KeywordInUseMeansAnotherEntryHasItAfterTrimmingAndLowerCasing) {
    standard();
    boxes.answer(mrOk);
    EXPECT_TRUE(commands.KeywordInUse(-1, "  ABC ", true));
    EXPECT_EQ(boxes.shownTexts(), QStringList{"The keyword \"ABC\" is already in use."});
    EXPECT_FALSE(commands.KeywordInUse(1, "Abc", true)) << "the entry itself";
    EXPECT_TRUE(commands.KeywordInUse(0, "abc", false));
    EXPECT_FALSE(commands.KeywordInUse(-1, "abcd", true));
    // Only the first call both found a conflict and was asked to show it.
    EXPECT_EQ(boxes.requests().size(), 1u);
}

// Link index 1 maps to the first linked dictionary that the scene configures. An index past the
// end, here 2 with two entries, or -1 gives an empty path.
TEST_F(EntryCommandsTest, EntrySourceFileIsTheLinkedDictionaryOrTheCurrentFile) {
    scene.add("own");
    scene.add("zlinked", "", 0, 0, 1);
    EXPECT_EQ(commands.EntrySourceFile(0), EntryScene::kCurrentFile);
    EXPECT_EQ(commands.EntrySourceFile(1), EntryScene::kLinkedFile);
    EXPECT_EQ(commands.EntrySourceFile(2), "");
    EXPECT_EQ(commands.EntrySourceFile(-1), "");
}

// ---- Add

TEST_F(EntryCommandsTest, AddReopensTheEditorWithTheValuesEnteredUntilBothChecksPass) {
    standard();
    // Each ok sets only the fields named, and the editor reopens with what was entered. So "ABC"
    // comes back checked as "abc", which is in use. Then "new" with F10 hits the hot key. Then F5
    // alone, still under "new", hits abc's shortcut. Finally the free key passes all checks.
    editor.ok({.keyword = "ABC", .text = "typed"})
        .ok({.keyword = "new", .shortcut = kF10})
        .ok({.shortcut = kF5})
        .ok({.shortcut = 0x76});
    answer({mrOk, mrOk, mrOk});
    EXPECT_TRUE(commands.Add1Click(CommandSender::Button));
    // Each rejection is a box between two editor openings. The accepted entry "new" sorts to list
    // index 2, so the refresh targets 2 and the grid lands on row 3.
    EXPECT_EQ(scene.lines, (Lines{
        "showhide 0", "editor Add ", "showhide 1",
        "box The keyword \"abc\" is already in use.",
        "showhide 0", "editor Add abc", "showhide 1",
        "box The shortcut \"F10\" is already assigned to the hot key.\nPlease specify another shortcut.",
        "showhide 0", "editor Add new", "showhide 1",
        "box The shortcut \"F5\" is already assigned to another keyword.\nPlease specify another shortcut.",
        "showhide 0", "editor Add new", "showhide 1",
        "modified", "refresh 2",
    }));
    ASSERT_EQ(editor.calls().size(), 4u);
    EXPECT_EQ(editor.calls()[1].entry.GetText(), "typed") << "the editor reopens with what was entered";
    // Every opening here is plain All; OkEnabled appears only for a pending entry, as the next
    // test shows.
    for (const auto& call : editor.calls()) EXPECT_EQ(call.mode, editmode::All);
    EXPECT_EQ(scene.keywords(), "aa|abc|new|xyz");
    EXPECT_EQ(scene.grid.current, 3);
    EXPECT_EQ(scene.box.text, "new");
    EXPECT_EQ(scene.memo.text, "typed");
    EXPECT_TRUE(modified());
}

// The source is a callback. std::exchange hands over the pending entry once and leaves nullopt, so
// only the first editor opening sees it. Its keyword "abc" is in use, which costs one box, and the
// second opening, which gets no pending entry, is cancelled.
TEST_F(EntryCommandsTest, AddTakesTheEntryAnAltInsLeftOnlyOnce) {
    standard();
    std::optional<PendingEntry> pending = PendingEntry{"abc", std::string("by the way")};
    commands.SetPendingEntrySource([&pending] { return std::exchange(pending, std::nullopt); });
    editor.keep().cancel();
    answer({mrOk});
    EXPECT_FALSE(commands.Add1Click());
    ASSERT_EQ(editor.calls().size(), 2u);
    EXPECT_EQ(editor.calls()[0].mode, editmode::All | editmode::OkEnabled);
    EXPECT_EQ(editor.calls()[0].entry.GetKeyword(), "abc");
    EXPECT_EQ(editor.calls()[0].entry.GetText(), "by the way");
    EXPECT_EQ(editor.calls()[1].mode, editmode::All) << "taken once";
    EXPECT_EQ(scene.keywords(), "aa|abc|xyz");
    EXPECT_FALSE(modified());
}

// With the application minimized, the editor opens without the "showhide" posts around it.
TEST_F(EntryCommandsTest, AddWhileMinimizedPostsNoShowOrHide) {
    standard();
    scene.window.minimized = true;
    editor.ok({.keyword = "new"});
    EXPECT_TRUE(commands.Add1Click());
    EXPECT_EQ(scene.lines, (Lines{"editor Add ", "modified", "refresh 2"}));
}

// The add state was true a moment earlier. The read-only check is made again when the command
// runs, and it refuses with the file message before any editor opens.
TEST_F(EntryCommandsTest, AddToAFileThatBecameReadOnlyShowsTheFileMessageAndNoEditor) {
    standard();
    EXPECT_TRUE(commands.UpdateCommandStates().add);
    scene.steps.readOnly.insert(EntryScene::kCurrentFile);
    answer({mrOk});
    EXPECT_FALSE(commands.Add1Click());
    EXPECT_EQ(scene.lines,
              (Lines{"box The file \"/dicts/current.tpf\" is marked READONLY and cannot be modified.\nTo modify file "
                     "either: (1) Choose SAVE AS from the FILE menu to copy to a different file, or \n(2) Use Windows "
                     "Explorer to remove the READONLY attribute from the file's property."}));
    EXPECT_TRUE(editor.calls().empty());
}

// ---- Duplicate and Modify

TEST_F(EntryCommandsTest, DuplicateNeedsANewKeywordAndAnotherShortcut) {
    // Row 2 holds "abc" with F5.
    standard(2);   // abc, F5
    // The first answer returns "abc" unchanged, and that keyword is in use. The second renames it
    // to "abc2" but carries F5 over from the original, so it is refused as another keyword's
    // shortcut. The third clears the shortcut to 0 and passes. Every opening is titled Add.
    editor.keep().ok({.keyword = "abc2"}).ok({.shortcut = 0});
    answer({mrOk, mrOk});
    EXPECT_TRUE(commands.Duplicate1Click(CommandSender::MenuItem));
    EXPECT_EQ(scene.lines, (Lines{
        "showhide 0", "editor Add abc", "showhide 1",
        "box The keyword \"abc\" is already in use.",
        "showhide 0", "editor Add abc", "showhide 1",
        "box The shortcut \"F5\" is already assigned to another keyword.\nPlease specify another shortcut.",
        "showhide 0", "editor Add abc2", "showhide 1",
        "modified", "refresh 2",
    }));
    EXPECT_EQ(scene.keywords(), "aa|abc|abc2|xyz");
    EXPECT_EQ(scene.list().GetItem(1)->GetShortCut(), kF5);
}

// The copy of a linked entry gets link index 0, so it belongs to the current file, and it keeps
// the linked text.
TEST_F(EntryCommandsTest, DuplicateOfALinkedEntryMakesAnOwnOne) {
    scene.add("aa");
    scene.add("linked", "linked text", 0, 0, 1);
    rebuild(2);
    editor.ok({.keyword = "mine"});
    EXPECT_TRUE(commands.Duplicate1Click());
    const int index = scene.list().IndexOfKeyword("mine");
    ASSERT_GE(index, 0);
    EXPECT_EQ(scene.list().GetItem(index)->GetLinkIndex(), 0);
    EXPECT_EQ(scene.list().GetItem(index)->GetText(), "linked text");
}

// F5 is the entry's own shortcut, so keeping it under a new keyword is no conflict; only the taken
// keyword "aa" is refused. "abd" still sorts to index 1, hence "refresh 1".
TEST_F(EntryCommandsTest, ModifyKeepsItsOwnShortcutUnderANewKeyword) {
    standard(2);   // abc, F5
    editor.ok({.keyword = "aa"}).ok({.keyword = "abd", .text = "changed"});
    answer({mrOk});
    commands.Modify1Click(CommandSender::Button);
    EXPECT_EQ(scene.lines, (Lines{
        "showhide 0", "editor Modify abc", "showhide 1",
        "box The keyword \"aa\" is already in use.",
        "showhide 0", "editor Modify aa", "showhide 1",
        "modified", "refresh 1",
    }));
    EXPECT_EQ(scene.keywords(), "aa|abd|xyz");
    const TDictionaryItem& changed = *scene.list().GetItem(1);
    EXPECT_EQ(changed.GetShortCut(), kF5);
    EXPECT_EQ(changed.GetText(), "changed");
    EXPECT_EQ(scene.box.text, "abd");
    // After the change, the hot key table maps F5 to the renamed entry.
    EXPECT_EQ(scene.hotKeys.Keyword(scene.hotKeys.Row(kF5)), "abd") << "the table follows the list";
}

// A shortcut conflict, then a cancel: nothing changes, and the trace ends with the cancelled
// editor's show post.
TEST_F(EntryCommandsTest, ModifyCancelledChangesNothing) {
    standard(2);
    editor.ok({.shortcut = kF6}).cancel();
    answer({mrOk});
    commands.Modify1Click();
    EXPECT_EQ(scene.keywords(), "aa|abc|xyz");
    EXPECT_EQ(scene.list().GetItem(1)->GetShortCut(), kF5);
    EXPECT_FALSE(modified());
    EXPECT_EQ(scene.lines.back(), "showhide 1");
}

// Locked, linked and read-only-file entries open the editor as a viewer. It uses direct hide and
// show instead of posts, has mode 0, and ignores the editor's ok. A linked entry's title carries
// the linked file's path in upper case.
TEST_F(EntryCommandsTest, ModifyOpensTheViewerForEntriesThatMayNotChange) {
    const struct {
        const char* name;
        uint16_t flags;
        uint8_t link;
        bool readOnlyFile;
        const char* title;
    } cases[] = {
        {"Locked", TDictionaryItem::kLockedFlag, 0, false, "Read Only"},
        {"linked", 0, 1, false, "Read Only - Linked from /LINKS/ONE.TPF"},
        {"read-only file", 0, 0, true, "Read Only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lone(c.flags, c.link, c.readOnlyFile);
        editor.ok({.keyword = "changed"});
        commands.Modify1Click();
        EXPECT_EQ(scene.lines, (Lines{"hide", "editor " + std::string(c.title) + " entry", "show"}));
        EXPECT_EQ(editor.calls().back().mode, 0);
        EXPECT_EQ(scene.keywords(), "entry|other");
        EXPECT_FALSE(modified());
    }
}

// ---- Remove

TEST_F(EntryCommandsTest, RemoveOfOneEntryAsksCopiesAndRemoves) {
    standard(2);
    // The first confirmation is answered No and the second Yes. Both use No as the default button.
    answer({mrNo, mrYes});
    commands.Remove1Click(CommandSender::Button);
    EXPECT_EQ(scene.keywords(), "aa|abc|xyz") << "No keeps it";
    commands.Remove1Click(CommandSender::Button);
    // The cut copies the selection rows 2 to 2 before removing. "refresh 1" then puts xyz, now at
    // index 1, on row 2.
    EXPECT_EQ(scene.lines, (Lines{
        "box The entry with the keyword \"abc\"\nwill be deleted and placed in the clipboard.\n\nAre you sure?\n",
        "box The entry with the keyword \"abc\"\nwill be deleted and placed in the clipboard.\n\nAre you sure?\n",
        "copy 2 2", "modified", "refresh 1",
    }));
    EXPECT_EQ(boxes.requests().at(0).defaultButton, mbNo);
    EXPECT_EQ(scene.keywords(), "aa|xyz");
    EXPECT_EQ(scene.grid.current, 2);
    EXPECT_EQ(scene.box.text, "xyz");
}

// Rows 1 to 3 (aa, bb, cc) are selected with a click and a Shift+click. One confirmation covers
// all three, and the copy includes the locked bb. The removal then refuses bb with its own box
// after "modified", which leaves bb and dd and refreshes index 0.
TEST_F(EntryCommandsTest, RemoveOfASelectionCopiesAllAndRefusesEachLockedEntry) {
    scene.add("aa");
    scene.add("bb", "", 0, TDictionaryItem::kLockedFlag);
    scene.add("cc");
    scene.add("dd");
    rebuild(1);
    scene.grid.click(1);
    scene.grid.shiftClick(3);
    scene.lines.clear();
    answer({mrYes, mrOk});
    commands.Remove1Click();
    EXPECT_EQ(scene.lines, (Lines{
        "box The 3 selected entries will be deleted and placed in the clipboard.\n\nAre you sure?\n",
        "copy 1 3", "modified",
        "box The entry with the keyword \"bb\"\nis marked READONLY and cannot be removed..",
        "refresh 0",
    }));
    EXPECT_EQ(scene.keywords(), "bb|dd");
    EXPECT_EQ(scene.grid.current, 1);
}

// The Delete key reaches removal through the window as a Code command, traced as "remove". A
// linked entry is refused like a locked one, with no confirmation asked first.
TEST_F(EntryCommandsTest, DeleteOnALinkedEntryShowsReadOnlyMsg) {
    scene.add("aa");
    scene.add("linked", "", 0, 0, 1);
    rebuild(2);
    answer({mrOk});
    EXPECT_TRUE(scene.entries->GridKeyDown(vk::Delete));
    EXPECT_EQ(scene.lines, (Lines{"remove", "box The entry with the keyword \"linked\"\nis marked READONLY and "
                                            "cannot be removed.."}));
    EXPECT_EQ(scene.keywords(), "aa|linked");
}

// Both a single cut and a cut of a selection are confirmed with Yes. Because the copy fails each
// time, nothing is removed and the dictionary stays unmodified.
TEST_F(EntryCommandsTest, ACutWhoseCopyFailedRemovesNothing) {
    standard(2);
    scene.clipboard->copyFails = true;
    answer({mrYes});
    commands.Remove1Click();
    scene.grid.click(1);
    scene.grid.shiftClick(3);
    answer({mrYes});
    commands.Remove1Click();
    EXPECT_EQ(scene.keywords(), "aa|abc|xyz");
    EXPECT_FALSE(modified());
}

// ---- refusals

TEST_F(EntryCommandsTest, NoCommandRunsWhileAFileIsReadOrWrittenOrFromAMenuOfAHiddenWindow) {
    standard(2);
    const auto runAll = [this](CommandSender sender) {
        EXPECT_FALSE(commands.Add1Click(sender));
        commands.Modify1Click(sender);
        EXPECT_FALSE(commands.Duplicate1Click(sender));
        commands.Remove1Click(sender);
    };
    {
        BusyGuard::Hold busy(scene.controller->Busy());
        runAll(CommandSender::Code);
    }
    scene.window.visible = false;
    runAll(CommandSender::MenuItem);
    EXPECT_TRUE(editor.calls().empty());
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_EQ(scene.keywords(), "aa|abc|xyz");
}

// ---- states

TEST_F(EntryCommandsTest, CommandStatesFollowTheSelectedEntryAndTheFile) {
    const struct {
        const char* name;
        uint16_t flags;
        uint8_t link;
        bool readOnlyFile;
        bool add, modify, remove, copy, duplicate;
    } cases[] = {
        {"own", 0, 0, false, true, true, true, true, true},
        {"Locked", TDictionaryItem::kLockedFlag, 0, false, true, true, false, true, true},
        {"linked", 0, 1, false, true, true, false, true, true},
        {"own in a read-only file", 0, 0, true, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lone(c.flags, c.link, c.readOnlyFile);
        const EntryCommandStates states = commands.UpdateCommandStates();
        EXPECT_EQ(states.add, c.add);
        EXPECT_EQ(states.modify, c.modify);
        EXPECT_EQ(states.remove, c.remove);
        EXPECT_EQ(states.copy, c.copy);
        EXPECT_EQ(states.duplicate, c.duplicate);
        EXPECT_FALSE(states.paste);
        EXPECT_TRUE(states.closeFile);
        EXPECT_TRUE(states.saveFile);
        EXPECT_TRUE(states.showShortcutsChecked);
    }
}

TEST_F(EntryCommandsTest, CommandStatesForNoSelectionASelectionOfRowsAndNoClipboard) {
    standard(1);
    // A selection of several rows turns off modify and duplicate, while remove and copy stay on.
    scene.grid.click(1);
    scene.grid.shiftClick(3);
    EntryCommandStates states = commands.UpdateCommandStates();
    EXPECT_FALSE(states.modify);
    EXPECT_TRUE(states.remove);
    EXPECT_TRUE(states.copy);
    EXPECT_FALSE(states.duplicate);

    // The keyword box drives the current entry, so text that matches nothing leaves no entry
    // selected and only add stays on.
    scene.box.SetText("q");   // matches nothing: no entry selected
    states = commands.UpdateCommandStates();
    EXPECT_FALSE(states.modify || states.remove || states.copy || states.duplicate);
    EXPECT_TRUE(states.add);

    // The refresh puts a current entry back. Paste is then on because the clipboard port reports
    // that it holds entries.
    scene.clipboard->holdsEntries = true;
    scene.entries->RefreshGrid(0);
    EXPECT_TRUE(commands.UpdateCommandStates().paste);
    // Without a clipboard port, copy, paste and remove are all off, while modify and duplicate are
    // unaffected.
    commands.SetClipboard(nullptr);
    states = commands.UpdateCommandStates();
    EXPECT_FALSE(states.copy || states.paste || states.remove) << "nothing to cut into";
    EXPECT_TRUE(states.modify && states.duplicate);

    // The checked mark needs both the option and at least one linked dictionary.
    scene.settings.setOption(opt::EnableDictionaryLinks, true);
    EXPECT_TRUE(commands.UpdateCommandStates().enableLinksChecked);
    scene.settings.linkedDictionaries.clear();
    EXPECT_FALSE(commands.UpdateCommandStates().enableLinksChecked);
}

} // namespace
} // namespace tv::test
