// The command server under load: the built tv10, started with its own settings file and
// /PORT=, and 50 clients on 127.0.0.1 that each send 200 scripts one after the other, every
// reply checked. Prints the requests per second; fails when a reply is wrong.
// Run on a display of its own: tests/run-under-xvfb.sh build/bench/tcp_requests
#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/LoopbackClient.h"
#include "tests/app/Tv10Program.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 50;
constexpr int kRequests = 200;

} // namespace

int main(int argc, char** argv) {
    using tv::test::LoopbackClient;
    QCoreApplication app(argc, argv);
    const uint16_t port = tv::test::freeLoopbackPort();
    tv::test::Tv10Program tv10;
    const std::string failure = tv10.start({{"qz", "quiz"}}, "", {"/PORT=" + std::to_string(port)});
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    {
        // The program answers BUSY until its start is over.
        LoopbackClient first;
        if (!first.connectTo(port) || !first.expect("OK")) {
            std::fprintf(stderr, "no greeting on port %u\n", unsigned(port));
            return 1;
        }
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (!(first.sendAll("expr 6*7") && first.expect("42"))) {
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
            LoopbackClient client;
            if (!client.connectTo(port) || !client.expect("OK")) {
                wrong += kRequests;
                return;
            }
            for (int i = 0; i < kRequests; ++i) {
                // A reply of its own per request: the client and the request count in it.
                const std::string script = "expr {1000000 + " + std::to_string(c) + " * 1000 + " + std::to_string(i) + "}";
                const std::string reply = std::to_string(1000000 + c * 1000 + i);
                if (client.sendAll(script) && client.expect(reply)) {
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
