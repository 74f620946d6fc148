// The command server on a port of its own, with a fake interpreter and idle test, talked to by
// ordinary TCP clients in the same event loop.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "app/TcpCommandServer.h"
#include "scripting/TclEvaluator.h"

namespace tv {
namespace {

// Runs every script through run (by default it answers "done"); whole says which texts are
// whole scripts (by default every one).
class FakeEvaluator : public TclEvaluator {
public:
    // Replaces the default "done" answer; tests use it to throw, wait or pump events while a
    // request runs.
    std::function<std::string(const std::string&)> run;
    std::function<bool(const std::string&)> whole;
    // Every script passed to Eval, in order, so tests can check what ran and that refused requests
    // ran nothing.
    std::vector<std::string> scripts;

    bool HasInterpreter() const override { return true; }
    // Always reports success; the server's reply is whatever GetResult then returns.
    bool Eval(const std::string& script) override {
        scripts.push_back(script);
        result_ = run ? run(script) : "done";
        return true;
    }
    std::string GetResult() const override { return result_; }
    std::string GetErrorInfo() override { return {}; }
    // With no whole test set, any text counts as a whole script and runs on arrival.
    bool IsWholeScript(const std::string& script) const override { return !whole || whole(script); }

private:
    std::string result_;
};

// QTest::qWaitFor keeps processing events, so the server and clients in this thread make progress,
// until done is true or the time runs out. It returns whether done was reached.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) { return QTest::qWaitFor(done, timeoutMs); }

// A client that gathers everything it receives.
class Client {
public:
    Client(const QHostAddress& address, uint16_t port) {
        // Signals are connected before connecting, so no early data, close or error is missed.
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        QObject::connect(&socket, &QTcpSocket::errorOccurred, [this] { failed = true; });
        socket.connectToHost(address, port);
    }
    // Waits for exactly text; false when less or more came (more is kept).
    bool expect(const QByteArray& text, int timeoutMs = 5000) {
        // Stops waiting as soon as enough bytes have come or the socket has closed, then compares
        // exactly.
        pumpUntil([&] { return received.size() >= text.size() || closed; }, timeoutMs);
        if (received != text) return false;
        received.clear();
        return true;
    }
    void send(const QByteArray& text) {
        socket.write(text);
        // flush writes at once instead of waiting for the event loop.
        socket.flush();
    }

    QTcpSocket socket;
    QByteArray received;
    bool closed = false;
    bool failed = false;
};

class TcpCommandServerTest : public ::testing::Test {
protected:
    // Declared before server, so the members its callbacks use are already built.
    FakeEvaluator tcl;
    TclEvaluator* evaluator = &tcl;
    bool idle = true;
    // The evaluator callback reads evaluator on each request, so a test can swap in another
    // evaluator after the server starts; idle is likewise read per request.
    TcpCommandServer server{[this]() -> TclEvaluator& { return *evaluator; }, [this] { return idle; }};

    // Port 0 lets the system choose a free port, which is read back through Port().
    void SetUp() override { server.Listen(0); }

    std::unique_ptr<Client> connect() {
        return std::make_unique<Client>(QHostAddress(QHostAddress::LocalHost), server.Port());
    }
    // Connected and greeted with text.
    std::unique_ptr<Client> greeted(const QByteArray& text = "OK") {
        auto client = connect();
        EXPECT_TRUE(client->expect(text)) << client->received.toStdString();
        return client;
    }
    // Nothing more arrives for a while.
    static bool quiet(Client& client) {
        // Waits 150 ms while still processing events, so any stray reply would have arrived by
        // then.
        QTest::qWait(150);
        return client.received.isEmpty();
    }
};

TEST_F(TcpCommandServerTest, GreetsOnceWithOk) {
    // Each connection is greeted with OK once, and each request gets exactly one reply.
    auto client = greeted();
    EXPECT_TRUE(quiet(*client));
    client->send("a");
    EXPECT_TRUE(client->expect("done"));
    EXPECT_TRUE(quiet(*client));
    client->send("");   // nothing is sent: no read event, no reply
    EXPECT_TRUE(quiet(*client));
}

TEST_F(TcpCommandServerTest, ListenOnAPortInUseRaises) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost));
    // A second server on a port that another socket holds throws, and the message names the port.
    TcpCommandServer second{[this]() -> TclEvaluator& { return tcl; }, [] { return true; }};
    const uint16_t port = holder.serverPort();
    try {
        second.Listen(port);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to listen on TCP port " + std::to_string(port) + ":\nThe bound address is already in use");
    }
}

