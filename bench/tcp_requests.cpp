// The command server under load: the built tv10, started with its own settings file and
// /PORT=, and 50 clients on 127.0.0.1 that each send 200 scripts one after the other, every
// reply checked. Prints the requests per second; fails when a reply is wrong.
// Run on a display of its own: tests/run-under-xvfb.sh build/bench/tcp_requests
#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/Tv10Program.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 50;
constexpr int kRequests = 200;

// A port that nothing listens on just now.
uint16_t freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

class Client {
public:
    ~Client() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool connectTo(uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    bool send(const std::string& text) { return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size()); }
    // Reads until the text is whole or what came cannot begin it (replies have no end marker).
    bool expect(const std::string& text, int timeoutMs = 10000) {
        std::string got;
        while (got.size() < text.size() && text.compare(0, got.size(), got) == 0) {
            pollfd poller{fd_, POLLIN, 0};
            if (::poll(&poller, 1, timeoutMs) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, size_t(n));
        }
        last_ = got;
        return got == text;
    }
    const std::string& last() const { return last_; }

private:
    int fd_ = -1;
    std::string last_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const uint16_t port = freePort();
    tv::test::Tv10Program tv10;
    const std::string failure = tv10.start({{"qz", "quiz"}}, "", {"/PORT=" + std::to_string(port)});
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    {
        // The program answers BUSY until its start is over.
        Client first;
        if (!first.connectTo(port) || !first.expect("OK")) {
            std::fprintf(stderr, "no greeting on port %u\n", unsigned(port));
            return 1;
        }
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (!(first.send("expr 6*7") && first.expect("42"))) {
            if (Clock::now() > until) {
                std::fprintf(stderr, "not idle: %s\n", first.last().c_str());
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::atomic<int> right{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> clients;
    const auto start = Clock::now();
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            Client client;
            if (!client.connectTo(port) || !client.expect("OK")) {
                wrong += kRequests;
                return;
            }
            for (int i = 0; i < kRequests; ++i) {
                // A reply of its own per request: the client and the request count in it.
                const std::string script = "expr {1000000 + " + std::to_string(c) + " * 1000 + " + std::to_string(i) + "}";
                const std::string reply = std::to_string(1000000 + c * 1000 + i);
                if (client.send(script) && client.expect(reply)) {
                    ++right;
                } else {
                    if (wrong++ == 0) std::fprintf(stderr, "%s gave \"%s\"\n", script.c_str(), client.last().c_str());
                    return;   // the line is out of step now
                }
            }
        });
    }
    for (std::thread& client : clients) client.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%d clients x %d requests: %d replies right, %d wrong, %.2f s, %.0f requests/s\n", kClients,
                kRequests, right.load(), wrong.load(), seconds, right.load() / seconds);
    return wrong == 0 ? 0 : 1;
}
