// The desktop launcher starts a file shortcut's program with its parameters as arguments, never
// through a shell.
#include <gtest/gtest.h>

#include <QObject>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/FileShortcuts.h"
#include "store/ui/TMessageDialog.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

namespace tv {
namespace {

class NoHost : public FileShortcutHost {
public:
    void OpenDictionary(const std::string&) override {}
    std::optional<std::string> EvalTclFile(const std::string&) override { return std::nullopt; }
};

TEST(FileShortcutLaunch, ParametersReachTheProgramAsWordsAndNothingElseIsRead) {
    test::TempDir folder;
    const std::string dir = folder.path();
    std::filesystem::create_directory(dir + "/x y");
    const std::string script = dir + "/x y/args.sh";
    // Writes one argument a line, then renames, so the test sees the whole list or nothing.
    test::writeFile(script, "#!/bin/sh\nout=\"$(dirname \"$0\")/../args\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; "
                            "done > \"$out.tmp\"\nmv \"$out.tmp\" \"$out\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    test::RecordingDialogPresenter boxes;
    QObject owner;
    NoHost host;
    FileShortcutRunner runner(host, *CreateExecuteErrorMsg(&owner), &owner);
    const FileShortcutRun run = runner.RunCommand("\"" + script + "\" \"a b\" $(touch " + dir + "/pwned) *");
    EXPECT_TRUE(run.started);

    const std::string args = dir + "/args";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!test::fileExists(args) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(test::readFile(args), "a b\n$(touch\n" + dir + "/pwned)\n*\n");
    EXPECT_FALSE(test::fileExists(dir + "/pwned"));
}

} // namespace
} // namespace tv
