// The engine as the main window keeps it, on the simulated platform: the requests it posts while
// a key is decided wait for that key's act phase, and then run from the event loop.
#include <QLineEdit>

#include "engine/EngineRequests.h"
#include "tests/app/TypingFixture.h"

namespace tv::test {
namespace {

TEST_F(TypingTest, RequestsPostedWhileAKeyIsDecidedWaitUntilTheyAreReleased) {
    start();
    MainWindowEngine& engine = form->AutoReplace();
    const QString before = form->KeywordEdit->text();
    engine.HoldPostedRequests(true);
    engine.Requests().EnginePostSetKeyword(0, "first");
    pump();
    EXPECT_EQ(form->KeywordEdit->text(), before) << "held";
    engine.HoldPostedRequests(true);   // held again: still nothing
    pump();
    EXPECT_EQ(form->KeywordEdit->text(), before);
    engine.HoldPostedRequests(false);
    EXPECT_EQ(form->KeywordEdit->text(), before) << "not from inside the call that released them";
    pump();
    EXPECT_EQ(form->KeywordEdit->text(), QStringLiteral("first"));

    engine.Requests().EnginePostSetKeyword(0, "second");
    pump();
    EXPECT_EQ(form->KeywordEdit->text(), QStringLiteral("second")) << "without a hold they run at once";
}

} // namespace
} // namespace tv::test
