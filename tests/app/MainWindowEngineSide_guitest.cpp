// The engine's requests that need the main window, on the simulated platform: the keyword box,
// and the keys and characters for the program's own input-field memos.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/TEntryGrid.h"
#include "engine/EngineRequests.h"
#include "tests/app/TypingFixture.h"

namespace tv::test {
namespace {

TEST_F(TypingTest, TheEnginesWordGoesToTheKeywordBoxWhole) {
    start();
    // 40 characters, longer than the 32 the keyword box shows, to check the word is passed on
    // uncut.
    const std::string word(40, 'w');
    form->AutoReplace().Requests().EngineSetKeyword(0, "  " + word + " ");
    EXPECT_EQ(form->KeywordEdit->text().toStdString(), word) << "trimmed, and not cut to the box's 32 characters";
    // With a non-zero first argument the call selects an entry and leaves the box empty. The
    // grid's current row ends up at 1.
    form->AutoReplace().Requests().EngineSetKeyword(1, "btw");
    EXPECT_EQ(form->KeywordEdit->text(), QString()) << "the entry is selected, the box starts empty";
    EXPECT_EQ(form->Grid->CurrentRow(), 1);
}

TEST_F(TypingTest, AKeyIsPostedOnlyToTheInputSessionsMemo) {
    start();
    QPlainTextEdit memo;
    form->inputMemo = &memo;
    // Outside input-field mode no memo id is given, so the engine has nowhere to send keys.
    EXPECT_EQ(form->AutoReplace().Requests().EngineInputMemo(), 0u) << "outside input-field mode";
    form->Activation().SetInputFieldMode(true);
    const WindowId id = form->AutoReplace().Requests().EngineInputMemo();
    ASSERT_NE(id, 0u);
    form->AutoReplace().Requests().EngineSendChar(id, 'a');
    form->AutoReplace().Requests().EnginePostKey(' ', id);
    // The same key posted to the target's id must not reach the memo. Only the memo's own id
    // delivers it.
    form->AutoReplace().Requests().EnginePostKey(' ', kTarget);
    pump();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("a ")) << "the key down and up, once";
    form->inputMemo = nullptr;
}

TEST_F(TypingTest, TheHotKeysWordSelectsItsEntryWithItsTextReadyAndTheBoxEmpty) {
    start("", {{"brb", "be right back"}, {"btw", "by the way"}});
    // The word "btw" selects the entry at row 2 here and fills the text to type, and the keyword
    // box ends up empty.
    form->EngineSide().SetKeywordBox("btw", true);
    EXPECT_EQ(form->Grid->CurrentRow(), 2);
    EXPECT_TRUE(form->Grid->RowHighlight());
    EXPECT_EQ(memoText(), "by the way") << "Type It types it";
    EXPECT_EQ(form->KeywordEdit->text(), QString());

    // No entry starts with "zzz", so the row loses its highlight and the text to type is cleared.
    form->EngineSide().SetKeywordBox("zzz", true);
    EXPECT_FALSE(form->Grid->RowHighlight()) << "no entry starts with the word";
    EXPECT_EQ(memoText(), "");
}

} // namespace
} // namespace tv::test
