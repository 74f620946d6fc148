// The built main program on a display of its own without a window manager, its X11 keyboard
// layer typing into the test client: a keyword and Space, the entry's shortcut, and the hot key
// with the keyword box and Return, each typed by another program through XTest (xdotool).
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "tests/app/DictionaryFileFixtures.h"
#include "tests/app/MainWindowWatch.h"
#include "tests/platform/XKeyClient.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

constexpr uint16_t kEntryShortcut = 118;   // F7

std::string xdotool(const std::vector<std::string>& args) {
    return runProcess("/usr/bin/xdotool", args, {}).out;
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (condition()) return true;
        QThread::msleep(20);
    }
    return condition();
}

bool mainWindowVisible() { return !xdotool({"search", "--onlyvisible", "--name", "^Tavelkorn"}).empty(); }

WindowId focusedWindow() { return std::strtoull(xdotool({"getwindowfocus"}).c_str(), nullptr, 10); }

class Tv10Road : public ::testing::TestWithParam<bool> {
protected:
    TempDir dir;
    std::string cfg = dir.file("cfg");
    QProcess program;

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(10000)) program.kill();
            program.waitForFinished(5000);
        }
    }

    void startTv10(bool useClipboard) {
        ASSERT_EQ(::mkdir(cfg.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(dir.file("runtime").c_str(), 0700), 0);
        const std::string dictionary = cfg + "/btw.tpf";
        writeDictionary(dictionary, {{"btw", "by the way", kEntryShortcut}});
        writeFile(cfg + "/PAGES.CFG", dictionary + "\r\n");
        writeFile(cfg + "/HISTORY.CFG", dictionary + "\r\n");
        writeFile(cfg + "/Tavelkrn.ini", std::string("[Preferences]\r\nRunMinimized=1\r\nPause=0\r\nUseClipboard=") +
                                             (useClipboard ? "1" : "0") + "\r\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("config")));
        env.insert("TV10_TEST_DIALOGS", QString::fromStdString(dir.file("boxes.log")));
        env.remove("QT_QPA_PLATFORM");
        env.remove("TV10_HOOK_BACKEND");
        program.setProcessEnvironment(env);
        MainWindowWatch watch;
        program.setWorkingDirectory(QString::fromStdString(dir.path()));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QString::fromStdString(builtProgram("tv10")), {QString::fromStdString("/CFG=" + cfg)});
        ASSERT_TRUE(program.waitForStarted(10000));
        // The first show, then RunMinimized hides the window again: the program is watching.
        ASSERT_TRUE(watch.waitFor(true)) << "the main window maps";
        ASSERT_TRUE(watch.waitFor(false)) << "and hides at its first show";
    }
};

TEST_P(Tv10Road, EachRoadTypesTheExpansionIntoTheFocusedProgram) {
    XKeyClient client;
    ASSERT_NE(client.window(), 0u);
    startTv10(GetParam());
    const std::string window = std::to_string(client.window());
    xdotool({"windowfocus", "--sync", window});
    ASSERT_EQ(focusedWindow(), client.window());

    xdotool({"type", "--delay", "40", "btw "});
    EXPECT_TRUE(client.waitForText("by the way ")) << client.typedText();

    xdotool({"key", "F7"});
    EXPECT_TRUE(client.waitForText("by the way by the way")) << client.typedText();

    xdotool({"key", "F10"});
    ASSERT_TRUE(waitFor(mainWindowVisible)) << "the hot key brings the window up";
    ASSERT_TRUE(waitFor([&] { return focusedWindow() != client.window(); })) << "with the focus";
    xdotool({"type", "--delay", "40", "btw"});
    xdotool({"key", "Return"});
    EXPECT_TRUE(client.waitForText("by the way by the wayby the way")) << client.typedText();
    EXPECT_TRUE(waitFor([&] { return focusedWindow() == client.window(); })) << "the client has the focus again";
    EXPECT_FALSE(mainWindowVisible());
    EXPECT_EQ(client.pastes(), GetParam() ? 3u : 0u) << "each text through the clipboard, or none";
    EXPECT_EQ(readFile(dir.file("boxes.log")), "") << "no box";
}

INSTANTIATE_TEST_SUITE_P(Clipboard, Tv10Road, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pasted" : "Typed"; });

} // namespace
} // namespace tv::test
