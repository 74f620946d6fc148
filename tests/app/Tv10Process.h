#pragma once
// The built main program run as a child for a test: a folder of its own with a configuration
// folder (cfg) and a runtime folder, its boxes recorded in boxes.log, killed if the test leaves
// it running.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::test {

class Tv10ProcessTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string cfg = dir.file("cfg");
    QProcess program;

    void SetUp() override {
        ASSERT_EQ(::mkdir(cfg.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(dir.file("runtime").c_str(), 0700), 0);
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // extraEnv: added to the environment; an empty value removes the variable.
    void startTv10(const std::vector<std::string>& args, const std::map<QString, QString>& extraEnv = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("config")));
        env.insert("TV10_TEST_DIALOGS", QString::fromStdString(dir.file("boxes.log")));
        for (const auto& [name, value] : extraEnv) {
            if (value.isEmpty()) env.remove(name);
            else env.insert(name, value);
        }
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QString::fromStdString(dir.path()));
        QStringList arguments;
        for (const auto& a : args) arguments << QString::fromStdString(a);
        program.start(QString::fromStdString(builtProgram("tv10")), arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
    }
};

} // namespace tv::test
