#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "HookRecorders.h"
#include "X11TestSupport.h"
#include "platform/x11/X11HookBackend.h"
#include "store/core/Exceptions.h"
#include "tests/support/TempDir.h"

using namespace tv;
using Calls = std::vector<std::string>;

namespace {

constexpr WindowId kFirstMain = 0x5000001;
constexpr WindowId kSecondMain = 0x6000001;

// A second instance blocks while it asks the owner, who answers on this thread.
template <class Call>
auto askingTheOwner(Call call) {
    auto result = std::async(std::launch::async, call);
    test::waitUntil([&] { return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 5000);
    return result.get();
}

void writeRaw(const QString& socketPath, const std::string& bytes) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.toStdString().c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        [[maybe_unused]] const ssize_t written = write(fd, bytes.data(), bytes.size());
        test::serveFor(50);
    }
    close(fd);
}

} // namespace

TEST(X11HookOwnership, ASecondInstanceHandsOverAndLaterTakesOver) {
    test::TempDir lockDir;
    const QString folder = QString::fromStdString(lockDir.path());
    test::RecordingHookSink firstSink, secondSink;
    X11HookBackend first({}, folder), second({}, folder);
    ASSERT_EQ(first.InitHooksDll(kFirstMain, &firstSink), 0);
    first.InstallKeyboardFilter(1);

    EXPECT_NE(second.InitHooksDll(kSecondMain, &secondSink), 0);
    EXPECT_EQ(askingTheOwner([&] { return second.GetMainWindow(); }), kFirstMain);
    EXPECT_TRUE(askingTheOwner([&] { return second.PostShowMainWindow(); }));
    test::waitUntil([&] { return !firstSink.calls.empty(); });
    EXPECT_EQ(firstSink.calls, Calls{"show"});
    // Anything else on the line changes nothing.
    const InstanceLock probe(QString::fromStdString(x11DisplayName()), folder);
    for (const std::string bytes : {"show\n", "SHOW", "HELLO\n"}) writeRaw(probe.socketPath(), bytes);
    test::serveFor(50);
    EXPECT_EQ(firstSink.calls, Calls{"show"});
    second.UninstallHooksDll(kSecondMain);   // not the owner: changes nothing
    EXPECT_EQ(askingTheOwner([&] { return second.GetMainWindow(); }), kFirstMain);

    // Shutdown releases twice; then the second instance may own the hooks.
    for (int i = 0; i < 2; ++i) {
        first.InstallKeyboardFilter(0);
        first.UninstallHooksDll(kFirstMain);
    }
    EXPECT_EQ(askingTheOwner([&] { return second.GetMainWindow(); }), 0u);
    EXPECT_FALSE(askingTheOwner([&] { return second.PostShowMainWindow(); }));
    EXPECT_EQ(second.InitHooksDll(kSecondMain, &secondSink), 0);
    EXPECT_EQ(second.GetMainWindow(), kSecondMain);
    EXPECT_NE(first.InitHooksDll(kFirstMain, &firstSink), 0);
    EXPECT_TRUE(secondSink.calls.empty());
}

TEST(X11HookOwnership, WithoutADisplayTheFilterCannotBeInstalled) {
    test::TempDir lockDir;
    test::RecordingHookSink sink;
    X11HookBackend hooks(":97", QString::fromStdString(lockDir.path()));
    ASSERT_EQ(hooks.InitHooksDll(kFirstMain, &sink), 0);
    try {
        hooks.InstallKeyboardFilter(1);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("\":97\""), std::string::npos) << e.what();
    }
    // Nothing is watched or played, and nothing breaks.
    hooks.DisplayText("ab", 0);
    EXPECT_EQ(hooks.WaitingForInsertDone(), 0);
    hooks.ClearJammedKeys();
    hooks.InstallKeyboardFilter(0);
    hooks.UninstallHooksDll(kFirstMain);
}

TEST(X11HookOwnership, AKilledOwnersLockIsTakenOver) {
    test::TempDir lockDir;
    const QString folder = QString::fromStdString(lockDir.path());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t owner = fork();
    if (owner == 0) {
        test::RecordingHookSink sink;
        X11HookBackend hooks({}, folder);
        const char answer = hooks.InitHooksDll(kFirstMain, &sink) == 0 ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    test::RecordingHookSink sink;
    X11HookBackend next({}, folder);
    EXPECT_NE(next.InitHooksDll(kSecondMain, &sink), 0);
    kill(owner, SIGKILL);
    waitpid(owner, nullptr, 0);
    EXPECT_EQ(askingTheOwner([&] { return next.GetMainWindow(); }), 0u);
    EXPECT_EQ(next.InitHooksDll(kSecondMain, &sink), 0);
    EXPECT_EQ(next.GetMainWindow(), kSecondMain);
}
