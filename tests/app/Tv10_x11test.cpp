// The built main program on a virtual X display, as a user starts it.
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/InstanceLock.h"
#include "tests/app/DictionaryFileFixtures.h"
#include "tests/app/MainWindowWatch.h"
#include "tests/app/Tv10Process.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

class Tv10OnX11 : public Tv10ProcessTest {
protected:
    void startTv10(const std::vector<std::string>& args) { Tv10ProcessTest::startTv10(args, {{"QT_QPA_PLATFORM", ""}}); }

    // The visible windows whose name matches the pattern, as the X server lists them.
    static std::string visibleWindows(const std::string& pattern) {
        return runProcess("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", pattern}, {}).out;
    }

    // A second start of the program, run to its end; the boxes it showed.
    ProcessResult secondStart() {
        ProcessOptions options;
        options.setEnv = {{"XDG_RUNTIME_DIR", dir.file("runtime")},
                          {"XDG_CONFIG_HOME", dir.file("config")},
                          {"TV10_TEST_DIALOGS", dir.file("second.log")}};
        options.unsetEnv = {"QT_QPA_PLATFORM"};
        options.workingDir = dir.path();
        options.timeoutMs = 20000;
        return runProcess(builtProgram("tv10"), {"/CFG=" + cfg}, options);
    }

    // The three settings files of the configuration folder with their times.
    std::vector<std::pair<std::string, int64_t>> settingsFiles() const {
        std::vector<std::pair<std::string, int64_t>> files;
        for (const char* name : {"/Tavelkrn.ini", "/PAGES.CFG", "/HISTORY.CFG"}) {
            files.emplace_back(readFile(cfg + name), modificationTime(cfg + name));
        }
        return files;
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            if (condition()) return true;
            QThread::msleep(50);
        }
        return condition();
    }
};

TEST_F(Tv10OnX11, ItsWindowMapsAndSigtermEndsItAfterTheListsAreWritten) {
    writeFile(cfg + "/Tavelkrn.ini", "[Preferences]\r\nRunMinimized=0\r\n");
    startTv10({"/CFG=" + cfg});
    // The main window's caption starts with the product's name; the splash's does not.
    EXPECT_TRUE(waitFor([] { return !visibleWindows("^Tavelkorn").empty(); })) << "the main window maps";
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

    program.terminate();   // SIGTERM
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(fileExists(cfg + "/PAGES.CFG"));
    EXPECT_TRUE(fileExists(cfg + "/HISTORY.CFG"));
    EXPECT_EQ(readFile(dir.file("boxes.log")), "") << "a session end asks nothing";
}

TEST_F(Tv10OnX11, ASecondStartHandsOverToTheFirstAndLeavesTheSettingsAlone) {
    const std::string main = cfg + "/main.tpf";
    writeDictionary(main, {"alpha"});
    writeFile(cfg + "/Tavelkrn.ini", "[Preferences]\r\nRunMinimized=1\r\n");
    writeFile(cfg + "/PAGES.CFG", main + "\r\n");
    writeFile(cfg + "/HISTORY.CFG", main + "\r\n");
    MainWindowWatch watch;
    startTv10({"/CFG=" + cfg});
    // The caption names the dictionary once the tabs are reopened; the first show and its hide
    // by RunMinimized follow.
    ASSERT_TRUE(waitFor([] { return !runProcess("/usr/bin/xdotool", {"search", "--name", "main.tpf$"}, {}).out.empty(); }));
    ASSERT_TRUE(watch.waitFor(true)) << "the main window maps";
    ASSERT_TRUE(watch.waitFor(false)) << "and hides at its first show";
    ASSERT_TRUE(visibleWindows("^Tavelkorn").empty());
    const auto before = settingsFiles();

    const ProcessResult second = secondStart();
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(readFile(dir.file("second.log")), "") << "no box";
    EXPECT_TRUE(waitFor([] { return !visibleWindows("^Tavelkorn").empty(); })) << "the first shows its window";
    EXPECT_EQ(settingsFiles(), before);
    EXPECT_EQ(program.state(), QProcess::Running);
}

TEST_F(Tv10OnX11, ALockHeldByAProgramThatDoesNotAnswerIsReportedAsAnotherInstance) {
    const QString display = qEnvironmentVariable("DISPLAY");
    InstanceLock names(display, QString::fromStdString(dir.file("runtime")));
    QLockFile held(names.lockPath());
    ASSERT_TRUE(held.tryLock());   // this test's process holds it, without the socket

    const ProcessResult second = secondStart();
    EXPECT_EQ(second.exitCode, 0) << second.err;
    const QJsonObject box = QJsonDocument::fromJson(QByteArray::fromStdString(readFile(dir.file("second.log")))).object();
    EXPECT_EQ(box.value("text").toString(), QStringLiteral("Tavelkorn (or another version of it) is already running!"));
    EXPECT_EQ(box.value("caption").toString(), QStringLiteral("Tavelkorn"));
    EXPECT_EQ(listFolder(cfg), "") << "nothing written";
}

} // namespace
} // namespace tv::test
