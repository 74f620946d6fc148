#pragma once
// The bytes that a program under test writes to a file, as the expansion benchmark reads them:
// the time at which the file reached a size (woken by inotify at each write, so the time is
// that of the write, not of a polling step), and the bytes written after a mark.
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

namespace tv::bench {

using Clock = std::chrono::steady_clock;

inline double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class ByteWatch {
public:
    explicit ByteWatch(std::string path) : path_(std::move(path)), fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) inotify_add_watch(fd_, path_.c_str(), IN_MODIFY);
    }
    ~ByteWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    ByteWatch(const ByteWatch&) = delete;
    ByteWatch& operator=(const ByteWatch&) = delete;

    off_t size() const {
        struct stat st {};
        return ::stat(path_.c_str(), &st) == 0 ? st.st_size : -1;
    }
    // When the file first held at least `bytes` bytes, or none within the limit.
    std::optional<Clock::time_point> waitForSize(off_t bytes, std::chrono::milliseconds limit) {
        const auto until = Clock::now() + limit;
        for (;;) {
            drain();
            if (size() >= bytes) return Clock::now();
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd fds{fd_, POLLIN, 0};
            // Without inotify, a short poll step stands in.
            ::poll(&fds, fd_ >= 0 ? 1 : 0, fd_ >= 0 ? static_cast<int>(left) : 1);
        }
    }
    // Waits until nothing more comes for quietMs: what a trial wrote past its end shows then.
    void waitForQuiet(int quietMs) {
        off_t last = size();
        for (;;) {
            ::usleep(static_cast<useconds_t>(quietMs) * 1000);
            const off_t now = size();
            if (now == last) return;
            last = now;
        }
    }
    std::string bytesFrom(off_t mark) const { return test::readFile(path_).substr(static_cast<size_t>(mark)); }

private:
    void drain() {
        char events[4096];
        while (fd_ >= 0 && ::read(fd_, events, sizeof events) > 0) {}
    }

    std::string path_;
    int fd_;
};

// "" when the bytes are the expected ones, else where and how they differ, printably (a text
// that has not arrived whole shows as too few bytes).
inline std::string difference(const std::string& expected, const std::string& got) {
    if (expected == got) return "";
    size_t at = 0;
    while (at < expected.size() && at < got.size() && expected[at] == got[at]) ++at;
    auto show = [&](const std::string& bytes) {
        std::string shown;
        for (size_t i = at; i < bytes.size() && i < at + 24; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c >= 0x20 && c < 0x7f) {
                shown += static_cast<char>(c);
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                shown += hex;
            }
        }
        return shown;
    };
    return std::to_string(got.size()) + " bytes for " + std::to_string(expected.size()) + ", from byte " +
           std::to_string(at) + " \"" + show(got) + "\" where \"" + show(expected) + "\" was due";
}

} // namespace tv::bench
