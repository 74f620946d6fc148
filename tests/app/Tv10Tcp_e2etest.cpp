// The built program's command server (/PORT=), with no display and nobody at the screen, talked
// to by a plain TCP client on 127.0.0.1.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/app/DictionaryFileFixtures.h"
#include "tests/app/LoopbackClient.h"
#include "tests/app/Tv10Process.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

using Clock = std::chrono::steady_clock;

// An ASSERT inside send ends only this call, not the test, so a failed write is reported with
// errno's text and the test goes on.
class TcpClient : public LoopbackClient {
public:
    void send(const std::string& text) { ASSERT_TRUE(sendAll(text)) << std::strerror(errno); }
};

class Tv10TcpTest : public Tv10ProcessTest {
protected:
    // Each test's program gets a configuration folder with one two-entry dictionary named in
    // PAGES.CFG; the port-in-use test expects these to be its only files.
    void SetUp() override {
        Tv10ProcessTest::SetUp();
        const std::string dictionary = cfg + "/words.tpf";
        writeDictionary(dictionary, {"alpha", "beta"});
        writeFile(cfg + "/PAGES.CFG", dictionary + "\r\n");
    }

    void startTv10(uint16_t port) {
        // Runs with no display and a simulated keyboard hook, with its stderr joined to the test's
        // output.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Tv10ProcessTest::startTv10({"/CFG=" + cfg, "/PORT=" + std::to_string(port)},
                                   {{"QT_QPA_PLATFORM", "offscreen"}, {"TV10_HOOK_BACKEND", "sim"}});
    }

    // Connected as soon as the program listens.
    bool connectWhenListening(TcpClient& client, uint16_t port) {
        // The program listens only some time after it starts, so connecting is retried every 20 ms
        // for up to 20 s.
        for (const auto until = Clock::now() + std::chrono::seconds(20); Clock::now() < until;) {
            if (client.connectTo(port)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Started and idle: the client is connected and has had its reply.
    void startIdle(uint16_t port, TcpClient& client) {
        startTv10(port);
        ASSERT_TRUE(connectWhenListening(client, port));
        ASSERT_EQ(client.receive(), "OK");
        // A reply of 42 shows the start-up is over and requests are being run.
        ASSERT_EQ(whenIdle(client, "expr 6*7"), "42");
    }

    // The reply once the program is idle (it answers BUSY until then).
    static std::string whenIdle(TcpClient& client, const std::string& request) {
        std::string reply;
        // Resends the request every 100 ms while the reply is BUSY, for up to 20 s. On timeout it
        // returns BUSY, so the caller's comparison fails on it.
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
    const uint16_t port = freeLoopbackPort();
    ASSERT_NE(port, 0);
    startTv10(port);
    TcpClient early;
    // The port opens during the start-up. The connection is greeted at once, and the same
    // connection is served once the program is idle.
    ASSERT_TRUE(connectWhenListening(early, port));
    EXPECT_EQ(early.receive(), "OK");
    early.send("expr 6*7");
    EXPECT_EQ(early.receive(), "BUSY") << "the start-up is still running";

    EXPECT_EQ(whenIdle(early, "expr 6*7"), "42");
    TcpClient client;
    ASSERT_TRUE(client.connectTo(port));
    EXPECT_EQ(client.receive(), "OK");
    // A value holding a newline comes back with CR LF in its place, and an error's message is the
    // reply itself.
    client.send("set s \"a\\nb\"");
    EXPECT_EQ(client.receive(), "a\r\nb");
    client.send("nosuchcmd");
    EXPECT_EQ(client.receive(), "invalid command name \"nosuchcmd\"");

    // QProcess::terminate sends SIGTERM; the program must end with a normal exit and code 0.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(Tv10TcpTest, APortInUseEndsTheStartWithItsMessage) {
    // The holder keeps a listener on the port, so the program's own listen fails. It then ends
    // with code 1 and logs exactly one box, as one JSON object per line of boxes.log.
    LoopbackListener holder;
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

// A script of exactly size bytes that appends to v line by line and returns v's length and how
// many scripts have counted ::runs so far; length is what it appends.
struct AppendingScript {
    std::string text;
    size_t length = 0;
};
// For size 1024, the head takes 9 bytes and the tail 37, leaving 978. One line of 968 letters plus
// "append v " and its line end fills that exactly, so length is 968 and no padding is left. A
// remainder under 11 cannot hold a line with a letter, so it becomes spaces before the tail. Lines
// hold at most 1000 letters and cycle a to z.
AppendingScript appendingScript(size_t size, const std::string& head = "set v {}\n") {
    const std::string tail = "list [string length $v] [incr ::runs]";
    AppendingScript script{head, 0};
    size_t left = size - head.size() - tail.size();
    for (char letter = 'a'; left >= 11; letter = letter == 'z' ? 'a' : char(letter + 1)) {
        const size_t n = std::min<size_t>(left - 10, 1000);   // "append v " + n letters + LF
        script.text += "append v " + std::string(n, letter) + "\n";
        script.length += n;
        left -= n + 10;
    }
    script.text += std::string(left, ' ') + tail;
    return script;
}

constexpr size_t kMiB = 1 << 20;

TEST_F(Tv10TcpTest, AScriptInOneWriteRunsOnceAndWhole) {
    const uint16_t port = freeLoopbackPort();
    TcpClient client;
    startIdle(port, client);
    int runs = 0;
    for (size_t size : {size_t(1024), size_t(200 * 1000), kMiB}) {
        SCOPED_TRACE(size);
        const AppendingScript script = appendingScript(size);
        ASSERT_EQ(script.text.size(), size);
        client.send(script.text);
        // ::runs persists in the program across requests, so the second number counts 1, 2, 3 only
        // if each script ran exactly once.
        EXPECT_EQ(client.receive(), std::to_string(script.length) + " " + std::to_string(++runs));
    }
}

TEST_F(Tv10TcpTest, AScriptPastOneMebibyteIsRefusedAndNothingOfItRuns) {
    const uint16_t port = freeLoopbackPort();
    TcpClient owner;
    startIdle(port, owner);
    // One byte past 1 MiB is refused. Each oversized script gets a fresh connection, since the
    // server closes it after refusing. Its head sets ::refused, so the owner finding it unset
    // shows none of the script ran.
    for (size_t size : {kMiB + 1, 3 * kMiB}) {
        SCOPED_TRACE(size);
        TcpClient client;
        ASSERT_TRUE(client.connectTo(port));
        ASSERT_EQ(client.receive(), "OK");
        client.send(appendingScript(size, "set ::refused 1\n").text);
        EXPECT_EQ(client.receive(), "REQUEST TOO LONG");
        EXPECT_TRUE(client.closedInOrder());
    }
    owner.send("info exists ::refused");
    EXPECT_EQ(owner.receive(), "0");
}

TEST_F(Tv10TcpTest, AScriptInTwoWritesRunsOnce) {
    const uint16_t port = freeLoopbackPort();
    TcpClient client;
    startIdle(port, client);
    struct Case {
        const char* name;
        std::string first;
        int apartMs;
        std::string second;
        std::string reply;
    };
    // Each case splits one script across two writes, apartMs apart, with a counter of its own. The
    // expected reply is the whole script's; in the second case the first part is already a
    // complete command.
    const Case cases[] = {
        {"cut inside a brace", "set a {12", 10, "34}\nlist [string length $a] [incr ::runs1]", "4 1"},
        {"cut between two commands", "set b [incr ::runs2]\n", 10, "list $b [incr ::runs2]", "1 2"},
        {"cut inside a quote, the rest long after the gap", "set c \"ab", 300, "cd\"\nlist $c [incr ::runs3]",
         "abcd 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.send(c.first);
        std::this_thread::sleep_for(std::chrono::milliseconds(c.apartMs));
        client.send(c.second);
        EXPECT_EQ(client.receive(), c.reply);
    }
}

// Connections of another user: a child switched to uid opens count connections to the port and
// keeps them all open until the object goes. heard() says for each, in order, '1' when it heard
// just "ACCESS DENIED" and then the end, else '0'.
class Strangers {
public:
    // The report pipe carries one result byte per connection from the child. The hold pipe is
    // never written: the child waits on it until the parent closes its end, keeping its sockets
    // open meanwhile.
    Strangers(uint16_t port, uid_t uid, gid_t gid, int count) : count_(count) {
        int report[2], hold[2];
        if (::pipe(report) != 0 || ::pipe(hold) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(report[0]);
            ::close(hold[1]);
            connectAll(port, uid, gid, count, report[1], hold[0]);
        }
        ::close(report[1]);
        ::close(hold[0]);
        report_ = report[0];
        hold_ = hold[1];
    }
    ~Strangers() { end(); }

    // Reads until count bytes arrive, the pipe ends, or 30 s pass; a shorter result shows missing
    // reports.
    std::string heard() {
        std::string results;
        char buffer[256];
        for (;;) {
            pollfd poller{report_, POLLIN, 0};
            if (::poll(&poller, 1, 30000) <= 0) return results;
            const ssize_t n = ::read(report_, buffer, sizeof buffer);
            if (n <= 0) return results;
            results.append(buffer, size_t(n));
            if (results.size() >= size_t(count_)) return results;
        }
    }
    // How the child ended: 0 when it did all it had to.
    int end() {
        // Closing hold_ ends the child's wait. A second call, as from the destructor, returns -1.
        // A child killed by a signal gives 128; otherwise its exit code is returned, where 2 to 5
        // name the failing step.
        if (pid_ <= 0) return -1;
        ::close(hold_);
        ::close(report_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

private:
    // In the child: system calls only.
    [[noreturn]] static void connectAll(uint16_t port, uid_t uid, gid_t gid, int count, int report, int hold) {
        // Groups and gid are set before uid, since a process that has given up root can no longer
        // change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(2);
        constexpr int kMax = 256;
        if (count > kMax) ::_exit(3);
        int fds[kMax];
        char results[kMax];
        const sockaddr_in address = loopbackAddress(port);
        // Every connection opens before any is read, so all count are held at once.
        for (int i = 0; i < count; ++i) {
            fds[i] = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(fds[i], reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(4);
        }
        static const char kDenied[] = "ACCESS DENIED";
        for (int i = 0; i < count; ++i) {
            char heard[64];
            size_t got = 0;
            bool ended = false;
            for (;;) {
                pollfd poller{fds[i], POLLIN, 0};
                if (::poll(&poller, 1, 10000) <= 0) break;
                const ssize_t n = ::read(fds[i], heard + got, sizeof heard - got);
                if (n == 0) ended = true;
                if (n <= 0 || (got += size_t(n)) == sizeof heard) break;
            }
            // Reading stops at the end, after 10 s of silence, on an error, or when the 64-byte
            // buffer fills. Only a clean end after exactly the 13 bytes of ACCESS DENIED counts as
            // '1'.
            results[i] = ended && got == sizeof kDenied - 1 && std::memcmp(heard, kDenied, got) == 0 ? '1' : '0';
        }
        if (::write(report, results, size_t(count)) != count) ::_exit(5);
        char byte;
        while (::read(hold, &byte, 1) > 0) {
        }
        ::_exit(0);
    }

    int count_;
    pid_t pid_ = -1;
    int report_ = -1;
    int hold_ = -1;
};

TEST_F(Tv10TcpTest, AnotherUsersIdleConnectionsLeaveTheOwnerGreetedAndServed) {
    if (::geteuid() != 0) GTEST_SKIP() << "switching to another user needs root (the gui test fakes the owner)";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const uint16_t port = freeLoopbackPort();
    {
        // Leaving this block closes the first client once the program is idle.
        TcpClient first;
        startIdle(port, first);
    }
    constexpr int kStrangers = 64;
    Strangers strangers(port, nobody->pw_uid, nobody->pw_gid, kStrangers);
    EXPECT_EQ(strangers.heard(), std::string(kStrangers, '1')) << "each stranger hears ACCESS DENIED and is closed";

    // The owner must still be greeted and served while all 64 denied connections stay open; end
    // returning 0 shows the child did every step.
    TcpClient owner;   // while the strangers keep their ends open
    ASSERT_TRUE(owner.connectTo(port));
    EXPECT_EQ(owner.receive(), "OK");
    owner.send("expr 6*7");
    EXPECT_EQ(owner.receive(), "42");
    EXPECT_EQ(strangers.end(), 0);
}

} // namespace
} // namespace tv::test
