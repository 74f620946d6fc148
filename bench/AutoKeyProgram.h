#pragma once
// AutoKey (Debian's autokey-gtk, installed by hand: it is no dependency of ours) as the
// expansion benchmark's second row, configured without its window: a configuration folder of
// its own ($XDG_CONFIG_HOME/autokey) with autokey.json, whose settings mark the first run done
// and hide the tray icon, and one folder of phrases, each phrase a .txt file with its text and
// a .<name>.json beside it that makes its keyword an abbreviation (triggered by a non-word key,
// the trigger typed again after the text, keys sent as key events). AutoKey runs in a D-Bus
// session of its own (dbus-run-session) and a process group of its own (setsid), which the
// benchmark ends as a whole. It sends its keys with XSendEvent, which xterm takes only with
// allowSendEvents.
#include <QProcess>
#include <QProcessEnvironment>

#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::bench {

class AutoKeyProgram {
public:
    static constexpr const char* kProgram = "/usr/bin/autokey-gtk";

    static bool installed() { return test::fileExists(kProgram); }
    static std::string version() {
        return test::runProcess("/usr/bin/dpkg-query", {"-W", "-f=${Version}", "autokey-gtk"}).out;
    }

    ~AutoKeyProgram() { stop(); }

    // Each (keyword, text) becomes a phrase. Returns once AutoKey watches the keyboard: "",
    // or what failed.
    std::string start(const std::vector<std::pair<std::string, std::string>>& phrases) {
        stop();
        const std::string config = dir_.file("config"), runtime = dir_.file("runtime" + std::to_string(++starts_));
        const std::string folder = config + "/autokey/data/tv10bench";
        for (const std::string& path : {config, config + "/autokey", config + "/autokey/data", folder, runtime}) {
            ::mkdir(path.c_str(), 0700);
        }
        test::writeFile(config + "/autokey/autokey.json",
                        R"({"version": "0.95.10", "userCodeDir": null, "folders": [],)"
                        R"( "settings": {"isFirstRun": false, "showTrayIcon": false, "serviceRunning": true, "promptToSave": false},)"
                        R"( "toggleServiceHotkey": {"modifiers": ["<super>", "<shift>"], "hotKey": "k", "enabled": true},)"
                        R"( "configHotkey": {"modifiers": ["<super>"], "hotKey": "k", "enabled": true}})");
        const std::string abbreviation = R"("backspace": true, "ignoreCase": false, "immediate": false,)"
                                         R"( "triggerInside": false, "wordChars": "[\\w]")";
        const std::string noHotkey = R"("hotkey": {"modifiers": [], "hotKey": null}, "filter": {"regex": null, "isRecursive": false})";
        test::writeFile(folder + "/.folder.json", R"({"type": "folder", "title": "tv10bench", "modes": [], "usageCount": 0,)"
                                                  R"( "showInTrayMenu": false, "abbreviation": {"abbreviations": [], )" +
                                                      abbreviation + "}, " + noHotkey + "}");
        for (const auto& [keyword, text] : phrases) {
            test::writeFile(folder + "/" + keyword + ".txt", text);
            test::writeFile(folder + "/." + keyword + ".json",
                            R"({"type": "phrase", "description": ")" + keyword +
                                R"(", "modes": [1], "usageCount": 0, "prompt": false, "omitTrigger": false,)"
                                R"( "matchCase": false, "showInTrayMenu": false, "abbreviation": {"abbreviations": [")" +
                                keyword + R"("], )" + abbreviation + "}, " + noHotkey + R"(, "sendMode": "kb"})");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
        env.insert("XDG_DATA_HOME", QString::fromStdString(dir_.file("data")));
        env.insert("XDG_CACHE_HOME", QString::fromStdString(dir_.file("cache")));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));   // its lock file, new each start
        env.insert("NO_AT_BRIDGE", "1");   // no accessibility bus that would outlive it
        env.remove("QT_QPA_PLATFORM");
        process_.setProcessEnvironment(env);
        process_.setStandardOutputFile(QString::fromStdString(log()));
        process_.setStandardErrorFile(QString::fromStdString(log()), QIODevice::Append);
        process_.start("/usr/bin/setsid", {"dbus-run-session", "--", kProgram, "--verbose"});
        if (!process_.waitForStarted(10000)) return "autokey-gtk does not start";
        for (int waited = 0; waited < 30000; waited += 50) {
            const std::string text = test::readFile(log());
            if (text.find("Service now marked as running") != std::string::npos &&
                text.find("Entering main()") != std::string::npos) {
                return "";
            }
            if (process_.state() == QProcess::NotRunning) break;
            process_.waitForFinished(50);
        }
        const std::string text = test::readFile(log());
        return "autokey-gtk did not start watching the keyboard; its log ends:\n" + text.substr(text.size() > 800 ? text.size() - 800 : 0);
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        const auto group = static_cast<pid_t>(process_.processId());
        ::kill(-group, SIGTERM);
        if (!process_.waitForFinished(5000)) ::kill(-group, SIGKILL);
        process_.waitForFinished(5000);
        ::kill(-group, SIGKILL);   // the session bus, should it outlive the program
    }

    std::string log() const { return dir_.file("autokey.log"); }

private:
    test::TempDir dir_;
    QProcess process_;
    int starts_ = 0;
};

} // namespace tv::bench
