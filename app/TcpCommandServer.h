#pragma once
// The local command server (/PORT=): the user's own programs on this machine send Tcl scripts
// and get their results back as plain cp1252 text, without line ends or framing.
//
// It listens on 127.0.0.1 only. A peer whose socket belongs to another user hears "ACCESS
// DENIED" when it connects and is closed at once; it never takes one of the owner's places.
// Each of the owner's connections is greeted once ("OK", or "BUSY" while a request runs).
// A request is the whole script a client sent: bytes are gathered until none have come for a
// short gap and the text is a whole Tcl script, so no part of a script ever runs alone; a request
// past the limit is refused with "REQUEST TOO LONG" and its connection closed. Requests run on
// the UI thread; a script that pumps events makes every other request meanwhile "BUSY". A
// connection that sends nothing for a long while is closed.
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/RequestAssembler.h"
#include "app/TcpPeerOwner.h"
#include "scripting/TclRequestInfo.h"

class QTcpServer;
class QTcpSocket;

namespace tv {

class TclEvaluator;

enum class RequestDecision { ReadError, AccessDenied, Busy, Empty, Evaluate };

// What a read that finds nothing, or a whole request, gets; the earlier tests beat the later ones.
RequestDecision DecideRequest(bool readFailed, bool refused, bool busy, bool empty);

class TcpCommandServer : public QObject, public TclRequestInfo {
    Q_OBJECT
public:
    static constexpr int kMaxConnections = 64;
    // The gap after a request's last bytes before it runs. Between the pieces of one write on
    // loopback there are microseconds; a client that writes its script in a few writes can be
    // held up between them by a busy machine for some milliseconds. 50 ms covers that many times
    // over and stays well below the tenth of a second at which a person notices a delay.
    static constexpr std::chrono::milliseconds kQuietGap{50};
    static constexpr std::chrono::milliseconds kIdleTimeout = std::chrono::minutes(10);
    // After "REQUEST TOO LONG", what the client still writes is read and dropped for at most this
    // long, so that its write ends and it reads the refusal instead of a reset connection.
    static constexpr std::chrono::milliseconds kDrainTime = std::chrono::seconds(2);

    // The evaluator is asked for at each request (the interpreter comes later in the start);
    // idle says whether the program may run a request now.
    using EvaluatorSource = std::function<TclEvaluator&()>;
    using IdleTest = std::function<bool()>;
    using PeerOwnerLookup = std::function<std::optional<uint32_t>(const TcpEndpoint& peer, const TcpEndpoint& ours)>;

    TcpCommandServer(EvaluatorSource evaluator, IdleTest idle, QObject* parent = nullptr);
    ~TcpCommandServer() override;

    // Raises Exception("Unable to listen on TCP port " + n + ":\n" + the reason).
    void Listen(uint16_t port);
    void Close();
    bool IsListening() const;
    uint16_t Port() const;
    QHostAddress Address() const;
    bool RequestBusy() const { return requestBusy_; }

    // For tests: another owner lookup and own uid, another request limit and idle time.
    void SetPeerOwnerLookup(PeerOwnerLookup lookup, uint32_t ownUid);
    void SetRequestLimit(std::size_t bytes) { requestLimit_ = bytes; }
    void SetIdleTimeout(std::chrono::milliseconds timeout) { idleTimeout_ = timeout; }

    // TclRequestInfo: the running request's addresses; outside one only the host.
    TclRequestAddresses Addresses() const override;

private:
    struct ClientConnection;

    void acceptConnections();
    void clientRead(ClientConnection& connection);
    void clientQuiet(ClientConnection& connection);
    void clientIdle(ClientConnection& connection);
    void clientGone(ClientConnection& connection);
    void answer(ClientConnection& connection, bool readFailed, const std::string& request);
    void runRequest(ClientConnection& connection, const std::string& request);
    bool peerIsOurs(const QTcpSocket& socket) const;

    EvaluatorSource evaluator_;
    IdleTest idle_;
    PeerOwnerLookup peerOwner_;
    uint32_t ownUid_;
    std::size_t requestLimit_ = RequestAssembler::kMaxRequestBytes;
    std::chrono::milliseconds idleTimeout_ = kIdleTimeout;
    QTcpServer* server_;
    int connections_ = 0;
    bool requestBusy_ = false;
    QPointer<QTcpSocket> requestSocket_;
};

// Sends a text on a connection at once; every failure is ignored.
void SafeSendText(QTcpSocket* socket, const QByteArray& text);

} // namespace tv
