// The built main program on a virtual X display, as a user starts it.
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

// Each test gets a fresh temporary directory holding a cfg folder for the program's settings and a
// runtime folder. TearDown kills the program if a test left it running, waiting up to five
// seconds.
class Tv10OnX11 : public ::testing::Test {
protected:
    TempDir dir;
    std::string cfg = dir.file("cfg");
    QProcess program;

    void SetUp() override {
        // mkdir fails if the folder already exists, so a reused directory fails the setup. Mode
        // 0700 keeps the runtime folder private to the user, as XDG_RUNTIME_DIR requires.
        ASSERT_EQ(::mkdir(cfg.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(dir.file("runtime").c_str(), 0700), 0);
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    void startTv10(const std::vector<std::string>& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The runtime folder and the dialog log both point into the temporary directory. Removing
        // QT_QPA_PLATFORM keeps a platform chosen for the test run from carrying over into the
        // program.
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
        env.insert("TV10_TEST_DIALOGS", QString::fromStdString(dir.file("boxes.log")));
        env.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QString::fromStdString(dir.path()));
        QStringList arguments;
        for (const auto& a : args) arguments << QString::fromStdString(a);
        program.start(QString::fromStdString(builtProgram("tv10")), arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    // The visible windows whose name matches the pattern, as the X server lists them.
    static std::string visibleWindows(const std::string& pattern) {
        // xdotool prints one window id per line, so an empty output means no matching window is
        // visible.
        return runProcess("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", pattern}, {}).out;
    }

    // Polls every 50 ms until the condition holds or the timeout passes. It checks once more after
    // the last sleep, so a condition that turns true during that sleep still counts.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            if (condition()) return true;
            QThread::msleep(50);
        }
        return condition();
    }
};

TEST_F(Tv10OnX11, ItsWindowMapsAndSigtermEndsItAfterTheListsAreWritten) {
    // RunMinimized=0 makes the main window show, so xdotool's visible-window search can find it.
    writeFile(cfg + "/Tavelkrn.ini", "[Preferences]\r\nRunMinimized=0\r\n");
    startTv10({"/CFG=" + cfg});
    // The main window's caption starts with the product's name; the splash's does not.
    EXPECT_TRUE(waitFor([] { return !visibleWindows("^Tavelkorn").empty(); })) << "the main window maps";
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

    program.terminate();   // SIGTERM
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // After SIGTERM the program must exit normally with code 0, having written both list files
    // into the cfg folder.
    EXPECT_TRUE(fileExists(cfg + "/PAGES.CFG"));
    EXPECT_TRUE(fileExists(cfg + "/HISTORY.CFG"));
    EXPECT_EQ(readFile(dir.file("boxes.log")), "") << "a session end asks nothing";
}

} // namespace
} // namespace tv::test