TEST_F(TcpCommandServerTest, RequestReachesTheEvaluatorAsBytes) {
    QByteArray bytes;
    // Every byte value except zero, so the request must pass through with no text conversion; run
    // echoes it back.
    for (int b = 1; b < 256; ++b) bytes.append(char(b));
    tcl.run = [](const std::string& script) { return script; };
    auto client = greeted();
    client->send(bytes);
    ASSERT_TRUE(pumpUntil([&] { return client->received.size() >= bytes.size(); }));
    ASSERT_EQ(tcl.scripts.size(), 1u);
    EXPECT_EQ(tcl.scripts[0], bytes.toStdString());
    EXPECT_EQ(client->received, bytes);
}

TEST_F(TcpCommandServerTest, TheRequestsAddressesAreKnownOnlyWhileItRuns) {
    // CurrentTclRequestInfo points at the most recently built server; it becomes null when that
    // server is destroyed, not back to an older one.
    ASSERT_EQ(CurrentTclRequestInfo(), &server);
    TclRequestAddresses during;
    tcl.run = [&](const std::string&) {
        // Captured while the request runs: both client addresses are loopback, and the host names
        // agree.
        during = CurrentTclRequestInfo()->Addresses();
        return std::string("x");
    };
    auto client = greeted();
    client->send("a");
    ASSERT_TRUE(client->expect("x"));
    EXPECT_EQ(during.clientLocalAddress, "127.0.0.1");
    EXPECT_EQ(during.clientRemoteAddress, "127.0.0.1");
    EXPECT_FALSE(during.remoteHost.empty());
    EXPECT_EQ(during.localHost, during.remoteHost);
    EXPECT_EQ(during.host, during.remoteHost);
    // After the request only host keeps its value; the per-request fields are empty.
    const TclRequestAddresses after = server.Addresses();
    EXPECT_EQ(after.host, during.host);
    EXPECT_EQ(after.remoteHost + after.localHost + after.clientLocalAddress + after.clientRemoteAddress, "");
    {
        TcpCommandServer other{[this]() -> TclEvaluator& { return tcl; }, [] { return true; }};
        EXPECT_EQ(CurrentTclRequestInfo(), &other);
        EXPECT_EQ(other.Addresses().host, "");   // not listening
    }
    EXPECT_EQ(CurrentTclRequestInfo(), nullptr);
}

TEST_F(TcpCommandServerTest, LargeReplyArrivesWithoutStrayBytes) {
    // 4 << 20 is 4,194,304 bytes, which must arrive complete with nothing trailing; the next
    // request is then answered normally.
    const std::string large(4 << 20, 'z');
    tcl.run = [&](const std::string& script) { return script == "big" ? large : std::string("second"); };
    auto client = greeted();
    client->send("big");
    ASSERT_TRUE(pumpUntil([&] { return client->received.size() >= qsizetype(large.size()); }, 20000));
    EXPECT_TRUE(client->received == QByteArray::fromStdString(large));
    client->received.clear();
    EXPECT_TRUE(quiet(*client));
    client->send("again");
    EXPECT_TRUE(client->expect("second"));
}

TEST_F(TcpCommandServerTest, BusyWhileNotIdle) {
    auto client = greeted();
    // While the idle callback returns false, the request is answered BUSY and never reaches the
    // evaluator.
    idle = false;
    client->send("a");
    EXPECT_TRUE(client->expect("BUSY"));
    EXPECT_TRUE(tcl.scripts.empty());
    idle = true;
    client->send("a");
    EXPECT_TRUE(client->expect("done"));
}

TEST_F(TcpCommandServerTest, BusyWhileARequestPumpsEvents) {
    std::unique_ptr<Client> second;
    bool secondAnswered = false;
    tcl.run = [&](const std::string& script) {
        if (script != "wait") return std::string("ran ") + script;
        // Inside a running request the server reports busy; a connection made now is greeted with
        // BUSY instead of OK, and its request is also answered BUSY.
        EXPECT_TRUE(server.RequestBusy());
        second = greeted("BUSY");
        second->send("b");
        secondAnswered = second->expect("BUSY");
        return std::string("waited");
    };
    auto first = greeted();
    first->send("wait");
    EXPECT_TRUE(first->expect("waited"));
    EXPECT_TRUE(secondAnswered);
    EXPECT_FALSE(server.RequestBusy());
    ASSERT_TRUE(second);
    // Once the first request returns, the second connection is served normally.
    second->send("b");
    EXPECT_TRUE(second->expect("ran b"));
    first->send("c");
    EXPECT_TRUE(first->expect("ran c"));
}

