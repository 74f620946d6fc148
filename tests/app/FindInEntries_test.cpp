// Find and Search Again over the fake views with scripted answers: where a hit is reported, how
// the find row makes Search Again advance, the question at the end, Stop between passes, and an
// empty dictionary.
#include <gtest/gtest.h>

#include "app/FindInEntries.h"
#include "tests/app/FindViewFake.h"
#include "tests/support/RecordingDialogPresenter.h"

namespace tv::test {
namespace {

using Lines = std::vector<std::string>;

class FindInEntriesTest : public ::testing::Test {
protected:
    RecordingDialogPresenter boxes;
    EntryScene scene;
    FakeFindView view{scene};
    FindInEntries find{scene.window, *scene.controller, *scene.entries, view};

    FindInEntriesTest() { view.find = &find; }

    // alpha, beta, delta, gamma; the grid on row `row`.
    void standard(int row = 1) {
        scene.add("alpha", "one two three", 0, 0, 0, "first");
        scene.add("beta", "nothing here");
        scene.add("delta", "find the Needle");
        scene.add("gamma", "x", 0, 0, 0, "needle too");
        rebuild(row);
    }
    void rebuild(int row) {
        scene.entries->RefreshGrid(row - 1);
        scene.lines.clear();
    }
    // The dialog's find button: the close is posted, the dialog searches the memo itself.
    void dialogFind(const std::string& text) {
        view.findText = text;
        find.XFindDialog1Find();
        if (view.FindInMemo(text, view.options)) {
            find.XFindDialog1WordFound();
        } else {
            find.XFindDialog1WordNotFound();
        }
        view.runPosted();
    }
    void again() {
        find.FindNext1Click(CommandSender::MenuItem);
        view.runPosted();
    }
    void answer(std::initializer_list<TModalResult> results) {
        for (TModalResult result : results) {
            boxes.answerWith([this, result](const DialogRequest& request) {
                scene.trace("box " + request.caption.toStdString());
                return DialogAnswer{result, {}};
            });
        }
    }
    int row() const { return scene.grid.current; }
    void expectIdle() {
        EXPECT_FALSE(find.Searching());
        EXPECT_TRUE(view.typeIt);
        EXPECT_EQ(view.hide, "Hide");
    }
};

TEST_F(FindInEntriesTest, TheDialogFindsInTheTextToTypeBoxAndRecordsTheRow) {
    standard(1);
    find.Find1Click(CommandSender::MenuItem);
    EXPECT_TRUE(view.dialogShown);
    EXPECT_TRUE(view.notFoundMsgCleared);
    scene.lines.clear();
    dialogFind("two");
    EXPECT_FALSE(view.dialogShown);
    EXPECT_EQ(view.focus(), "memo");
    EXPECT_EQ(view.selectionStart(), 4u);
    EXPECT_EQ(find.FindRow(), 1);

    // The row was reported: Search Again walks on to the next entry that holds the text.
    view.findText = "e";
    again();
    EXPECT_EQ(row(), 2);   // beta's text holds "e"
    EXPECT_EQ(view.focus(), "memo");
    EXPECT_EQ(scene.lines, (Lines{"refresh 1"}));
    expectIdle();
}

TEST_F(FindInEntriesTest, AKeywordHitFocusesTheGridAndTheNextSearchAdvances) {
    standard(1);
    view.findText = "bet";
    again();
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(view.focus(), "grid");
    EXPECT_EQ(find.FindRow(), 2);

    // needle: delta's text (case ignored), then gamma's description, then nothing more.
    view.findText = "needle";
    again();
    EXPECT_EQ(row(), 3);
    EXPECT_EQ(view.focus(), "memo");
    EXPECT_EQ(view.selectionStart(), 9u);
    again();
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(view.focus(), "grid");
    answer({mrNo});
    scene.lines.clear();
    again();
    EXPECT_EQ(scene.lines, (Lines{"box Not Found"}));
    EXPECT_EQ(row(), 4);
    expectIdle();
}

TEST_F(FindInEntriesTest, TheWalkShowsItsLinesAndAMissAsksToStartAgain) {
    standard(1);
    view.findText = "zzz";
    Lines seen;
    view.onProcessEvents = [&] {
        seen.push_back("box=" + scene.box.text + " memo=" + scene.memo.text + " typeit=" + std::to_string(view.typeIt) +
                       " hide=" + view.hide);
    };
    answer({mrYes, mrCancel});
    again();
    EXPECT_EQ(seen, Lines(2, "box= memo=Searching for: \"zzz\" ...\r\nClick STOP to stop the search. typeit=0 hide=Stop"));
    EXPECT_EQ(scene.lines, (Lines{"refresh 3", "box Not Found", "refresh 3", "box Not Found"}));
    EXPECT_EQ(row(), 4);
    expectIdle();
    EXPECT_EQ(boxes.requests().at(0).text,
              "The search text was not found.\nDo you want to restart the search\nfrom the beginning of the dictionary?");
}

TEST_F(FindInEntriesTest, OptionsAndTheStoredKeywordDecideAHit) {
    standard(2);
    scene.entries->SetKeywordBoxQuietly("be");   // a typed prefix only
    view.findText = "beta";
    again();
    EXPECT_EQ(view.focus(), "grid");
    EXPECT_EQ(row(), 2);

    view.options = FindDown | FindMatchCase;
    view.findText = "needle";
    again();
    EXPECT_EQ(row(), 4);   // delta's "Needle" skipped; gamma's description holds it
    EXPECT_EQ(view.focus(), "grid");

    view.options = FindDown | FindWholeWord;
    view.findText = "thr";
    answer({mrYes, mrNo});
    again();
    EXPECT_EQ(row(), 4);
    expectIdle();
}

TEST_F(FindInEntriesTest, StopEndsTheSearchAfterThePass) {
    standard(1);
    view.findText = "zzz";
    view.onProcessEvents = [&] { find.StopSearch(); };
    again();
    EXPECT_EQ(scene.lines, (Lines{"refresh 3"}));   // no question
    expectIdle();
}

TEST_F(FindInEntriesTest, EmptyFindTextOpensTheDialogAndAnEmptyDictionaryEndsOnYes) {
    rebuild(1);
    again();
    EXPECT_EQ(scene.lines, (Lines{"finddialog"}));
    EXPECT_TRUE(view.notFoundMsgCleared);

    scene.lines.clear();
    view.findText = "x";
    answer({mrYes});
    again();
    EXPECT_EQ(scene.lines, (Lines{"box Not Found"}));
    expectIdle();

    scene.window.minimized = true;
    again();
    scene.window.minimized = false;
    scene.window.visible = false;   // a menu item of a hidden window
    again();
    find.Find1Click(CommandSender::MenuItem);
    EXPECT_EQ(scene.lines, (Lines{"box Not Found"}));
}

} // namespace
} // namespace tv::test
