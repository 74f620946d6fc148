/*
 * Runs the xkeyclient program as a child whose standard output is a pipe, and a reader thread
 * splits that output into lines kept in one list under one mutex, signalling a condition variable
 * for each line. The constructor blocks until the first line arrives and takes the window id from
 * a "ready <id>" line. keys() and waitForKeys() read and wait on that same list, keeping only key
 * reports. The destructor must end the child before it joins the reader, because the thread
 * returns only once the pipe reaches end of file.
 */
#pragma once
// The test client xkeyclient as a child process: started, waited for until its window is up
// and focused, its reports read on a thread of their own, and stopped with the test.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/WindowId.h"
#include "tests/support/Process.h"

namespace tv::test {

class XKeyClient {
public:
    // x y width height of its window.
    explicit XKeyClient(std::vector<std::string> geometry = {}) {
        int out[2];
        // If the pipe cannot be made, no child or thread exists and window() stays 0.
        if (pipe(out) != 0) return;
        const std::string program = builtProgram("xkeyclient");
        pid_ = fork();
        if (pid_ == 0) {
            // The child gets SIGTERM if the test process dies, so a crashed test leaves no client
            // behind.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Only the write end becomes stdout; both original descriptors are then closed in the
            // child.
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (auto& value : geometry) argv.push_back(value.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            // Reached only when execv fails.
            _exit(127);
        }
        // The parent drops its write end so the pipe reaches end of file once the child exits.
        close(out[1]);
        reader_ = std::thread([this, fd = out[0]] { readLines(fd); });
        // Waits up to five seconds for the first line; window_ is set only when that line is
        // "ready " plus a decimal id, e.g. "ready 4194305" gives 4194305.
        const bool up = waitFor([&] { return !lines_.empty(); }, 5000);
        if (up && lines_.front().rfind("ready ", 0) == 0) window_ = std::strtoull(lines_.front().c_str() + 6, nullptr, 10);
    }

    ~XKeyClient() {
        if (pid_ > 0) {
            // Terminate and reap first: the child's exit closes the pipe, read() then returns 0
            // and the reader thread ends, so join does not block.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (reader_.joinable()) reader_.join();
    }

    XKeyClient(const XKeyClient&) = delete;
    XKeyClient& operator=(const XKeyClient&) = delete;

    WindowId window() const { return window_; }
    pid_t pid() const { return pid_; }

    // The reports after "ready", without the modifier keys: "a a", "space  ", "Return \x0d",
    // "eacute é".
    std::vector<std::string> keys() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> keys;
        for (const std::string& line : lines_) {
            // Strips the "key " prefix, so "key a a" becomes "a a".
            if (isKey(line)) keys.push_back(line.substr(4));
        }
        return keys;
    }

    // Waits until at least count key reports came (true), or timeoutMs passed.
    bool waitForKeys(size_t count, int timeoutMs = 3000) {
        // The predicate runs with mutex_ held and recounts all stored lines each time a line
        // arrives.
        return waitFor([&] { return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), isKey)) >= count; }, timeoutMs);
    }

    void clear() {
        std::lock_guard lock(mutex_);
        // Keeps the first line, the ready report, and drops everything after it.
        lines_.erase(lines_.begin() + 1, lines_.end());
    }

private:
    static bool isKey(const std::string& line) {
        // Each name ends in a space, so only a whole keysym name right after "key " matches, as in
        // "key Shift_L ...".
        static const char* const modifiers[] = {"Shift_L ", "Shift_R ", "Control_L ", "Control_R ", "Alt_L ", "Alt_R ",
                                                "ISO_Level3_Shift ", "Caps_Lock ", "Num_Lock "};
        if (line.rfind("key ", 0) != 0) return false;
        for (const char* modifier : modifiers) {
            if (line.compare(4, std::strlen(modifier), modifier) == 0) return false;
        }
        return true;
    }

    template <class Condition>
    bool waitFor(Condition condition, int timeoutMs) {
        std::unique_lock lock(mutex_);
        // Returns the predicate's value when waiting ends, so false means the timeout passed with
        // the condition still unmet.
        return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), condition);
    }

    void readLines(int fd) {
        std::string pending;
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) {
            pending.append(buffer, static_cast<size_t>(n));
            size_t end;
            // A read may end mid-line; bytes after the last newline wait in pending for the next
            // read, and any left at end of file are never stored.
            while ((end = pending.find('\n')) != std::string::npos) {
                std::lock_guard lock(mutex_);
                lines_.push_back(pending.substr(0, end));
                pending.erase(0, end + 1);
                changed_.notify_all();
            }
        }
        // Reached when read returns 0 or an error.
        close(fd);
    }

    pid_t pid_ = -1;
    WindowId window_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

} // namespace tv::test