TEST_F(TcpCommandServerTest, BytesThatArriveDuringTheirConnectionsRequestAreItsNextRequest) {
    Client* client = nullptr;
    tcl.run = [&](const std::string& script) {
        if (script == "first") {
            // Sent while "first" runs; qWait lets these bytes arrive during the request.
            client->send("next");
            QTest::qWait(100);
        }
        return "<" + script + ">";
    };
    auto owner = greeted();
    client = owner.get();
    client->send("first");
    // <first> is 7 bytes and <next> is 6, so 13 means both replies came, as separate requests in
    // order.
    EXPECT_TRUE(pumpUntil([&] { return client->received.size() >= 13; }));
    EXPECT_EQ(client->received, "<first><next>");
}

TEST_F(TcpCommandServerTest, EvaluatorThrows) {
    tcl.run = [](const std::string& script) -> std::string {
        if (script == "boom") throw std::runtime_error("boom");
        return "fine";
    };
    auto client = greeted();
    client->send("boom");
    // An exception from the evaluator becomes this reply; the busy flag is cleared and the
    // connection keeps serving.
    EXPECT_TRUE(client->expect("*** Uncaught exception occurred"));
    EXPECT_FALSE(server.RequestBusy());
    client->send("next");
    EXPECT_TRUE(client->expect("fine"));
}

TEST_F(TcpCommandServerTest, NoInterpreterRepliesTheLoadError) {
    // Without an interpreter, any request is answered with the load error text.
    NoTclInterpreter none("*** ERROR: Could not load /opt/tv/libtcl8.6.so");
    evaluator = &none;
    auto client = greeted();
    client->send("expr 6*7");
    EXPECT_TRUE(client->expect("*** ERROR: Could not load /opt/tv/libtcl8.6.so"));
}

TEST_F(TcpCommandServerTest, ListensOnLoopbackOnly) {
    EXPECT_EQ(server.Address(), QHostAddress(QHostAddress::LocalHost));
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback()) continue;
        SCOPED_TRACE(address.toString().toStdString());
        Client outside(address, server.Port());
        ASSERT_TRUE(pumpUntil([&] { return outside.failed || outside.closed || !outside.received.isEmpty(); }));
        EXPECT_TRUE(outside.received.isEmpty());
        EXPECT_NE(outside.socket.state(), QAbstractSocket::ConnectedState);
    }
}

TEST_F(TcpCommandServerTest, OwnConnectionIsFoundAsOurs) {
    auto client = greeted();
    // From the server's side, the client's local endpoint is the peer and the client's remote
    // endpoint is the server's own.
    const TcpEndpoint peer{client->socket.localAddress().toIPv4Address(), client->socket.localPort()};
    const TcpEndpoint ours{client->socket.peerAddress().toIPv4Address(), client->socket.peerPort()};
    // The lookup finds this process's user as the owner of its own connection.
    EXPECT_EQ(TcpPeerOwner::PeerUid(peer, ours), ::getuid());
    client->send("a");
    EXPECT_TRUE(client->expect("done"));
}

