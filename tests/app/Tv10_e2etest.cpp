// The built main program without anyone at the screen: every box it shows is recorded in a file
// and answered with its default button.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/Process.h"
#include "store/core/IniFile.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

// Holds the finished run's result together with each box the program recorded, one JSON object per
// non-empty line of the box log.
struct ProgramRun {
    ProcessResult result;
    std::vector<QJsonObject> boxes;
};

// Runs the built program with its box log, runtime folder and config home all inside the test's
// folder and Qt's offscreen platform, so no window appears; the log is read only after the run
// ends.
ProgramRun tv10(const TempDir& dir, const std::vector<std::string>& args) {
    ProcessOptions options;
    options.setEnv = {{"TV10_TEST_DIALOGS", dir.file("boxes.log")},
                      {"XDG_RUNTIME_DIR", dir.file("runtime")},
                      {"XDG_CONFIG_HOME", dir.file("config")},
                      {"QT_QPA_PLATFORM", "offscreen"}};
    options.workingDir = dir.path();
    options.timeoutMs = 30000;
    ProgramRun run{runProcess(builtProgram("tv10"), args, options), {}};
    for (const QByteArray& line : QByteArray::fromStdString(readFile(dir.file("boxes.log"))).split('\n')) {
        // A final newline leaves an empty last piece after the split, which is skipped so it adds
        // no box.
        if (!line.isEmpty()) run.boxes.push_back(QJsonDocument::fromJson(line).object());
    }
    return run;
}

// For each bad argument the program must exit with 1 after exactly one box, and leave every folder
// as it found it.
TEST(Tv10, ABadArgumentEndsTheProgramWithItsMessageAndNothingWritten) {
    struct Case {
        std::vector<std::string> args;
        std::string text;
    };
    TempDir dir;
    const std::string cfg = dir.file("cfg");
    const std::string missing = dir.file("nowhere");
    // A file that exists before the runs and must still be listed after each of them.
    writeFile(dir.file("keep"), "");
    ASSERT_EQ(::mkdir(cfg.c_str(), 0700), 0);
    // The runtime folder exists and starts empty, so the check below shows that the run left
    // nothing in it.
    ASSERT_EQ(::mkdir(dir.file("runtime").c_str(), 0700), 0);
    const Case cases[] = {
        {{"/CFG=" + cfg, "/bogus"}, "Unrecognized command line parameter:\n\"/bogus\"\n"},
        {{"/CFG=" + missing}, "Error in command line parameter:\n/CFG=" + missing + "\n\nPath \"" + missing +
                                  "\"\ndoes not exist!"},
        {{"/CFG=" + cfg, "/TARGETPROCESS=abc"},
         "Error in command line parameter:\n/TARGETPROCESS=abc\n\nInvalid process id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ::unlink(dir.file("boxes.log").c_str());
        // The log was removed just before this run, so the boxes read are this case's alone and
        // the one-box check holds for each case.
        const ProgramRun run = tv10(dir, c.args);
        EXPECT_EQ(run.result.exitCode, 1) << run.result.err;
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].value("caption").toString(), QStringLiteral("Tavelkorn 10"));
        EXPECT_EQ(run.boxes[0].value("text").toString().toStdString(), c.text);
        EXPECT_EQ(listFolder(cfg), "");
        EXPECT_EQ(listFolder(dir.path()), "boxes.log cfg keep runtime");
        EXPECT_EQ(listFolder(dir.file("runtime")), "");
    }
}

TEST(Tv10, RecordsItsFolderInTheUsersRegistryFile) {
    TempDir dir;
    const std::string cfg = dir.file("cfg");
    ASSERT_EQ(::mkdir(cfg.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(dir.file("runtime").c_str(), 0700), 0);
    // The program is expected to create this file under XDG_CONFIG_HOME.
    const std::string registry = dir.file("config/tavelkorn/registry.ini");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TV10_TEST_DIALOGS", QString::fromStdString(dir.file("boxes.log")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("config")));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QString::fromStdString(dir.path()));
    program.start(QString::fromStdString(builtProgram("tv10")), {QString::fromStdString("/CFG=" + cfg)});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Each waitForFinished(50) serves as a 50 ms pause that ends early if the program exits;
    // polling stops once the registry file appears or after about 30 s.
    for (int waited = 0; !fileExists(registry) && waited < 30000; waited += 50) program.waitForFinished(50);
    program.terminate();   // a session end: closes without the exit question
    EXPECT_TRUE(program.waitForFinished(30000));
    // A program still running after the wait is killed.
    if (program.state() != QProcess::NotRunning) program.kill();

    // The recorded value is the binary's resolved folder with a trailing slash.
    const std::string folder = std::filesystem::canonical(builtProgram("tv10")).parent_path().string() + "/";
    EXPECT_EQ(IniFile(registry).readString("Software\\Tavelkorn for Windows\\Tavelkorn 10.x", "TV8PATH", ""), folder);
    EXPECT_EQ(listFolder(dir.file("config")), "tavelkorn");
}

} // namespace
} // namespace tv::test
