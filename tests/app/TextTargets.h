#pragma once
// Programs that the tests and benchmarks type into, each telling what text it received: xterm
// running cat into a file without line editing or echo, the Qt text box of tests/tools, and
// zenity's GTK 3 boxes (one line, or an editable text).
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::test {

inline std::string xdotool(const std::vector<std::string>& args) { return runProcess("/usr/bin/xdotool", args, {}).out; }

// The last window that xdotool finds, or "".
inline std::string lastWindow(const std::string& found) {
    std::string lines = found;
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    return lines.substr(lines.find_last_of('\n') + 1);
}

// Polls every few milliseconds until the condition holds or timeoutMs pass; its last value.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000, int stepMs = 20) {
    for (int waited = 0; waited < timeoutMs; waited += stepMs) {
        if (condition()) return true;
        QThread::msleep(static_cast<unsigned long>(stepMs));
    }
    return condition();
}

// The text a terminal shows for the bytes it was sent: each erase (DEL or BS) takes the
// character before it off.
inline std::string erased(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        if (c == '\x7f' || c == '\b') {
            if (!text.empty()) text.pop_back();
        } else {
            text += c;
        }
    }
    return text;
}

class TextTarget {
public:
    virtual ~TextTarget() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool up() const { return !window_.empty(); }
    const std::string& window() const { return window_; }
    void focus() { xdotool({"windowfocus", "--sync", window_}); }
    // What the program received since the last mark, as it shows it.
    std::string received() {
        const std::string all = text();
        return all.substr(std::min(mark_, all.size()));
    }
    void mark() { mark_ = text().size(); }

protected:
    virtual std::string text() = 0;
    TempDir dir_;
    std::string file_ = dir_.file("received");
    QProcess process_;
    std::string window_;
    size_t mark_ = 0;
};

class XtermTarget : public TextTarget {
public:
    XtermTarget() {
        const std::string command = "stty -icanon -echo; touch '" + file_ + "'; exec cat > '" + file_ + "'";
        // UTF-8, so that every character of an expansion comes out as it was typed.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C.UTF-8");
        process_.setProcessEnvironment(env);
        process_.start("/usr/bin/xterm", {"-geometry", "80x10+0+0", "-e", "sh", "-c", QString::fromStdString(command)});
        if (!process_.waitForStarted(5000)) return;
        const std::string pid = std::to_string(process_.processId());
        std::string found;
        waitUntil([&] { return !(found = xdotool({"search", "--pid", pid})).empty() && fileExists(file_); }, 10000);
        if (!found.empty() && fileExists(file_)) window_ = found.substr(0, found.find('\n'));
    }
    // The bytes cat wrote, as they came.
    std::string bytes() { return readFile(file_); }
    const std::string& file() const { return file_; }

protected:
    std::string text() override { return erased(readFile(file_)); }
};

class QtTextBoxTarget : public TextTarget {
public:
    QtTextBoxTarget() {
        process_.start(QString::fromStdString(builtProgram("qttextclient")), {QString::fromStdString(file_)});
        if (!process_.waitForStarted(5000) || !waitForLine("ready ")) return;
        window_ = line_.substr(6);
    }

protected:
    std::string text() override {
        process_.write("save\n");
        return waitForLine("saved") ? readFile(file_) : std::string();
    }

private:
    bool waitForLine(const std::string& start) {
        while (process_.canReadLine() || process_.waitForReadyRead(5000)) {
            line_ = process_.readLine().trimmed().toStdString();
            if (line_.rfind(start, 0) == 0) return true;
        }
        return false;
    }
    std::string line_;
};

// zenity's GTK 3 boxes: a one-line entry or an editable text view. What the box holds is read
// through the clipboard: the box selects all and copies, and xclip reads the copy once the
// clipboard's time stamp tells that the box took it.
class ZenityTarget : public TextTarget {
public:
    enum class Box { Entry, Text };
    explicit ZenityTarget(Box box) : box_(box) {
        process_.start("/usr/bin/zenity", box == Box::Entry ? QStringList{"--entry", "--text", "zenity entry"}
                                                            : QStringList{"--text-info", "--editable", "--title", "zenity text"});
        if (!process_.waitForStarted(5000)) return;
        const std::string pid = std::to_string(process_.processId());
        std::string found;
        waitUntil([&] { return !(found = xdotool({"search", "--onlyvisible", "--pid", pid})).empty(); }, 20000);
        window_ = lastWindow(found);
    }

protected:
    std::string text() override {
        const std::string stamp = clipboard("TIMESTAMP");
        xdotool({"key", "ctrl+a", "ctrl+c"});
        std::string copy;
        // An empty box copies nothing.
        if (waitUntil([&] { return clipboard("TIMESTAMP") != stamp; }, 1500)) copy = clipboard("UTF8_STRING");
        xdotool({"key", box_ == Box::Entry ? "End" : "ctrl+End"});
        return copy;
    }

private:
    static std::string clipboard(const std::string& target) {
        ProcessOptions options;
        options.timeoutMs = 5000;
        return runProcess("/usr/bin/xclip", {"-o", "-selection", "clipboard", "-t", target}, options).out;
    }
    Box box_;
};

} // namespace tv::test