TEST_F(TcpCommandServerTest, AnotherUserIsDeniedAndClosed) {
    struct Case {
        const char* name;
        std::optional<uint32_t> owner;
    };
    const Case cases[] = {{"another uid", ::getuid() + 1}, {"no socket found", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int lookups = 0;
        // The lookup replaces the real owner lookup, and the second argument is the uid let in.
        server.SetPeerOwnerLookup(
            [&](const TcpEndpoint&, const TcpEndpoint&) {
                ++lookups;
                return c.owner;
            },
            ::getuid());
        auto client = connect();
        ASSERT_TRUE(client->socket.waitForConnected(5000));
        client->send("exec rm -rf ~");
        // A foreign or unknown owner gets ACCESS DENIED instead of the greeting and is then
        // closed. The lookup runs once per connection, and the request never runs.
        EXPECT_TRUE(client->expect("ACCESS DENIED")) << "no greeting: " << client->received.toStdString();
        EXPECT_TRUE(pumpUntil([&] { return client->closed; }));
        EXPECT_EQ(lookups, 1);
        EXPECT_TRUE(tcl.scripts.empty());
    }
}

TEST_F(TcpCommandServerTest, AnotherUsersConnectionsTakeNoneOfTheOwnersPlaces) {
    bool foreign = true;
    server.SetPeerOwnerLookup([&](const TcpEndpoint&, const TcpEndpoint&) { return ::getuid() + (foreign ? 1 : 0); },
                              ::getuid());
    // They stay open on their side, as another user's idle connections would.
    std::vector<std::unique_ptr<Client>> strangers;
    // Fills the cap with denied connections, each kept open on the client side.
    for (int i = 0; i < TcpCommandServer::kMaxConnections; ++i) {
        strangers.push_back(connect());
        ASSERT_TRUE(strangers.back()->expect("ACCESS DENIED")) << i << ": " << strangers.back()->received.toStdString();
    }
    EXPECT_TRUE(pumpUntil([&] {
        for (const auto& stranger : strangers) {
            if (!stranger->closed) return false;
        }
        return true;
    }));
    // The denied connections took none of the kMaxConnections places, so the owner can still open
    // a full set.
    foreign = false;
    std::vector<std::unique_ptr<Client>> own;
    for (int i = 0; i < TcpCommandServer::kMaxConnections; ++i) own.push_back(greeted());
    own.back()->send("a");
    EXPECT_TRUE(own.back()->expect("done"));
    // With all the owner's places taken, a stranger is still told why.
    foreign = true;
    // At the cap, a stranger is still denied with the message, rather than closed silently as in
    // ConnectionsBeyondTheCapAreClosed.
    auto late = connect();
    EXPECT_TRUE(late->expect("ACCESS DENIED"));
    EXPECT_TRUE(pumpUntil([&] { return late->closed; }));
    EXPECT_TRUE(tcl.scripts == std::vector<std::string>{"a"});
}

TEST_F(TcpCommandServerTest, OversizedRequestClosesUnrun) {
    server.SetRequestLimit(4096);
    Client client(QHostAddress(QHostAddress::LocalHost), server.Port());
    ASSERT_TRUE(client.socket.waitForConnected(5000));
    // 64 KiB against a limit of 4096.
    client.socket.write(QByteArray(64 * 1024, 'x'));
    // Written while the server's loop does not run: it finds far more than the limit at its first read.
    while (client.socket.bytesToWrite() > 0) ASSERT_TRUE(client.socket.waitForBytesWritten(5000));
    EXPECT_TRUE(pumpUntil([&] { return client.closed; }));
    // The greeting came before the refusal, so the two arrive together as OKREQUEST TOO LONG.
    EXPECT_EQ(client.received, "OKREQUEST TOO LONG");
    EXPECT_TRUE(tcl.scripts.empty());
    // A new connection is still greeted, so the refusal closed only the one connection.
    EXPECT_TRUE(greeted()) << "the server goes on";
}

TEST_F(TcpCommandServerTest, ARequestUpToTheLimitRunsWholeAndOneBeyondIsRefused) {
    constexpr int kLimit = 4096;
    server.SetRequestLimit(kLimit);
    // Replies with the size of the joined request, so 4096 proves the pieces ran as one script.
    tcl.run = [](const std::string& script) { return std::to_string(script.size()); };
    struct Case {
        const char* name;
        std::vector<int> writes;   // sizes, written one after the other
        QByteArray reply;
        bool closed;
    };
    // The limit is inclusive: 4096 bytes, whole or as 1000 + 1000 + 2096, run once. 4097 bytes,
    // whole or in pieces, are refused and closed, and 5 × 3000 = 15000 bytes get a single refusal.
    const Case cases[] = {
        {"the limit in one write", {kLimit}, "4096", false},
        {"the limit in pieces", {1000, 1000, 2096}, "4096", false},
        {"one byte more in one write", {kLimit + 1}, "REQUEST TOO LONG", true},
        {"one byte more in its last piece", {kLimit, 1}, "REQUEST TOO LONG", true},
        {"far more, written on after the refusal", {3000, 3000, 3000, 3000, 3000}, "REQUEST TOO LONG", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tcl.scripts.clear();
        auto client = greeted();
        for (int size : c.writes) client->send(QByteArray(size, 'x'));
        EXPECT_TRUE(client->expect(c.reply)) << client->received.toStdString();
        if (c.closed) {
            EXPECT_TRUE(pumpUntil([&] { return client->closed; }));
            EXPECT_TRUE(tcl.scripts.empty());
        } else {
            EXPECT_TRUE(quiet(*client));
            EXPECT_FALSE(client->closed);
            EXPECT_EQ(tcl.scripts.size(), 1u);
        }
    }
}

// A fake whole-script test: every brace closed.
bool bracesClosed(const std::string& text) {
    int depth = 0;
    // Adds 1 for each { and subtracts 1 for each }; only the final depth counts, so "}{" also
    // passes.
    for (char c : text) depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    return depth == 0;
}

TEST_F(TcpCommandServerTest, AScriptInPiecesRunsOnceWhenWholeAndQuiet) {
    tcl.whole = bracesClosed;
    struct Case {
        const char* name;
        std::vector<QByteArray> pieces;
        int apartMs;
        std::vector<std::string> scripts;
    };
    // Pieces are joined with nothing between them and run once. Three whole lines sent back to
    // back give one script, and proc p {} { plus return 1 plus } gives proc p {} {return 1} even
    // with 300 ms gaps. Text whose brace never closes never runs, and its connection stays open.
    const Case cases[] = {
        {"whole pieces one after the other", {"set a 1\n", "set b 2\n", "list $a $b"}, 0, {"set a 1\nset b 2\nlist $a $b"}},
        {"an open brace, closed long after the gap", {"proc p {} {", "return 1", "}"}, 300, {"proc p {} {return 1}"}},
        {"an open brace never closed", {"if {1} {", "set a 1"}, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tcl.scripts.clear();
        auto client = greeted();
        for (const QByteArray& piece : c.pieces) {
            client->send(piece);
            if (c.apartMs) QTest::qWait(c.apartMs);
        }
        if (!c.scripts.empty()) {
            EXPECT_TRUE(client->expect("done"));
        }
        EXPECT_TRUE(quiet(*client));
        EXPECT_EQ(tcl.scripts, c.scripts);
        EXPECT_FALSE(client->closed);
    }
}

TEST_F(TcpCommandServerTest, ASilentConnectionIsClosedAfterTheIdleTime) {
    // Half a second with no bytes closes a connection.
    server.SetIdleTimeout(std::chrono::milliseconds(500));
    tcl.run = [](const std::string& script) {
        if (script == "long") QTest::qWait(800);
        return script;
    };
    auto silent = greeted();
    auto talking = greeted();
    // A request every 150 ms keeps talking alive, while silent gets 8 × 150 = 1200 ms of quiet,
    // well past 500 ms.
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(150);
        talking->send("a");
    }
    EXPECT_TRUE(silent->closed);
    EXPECT_FALSE(talking->closed);
    // A request that runs longer than the idle time keeps its connection.
    auto waiting = greeted();
    // The 800 ms run is longer than the idle time, but time spent inside the request does not
    // close its connection.
    waiting->send("long");
    EXPECT_TRUE(waiting->expect("long"));
    EXPECT_FALSE(waiting->closed);
    EXPECT_TRUE(pumpUntil([&] { return talking->closed && waiting->closed; })) << "once they fall silent too";
}

TEST_F(TcpCommandServerTest, ConnectionsBeyondTheCapAreClosed) {
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < TcpCommandServer::kMaxConnections; ++i) clients.push_back(greeted());
    auto extra = connect();
    // A connection past kMaxConnections is closed without any greeting.
    EXPECT_TRUE(pumpUntil([&] { return extra->closed; }));
    EXPECT_TRUE(extra->received.isEmpty());
    clients.back()->socket.disconnectFromHost();
    clients.pop_back();
    // Gives the server time to see the disconnect and free the place.
    QTest::qWait(100);
    auto next = greeted();
    next->send("a");
    EXPECT_TRUE(next->expect("done"));
}

TEST_F(TcpCommandServerTest, ClientGoneMidRequestKeepsServing) {
    std::unique_ptr<Client> leaving;
    tcl.run = [&](const std::string& script) {
        if (script != "leave") return std::string("served");
        // Aborted mid-request; the server must finish the script, lose the reply and keep running.
        leaving->socket.abort();
        QTest::qWait(100);   // the server sees the connection close meanwhile
        return std::string("too late");
    };
    leaving = greeted();
    leaving->send("leave");
    // Waits until the script has run and the busy flag has cleared.
    EXPECT_TRUE(pumpUntil([&] { return tcl.scripts.size() == 1 && !server.RequestBusy(); }));
    QTest::qWait(50);
    auto next = greeted();
    next->send("a");
    EXPECT_TRUE(next->expect("served"));
}

} // namespace
} // namespace tv
