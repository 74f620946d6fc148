/*
 * Installs ScriptedFileDialogs as the current FileDialogs and checks three things: runs take the
 * scripted answers in order, a run past the script is cancelled and counted, and every request is
 * recorded.
 */
#include "platform/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

#include "platform/InstalledService.h"

namespace tv {
namespace {

TEST(ScriptedFileDialogs, AnswersInOrderRecordsAndCancelsWhenUnscripted) {
    ScriptedFileDialogs dialogs;
    InstalledService<FileDialogs> installed(dialogs);
    dialogs.choose("/tmp/a.tpf").cancel();
    FileDialogRequest request;
    request.title = "Open Dictionary";
    EXPECT_EQ(CurrentFileDialogs().run(request), QString("/tmp/a.tpf"));
    EXPECT_EQ(CurrentFileDialogs().run(request), std::nullopt);
    // The scripted cancel does not count as unscripted; only the third run, after the script is
    // used up, does.
    EXPECT_EQ(dialogs.unscripted(), 0);
    EXPECT_EQ(CurrentFileDialogs().run(request), std::nullopt);
    EXPECT_EQ(dialogs.unscripted(), 1);
    ASSERT_EQ(dialogs.requests().size(), 3u);
    EXPECT_EQ(dialogs.requests().at(2).title, "Open Dictionary");
}

} // namespace
} // namespace tv
