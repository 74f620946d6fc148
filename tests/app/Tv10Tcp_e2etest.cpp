// The built program's command server (/PORT=), with no display and nobody at the screen, talked
// to by a plain TCP client on 127.0.0.1.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "tests/app/DictionaryFileFixtures.h"
#include "tests/app/Tv10Process.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

using Clock = std::chrono::steady_clock;

// A socket listening on 127.0.0.1 at a port the system picks; closed with the object.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd_); }
    uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// A port that nothing listens on just now.
uint16_t freePort() { return Listener().port(); }

class TcpClient {
public:
    ~TcpClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool connectTo(uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    void send(const std::string& text) { ASSERT_EQ(::write(fd_, text.data(), text.size()), ssize_t(text.size())); }
    // What arrives until the line has been quiet for a while (at most timeoutMs for the first byte).
    std::string receive(int timeoutMs = 10000) {
        std::string text;
        int wait = timeoutMs;
        for (;;) {
            pollfd poller{fd_, POLLIN, 0};
            if (::poll(&poller, 1, wait) <= 0) return text;
            char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return text;
            text.append(buffer, size_t(n));
            wait = 300;
        }
    }

private:
    int fd_ = -1;
};

class Tv10TcpTest : public Tv10ProcessTest {
protected:
    void SetUp() override {
        Tv10ProcessTest::SetUp();
        const std::string dictionary = cfg + "/words.tpf";
        writeDictionary(dictionary, {"alpha", "beta"});
        writeFile(cfg + "/PAGES.CFG", dictionary + "\r\n");
    }

    void startTv10(uint16_t port) {
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Tv10ProcessTest::startTv10({"/CFG=" + cfg, "/PORT=" + std::to_string(port)},
                                   {{"QT_QPA_PLATFORM", "offscreen"}, {"TV10_HOOK_BACKEND", "sim"}});
    }

    // Connected as soon as the program listens.
    bool connectWhenListening(TcpClient& client, uint16_t port) {
        for (const auto until = Clock::now() + std::chrono::seconds(20); Clock::now() < until;) {
            if (client.connectTo(port)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The reply once the program is idle (it answers BUSY until then).
    static std::string whenIdle(TcpClient& client, const std::string& request) {
        std::string reply;
        for (const auto until = Clock::now() + std::chrono::seconds(20); Clock::now() < until;) {
            client.send(request);
            reply = client.receive();
            if (reply != "BUSY") return reply;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return reply;
    }
};

TEST_F(Tv10TcpTest, ServesTheOwnersScriptsFromTheSplashOnAndEndsOnSigterm) {
    const uint16_t port = freePort();
    ASSERT_NE(port, 0);
    startTv10(port);
    TcpClient early;
    ASSERT_TRUE(connectWhenListening(early, port));
    EXPECT_EQ(early.receive(), "OK");
    early.send("expr 6*7");
    EXPECT_EQ(early.receive(), "BUSY") << "the start-up is still running";

    EXPECT_EQ(whenIdle(early, "expr 6*7"), "42");
    TcpClient client;
    ASSERT_TRUE(client.connectTo(port));
    EXPECT_EQ(client.receive(), "OK");
    client.send("set s \"a\\nb\"");
    EXPECT_EQ(client.receive(), "a\r\nb");
    client.send("nosuchcmd");
    EXPECT_EQ(client.receive(), "invalid command name \"nosuchcmd\"");

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(Tv10TcpTest, APortInUseEndsTheStartWithItsMessage) {
    Listener holder;
    const uint16_t port = holder.port();
    ASSERT_NE(port, 0);
    startTv10(port);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    std::vector<QJsonObject> boxes;
    for (const QByteArray& line : QByteArray::fromStdString(readFile(dir.file("boxes.log"))).split('\n')) {
        if (!line.isEmpty()) boxes.push_back(QJsonDocument::fromJson(line).object());
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].value("caption").toString(), QStringLiteral("Tavelkorn 10"));
    EXPECT_EQ(boxes[0].value("text").toString().toStdString(),
              "Unable to listen on TCP port " + std::to_string(port) + ":\nThe bound address is already in use");
    EXPECT_EQ(listFolder(cfg), "PAGES.CFG words.tpf") << "nothing written";
}

} // namespace
} // namespace tv::test
