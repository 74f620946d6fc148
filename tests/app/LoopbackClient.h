#pragma once
// Plain TCP on 127.0.0.1 for talking to the built program's command server: a listener that holds
// a port, and a blocking client. No Qt, so it serves threads of its own too.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace tv::test {

inline sockaddr_in loopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A socket listening on 127.0.0.1 at a port the system picks; closed with the object.
class LoopbackListener {
public:
    LoopbackListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopbackAddress(0);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener() { ::close(fd_); }
    uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// A port that nothing listens on just now.
inline uint16_t freeLoopbackPort() { return LoopbackListener().port(); }

class LoopbackClient {
public:
    ~LoopbackClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool connectTo(uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopbackAddress(port);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    // All of the text in one write; a server that has closed makes it fail, never raise SIGPIPE.
    bool sendAll(const std::string& text) {
        return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }
    // What arrives until the line has been quiet for a while (at most timeoutMs for the first byte).
    std::string receive(int timeoutMs = 10000) {
        std::string text;
        int wait = timeoutMs;
        while (readSome(text, wait)) wait = 300;
        return text;
    }
    // Reads until the text has come whole or what came cannot begin it; what came is in last().
    bool expect(const std::string& text, int timeoutMs = 10000) {
        last_.clear();
        while (last_.size() < text.size() && text.compare(0, last_.size(), last_) == 0 && readSome(last_, timeoutMs)) {
        }
        return last_ == text;
    }
    const std::string& last() const { return last_; }
    // The server closed the connection in order (an end of file, not a reset) within timeoutMs.
    bool closedInOrder(int timeoutMs = 5000) {
        pollfd poller{fd_, POLLIN, 0};
        if (::poll(&poller, 1, timeoutMs) <= 0) return false;
        char byte;
        return ::read(fd_, &byte, 1) == 0;
    }

private:
    // Appends what one read gives within timeoutMs; false when nothing came or the line ended.
    bool readSome(std::string& text, int timeoutMs) {
        pollfd poller{fd_, POLLIN, 0};
        if (::poll(&poller, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, size_t(n));
        return true;
    }

    int fd_ = -1;
    std::string last_;
};

} // namespace tv::test
