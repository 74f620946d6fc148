#pragma once
// The built probe run as a child process, for the probe's end-to-end tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace tv::test {

inline ProcessResult probe(const std::vector<std::string>& args) {
    return runProcess(builtProgram("tvprobe"), args);
}

// args followed by more.
inline std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Exit 0, exactly this on standard output and nothing on standard error.
inline void expectOutput(const ProcessResult& r, const std::string& out) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, out);
    EXPECT_EQ(r.err, "");
}

} // namespace tv::test
