#pragma once
// The local command server (/PORT=): the user's own programs on this machine send Tcl scripts
// and get their results back as plain cp1252 text, without line ends or framing.
//
// It listens on 127.0.0.1 only, and a peer whose socket belongs to another user is refused, so
// no other user and no other machine can run scripts here. Each connection is greeted once
// ("OK", or "BUSY" while a request runs); each read event is one request. Requests run on the
// UI thread; a script that pumps events makes every other request meanwhile "BUSY".
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/TcpPeerOwner.h"
#include "scripting/TclRequestInfo.h"

class QTcpServer;
class QTcpSocket;

namespace tv {

class TclEvaluator;

enum class RequestDecision { ReadError, AccessDenied, Busy, Empty, Evaluate };

// What a read event gets, the earlier tests beating the later ones.
RequestDecision DecideRequest(bool readFailed, bool refused, bool busy, bool empty);

class TcpCommandServer : public QObject, public TclRequestInfo {
    Q_OBJECT
public:
    static constexpr int kMaxConnections = 64;
    static constexpr qint64 kReadBufferSize = 1 << 20;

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

    // For tests: another owner lookup and own uid, another read cap.
    void SetPeerOwnerLookup(PeerOwnerLookup lookup, uint32_t ownUid);
    void SetReadBufferSize(qint64 bytes) { readBufferSize_ = bytes; }

    // TclRequestInfo: the running request's addresses; outside one only the host.
    TclRequestAddresses Addresses() const override;

private:
    void acceptConnections();
    void clientRead(QTcpSocket* socket);
    void runRequest(QTcpSocket* socket, const QByteArray& request);
    void clientGone(QTcpSocket* socket);
    bool peerIsOurs(const QTcpSocket& socket) const;

    EvaluatorSource evaluator_;
    IdleTest idle_;
    PeerOwnerLookup peerOwner_;
    uint32_t ownUid_;
    qint64 readBufferSize_ = kReadBufferSize;
    QTcpServer* server_;
    int connections_ = 0;
    bool requestBusy_ = false;
    QPointer<QTcpSocket> requestSocket_;
};

// Sends a text on a connection at once; every failure is ignored.
void SafeSendText(QTcpSocket* socket, const QByteArray& text);

} // namespace tv
