#pragma once
// Runs a built program as a child process, for end-to-end tests.
#include <map>
#include <string>
#include <vector>

namespace tv::test {

struct ProcessResult {
    int exitCode = -1;   // -1 when it did not exit normally (killed, timed out)
    std::string out;
    std::string err;
};

struct ProcessOptions {
    std::map<std::string, std::string> setEnv;   // added or replaced
    std::vector<std::string> unsetEnv;
    std::string workingDir;
    std::string input;          // written to standard input, which is then closed
    int timeoutMs = 60000;
};

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

// build/<name> for a program of this project.
std::string builtProgram(const std::string& name);

} // namespace tv::test
