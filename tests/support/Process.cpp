/*
 * Runs a program with fork and execve, its standard streams joined to three pipes. Its environment
 * is the current one, with the keys in setEnv replaced and those in unsetEnv removed. The parent
 * then polls: it feeds input to the child, collects standard output and error until both reach end
 * of file, and at the deadline kills the child with SIGKILL. Once forked, the child is reaped on
 * every path, and exitCode stays -1 unless it exited normally in time.
 */
#include "tests/support/Process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tv::test {

std::string builtProgram(const std::string& name) {
#ifdef TV_BUILD_DIR
    return std::string(TV_BUILD_DIR) + "/" + name;
#else
    // Without the macro the name is passed on as it is. execve searches no PATH, and the child
    // changes to workingDir before the execve, so a relative name resolves from there.
    return name;
#endif
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    int outPipe[2], errPipe[2], inPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) || ::pipe2(errPipe, O_CLOEXEC) || ::pipe2(inPipe, O_CLOEXEC)) {
        return {};
    }
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // An entry without '=' keeps its whole text as the key, since find then gives npos.
        const std::string key = entry.substr(0, entry.find('='));
        bool drop = options.setEnv.count(key) != 0;
        for (const auto& u : options.unsetEnv) drop = drop || u == key;
        if (!drop) envStrings.push_back(entry);
    }
    for (const auto& [k, v] : options.setEnv) envStrings.push_back(k + "=" + v);

    const pid_t pid = ::fork();
    // The copies that dup2 makes lack O_CLOEXEC, so descriptors 0, 1 and 2 survive execve while
    // the original pipe ends close.
    if (pid == 0) {
        ::dup2(inPipe[0], 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        // A failed chdir and a failed execve both end the child with 127, which the caller sees as
        // that exit code.
        if (!options.workingDir.empty() && ::chdir(options.workingDir.c_str()) != 0) ::_exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& s : envStrings) envp.push_back(s.data());
        envp.push_back(nullptr);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    ProcessResult result;
    size_t inputDone = 0;
    int inFd = inPipe[1];
    // With no input, standard input is closed at once, so the child reads end of file straight
    // away.
    if (options.input.empty()) {
        ::close(inFd);
        inFd = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
    bool outOpen = true, errOpen = true, timedOut = false;
    // The loop ends once both output pipes report end of file, that is, once every process holding
    // their write ends has closed them.
    while (outOpen || errOpen) {
        pollfd fds[3];
        int n = 0;
        if (outOpen) fds[n++] = {outPipe[0], POLLIN, 0};
        if (errOpen) fds[n++] = {errPipe[0], POLLIN, 0};
        if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) { timedOut = true; break; }
        if (::poll(fds, n, static_cast<int>(left)) < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            if (!fds[i].revents) continue;
            if (fds[i].fd == inFd) {
                const ssize_t w = ::write(inFd, options.input.data() + inputDone, options.input.size() - inputDone);
                if (w > 0) inputDone += static_cast<size_t>(w);
                // Standard input is closed after the last byte so the child sees end of file; a
                // write error gives up on the rest of the input.
                if (w < 0 || inputDone == options.input.size()) { ::close(inFd); inFd = -1; }
                continue;
            }
            char buf[4096];
            const ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
            if (r <= 0) {
                if (fds[i].fd == outPipe[0]) outOpen = false; else errOpen = false;
            } else if (fds[i].fd == outPipe[0]) {
                result.out.append(buf, static_cast<size_t>(r));
            } else {
                result.err.append(buf, static_cast<size_t>(r));
            }
        }
    }
    if (inFd >= 0) ::close(inFd);
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    result.exitCode = (!timedOut && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace tv::test
