#pragma once
// The built main program started as a user starts it, on the test's display: its own
// configuration folder (/CFG=) with one dictionary and the given Tavelkrn.ini, minimised at
// start, and stopped with the test.
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/app/DictionaryFileFixtures.h"
#include "tests/app/MainWindowWatch.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::test {

class Tv10Program {
public:
    ~Tv10Program() { stop(); }

    // preferences: the [Preferences] lines after RunMinimized=1, each ended by CR LF; arguments:
    // more of the command line after /CFG=. Returns once the program watches the keyboard (its
    // first show, then its hide): "", or what failed.
    std::string start(const std::vector<EntrySpec>& entries, const std::string& preferences,
                      const std::vector<std::string>& arguments = {}) {
        if (::mkdir(cfg_.c_str(), 0700) != 0 || ::mkdir(dir_.file("runtime").c_str(), 0700) != 0) return "started twice";
        const std::string dictionary = cfg_ + "/words.tpf";
        writeDictionary(dictionary, entries);
        writeFile(cfg_ + "/PAGES.CFG", dictionary + "\r\n");
        writeFile(cfg_ + "/HISTORY.CFG", dictionary + "\r\n");
        writeFile(cfg_ + "/Tavelkrn.ini", "[Preferences]\r\nRunMinimized=1\r\n" + preferences);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir_.file("runtime")));
        // The program's own per-user files (the registry file among them) stay in the test's folder.
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir_.file("config")));
        env.insert("TV10_TEST_DIALOGS", QString::fromStdString(boxesLog()));
        env.remove("QT_QPA_PLATFORM");
        env.remove("TV10_HOOK_BACKEND");
        program_.setProcessEnvironment(env);
        MainWindowWatch watch;
        program_.setWorkingDirectory(QString::fromStdString(dir_.path()));
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList commandLine{QString::fromStdString("/CFG=" + cfg_)};
        for (const std::string& argument : arguments) commandLine << QString::fromStdString(argument);
        program_.start(QString::fromStdString(builtProgram("tv10")), commandLine);
        if (!program_.waitForStarted(10000)) return "tv10 does not start";
        if (!watch.waitFor(true)) return "the main window does not map";
        if (!watch.waitFor(false)) return "the main window does not hide at its first show";
        return "";
    }

    void stop() {
        if (program_.state() == QProcess::NotRunning) return;
        program_.terminate();
        if (!program_.waitForFinished(10000)) program_.kill();
        program_.waitForFinished(5000);
    }

    // The message boxes the program showed, one a line.
    std::string boxesLog() const { return dir_.file("boxes.log"); }
    const std::string& configFolder() const { return cfg_; }

private:
    TempDir dir_;
    std::string cfg_ = dir_.file("cfg");
    QProcess program_;
};

} // namespace tv::test
