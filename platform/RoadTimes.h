#pragma once
// Timestamps of the steps from a trigger key to the last key of its text, for the expansion
// benchmark (bench/RoadTimes.h reads them). Only when TV10_ROAD_TIMES names a file: each step
// appends "<CLOCK_MONOTONIC nanoseconds> <step>\n" in one write, so the lines of the threads
// never mix. Unset, a step costs one test of a value read once.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tv {

inline int roadTimesFile() {
    static const int fd = [] {
        const char* path = std::getenv("TV10_ROAD_TIMES");
        return path && *path ? ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
    }();
    return fd;
}

inline void roadTime(const char* step) {
    const int fd = roadTimesFile();
    if (fd < 0) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[96];
    const int size = std::snprintf(line, sizeof line, "%lld %s\n", now.tv_sec * 1000000000LL + now.tv_nsec, step);
    if (size > 0 && size < static_cast<int>(sizeof line)) {
        [[maybe_unused]] const ssize_t written = ::write(fd, line, static_cast<size_t>(size));
    }
}

} // namespace tv
