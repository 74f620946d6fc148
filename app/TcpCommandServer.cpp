/*
 * Runs a Tcl command server on the loopback address. Each new connection is checked against this
 * process's user and counted up to kMaxConnections. Its bytes are collected in a RequestAssembler,
 * and a request is taken once kQuietGap passes with no new bytes. answer picks the reply through
 * DecideRequest, and runRequest evaluates one request at a time, marking requestBusy_ and
 * requestSocket_ so that others get BUSY and Addresses can report the running client. Idle
 * connections are closed by their idle timer.
 */
#include "app/TcpCommandServer.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <unistd.h>

#include "scripting/TclEvaluator.h"
#include "store/core/Exceptions.h"

namespace tv {
namespace {

const QByteArray kOk = QByteArrayLiteral("OK");
const QByteArray kBusy = QByteArrayLiteral("BUSY");
const QByteArray kReadError = QByteArrayLiteral("SOCKET READ ERROR");
const QByteArray kAccessDenied = QByteArrayLiteral("ACCESS DENIED");
const QByteArray kUncaught = QByteArrayLiteral("*** Uncaught exception occurred");
const QByteArray kTooLong = QByteArrayLiteral("REQUEST TOO LONG");

std::optional<TcpEndpoint> endpointOf(const QHostAddress& address, quint16 port) {
    bool ipv4 = false;
    const quint32 raw = address.toIPv4Address(&ipv4);
    if (!ipv4) return std::nullopt;
    return TcpEndpoint{raw, port};
}

// Sends the text and closes the connection once it is out; the socket goes with it.
void closeWith(QTcpSocket* socket, const QByteArray& text) {
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    SafeSendText(socket, text);
    socket->disconnectFromHost();
    // A socket already unconnected here may never emit disconnected, so it is queued for deletion
    // directly.
    if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
}

} // namespace

// One of the owner's connections; a child of its socket, so it goes with it.
struct TcpCommandServer::ClientConnection : QObject {
    // The timers are members and the slots use c as context, so destroying the socket also stops
    // the timers and drops those connections.
    ClientConnection(QTcpSocket* s, RequestAssembler::WholeScriptTest isWhole, std::size_t limit)
        : QObject(s), socket(s), request(std::move(isWhole), limit) {
        quiet.setSingleShot(true);
        idle.setSingleShot(true);
    }
    QTcpSocket* socket;
    RequestAssembler request;
    QTimer quiet;               // runs from the latest bytes until the gap has passed
    QTimer idle;                // runs from the latest bytes or reply
    QElapsedTimer refusedFor;   // started when the request was refused as too long
    bool gone = false;          // closed, and counted off
};

// The flags are checked in this order and the first true one wins. A failed read on a busy server
// gives ReadError, and Empty is returned only when nothing else applies.
RequestDecision DecideRequest(bool readFailed, bool refused, bool busy, bool empty) {
    if (readFailed) return RequestDecision::ReadError;
    if (refused) return RequestDecision::AccessDenied;
    if (busy) return RequestDecision::Busy;
    if (empty) return RequestDecision::Empty;
    return RequestDecision::Evaluate;
}

void SafeSendText(QTcpSocket* socket, const QByteArray& text) {
    try {
        // Nothing is sent to a null pointer, including a QPointer whose socket was deleted, or to
        // a socket that is not connected.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
        socket->write(text);
        socket->flush();
    } catch (...) {
    }
}

// Unless SetPeerOwnerLookup replaces them, each peer's owner is found by TcpPeerOwner::PeerUid and
// compared with this process's real user id. The server also registers itself as the
// TclRequestInfo.
TcpCommandServer::TcpCommandServer(EvaluatorSource evaluator, IdleTest idle, QObject* parent)
    : QObject(parent),
      evaluator_(std::move(evaluator)),
      idle_(std::move(idle)),
      peerOwner_(&TcpPeerOwner::PeerUid),
      ownUid_(::getuid()),
      server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, [this] { acceptConnections(); });
    SetTclRequestInfo(this);
}

TcpCommandServer::~TcpCommandServer() {
    Close();
    if (CurrentTclRequestInfo() == this) SetTclRequestInfo(nullptr);
}

void TcpCommandServer::Listen(uint16_t port) {
    // Binds to the IPv4 loopback address only. Port 0 lets the system pick a port, which Port()
    // then reports.
    if (!server_->listen(QHostAddress(QHostAddress::LocalHost), port)) {
        throw Exception("Unable to listen on TCP port " + std::to_string(port) + ":\n" +
                        server_->errorString().toStdString());
    }
}

void TcpCommandServer::Close() {
    server_->close();
    // Accepted sockets are children of the QTcpServer. disconnect() first drops their signal
    // connections, so aborting them does not reach clientGone, and the counter is reset directly
    // below instead.
    for (QTcpSocket* socket : server_->findChildren<QTcpSocket*>()) {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
    connections_ = 0;
}

bool TcpCommandServer::IsListening() const { return server_->isListening(); }
uint16_t TcpCommandServer::Port() const { return server_->serverPort(); }
QHostAddress TcpCommandServer::Address() const { return server_->serverAddress(); }

void TcpCommandServer::SetPeerOwnerLookup(PeerOwnerLookup lookup, uint32_t ownUid) {
    peerOwner_ = std::move(lookup);
    ownUid_ = ownUid;
}

TclRequestAddresses TcpCommandServer::Addresses() const {
    TclRequestAddresses addresses;
    if (!server_->isListening()) return addresses;
    // Only this machine's own programs get this far, so every host is this one.
    const std::string hostName = QHostInfo::localHostName().toStdString();
    addresses.host = hostName;
    // The client fields are filled only while runRequest is evaluating a request.
    if (requestSocket_) {
        addresses.remoteHost = hostName;
        addresses.localHost = hostName;
        addresses.clientLocalAddress = requestSocket_->localAddress().toString().toStdString();
        addresses.clientRemoteAddress = requestSocket_->peerAddress().toString().toStdString();
    }
    return addresses;
}

bool TcpCommandServer::peerIsOurs(const QTcpSocket& socket) const {
    if (!socket.peerAddress().isLoopback()) return false;
    const auto peer = endpointOf(socket.peerAddress(), socket.peerPort());
    const auto ours = endpointOf(socket.localAddress(), socket.localPort());
    if (!peer || !ours) return false;
    // The lookup maps the peer and local endpoints to the uid owning the peer socket; getting no
    // answer counts as a stranger.
    const std::optional<uint32_t> owner = peerOwner_(*peer, *ours);
    return owner && *owner == ownUid_;
}

void TcpCommandServer::acceptConnections() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (!peerIsOurs(*socket)) {
            closeWith(socket, kAccessDenied);
            continue;
        }
        if (connections_ >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        auto* c = new ClientConnection(
            socket, [this](const std::string& text) { return evaluator_().IsWholeScript(text); }, requestLimit_);
        connect(socket, &QTcpSocket::readyRead, c, [this, c] { clientRead(*c); });
        connect(socket, &QTcpSocket::disconnected, c, [this, c] { clientGone(*c); });
        connect(&c->quiet, &QTimer::timeout, c, [this, c] { clientQuiet(*c); });
        connect(&c->idle, &QTimer::timeout, c, [this, c] { clientIdle(*c); });
        c->idle.start(idleTimeout_);
        SafeSendText(socket, requestBusy_ ? kBusy : kOk);
    }
}

void TcpCommandServer::clientGone(ClientConnection& c) {
    if (c.gone) return;
    c.gone = true;
    --connections_;
    c.quiet.stop();
    c.idle.stop();
    // The running request's socket stays until the request has ended.
    if (c.socket != requestSocket_) c.socket->deleteLater();
}

void TcpCommandServer::clientRead(ClientConnection& c) {
    QTcpSocket& socket = *c.socket;
    const QByteArray bytes = socket.readAll();
    // After a refusal, incoming bytes are read and dropped. Once kDrainTime has passed since the
    // refusal the socket is aborted; otherwise the quiet timer is restarted, and its timeout
    // closes the connection.
    if (c.refusedFor.isValid()) {
        if (c.refusedFor.hasExpired(kDrainTime.count())) socket.abort();
        else c.quiet.start(kQuietGap);
        return;
    }
    c.idle.start(idleTimeout_);
    if (bytes.isEmpty()) {
        // A read event that finds nothing, between requests.
        if (!c.request.Empty()) return;
        const QAbstractSocket::SocketError error = socket.error();
        // With nothing pending, the empty request makes answer reply OK (or BUSY). A socket error
        // other than the unknown or remote-closed ones makes it reply SOCKET READ ERROR instead.
        answer(c, error != QAbstractSocket::UnknownSocketError && error != QAbstractSocket::RemoteHostClosedError, {});
        return;
    }
    // TooLong means the collected text passed requestLimit_. The reply is sent once, and the
    // connection then enters the refused state handled above.
    if (c.request.Add(std::string_view(bytes.constData(), size_t(bytes.size()))) == RequestState::TooLong) {
        SafeSendText(&socket, kTooLong);
        c.refusedFor.start();
    }
    // The timer is restarted on every chunk, so a request is looked at only after kQuietGap with
    // no new bytes.
    c.quiet.start(kQuietGap);
}

void TcpCommandServer::clientQuiet(ClientConnection& c) {
    if (c.refusedFor.isValid()) {
        c.socket->disconnectFromHost();
        return;
    }
    // What came while this connection's own request runs waits for its end.
    if (c.socket == requestSocket_) return;
    // When the assembler does not report Ready, nothing is sent, and the collected text waits for
    // more bytes or the idle timeout.
    if (c.request.Quiet() == RequestState::Ready) answer(c, false, c.request.Take());
}

void TcpCommandServer::clientIdle(ClientConnection& c) {
    if (c.socket == requestSocket_) c.idle.start(idleTimeout_);
    else c.socket->disconnectFromHost();
}

void TcpCommandServer::answer(ClientConnection& c, bool readFailed, const std::string& request) {
    QTcpSocket* socket = c.socket;
    // A peer whose address text differs from the local address text gets ACCESS DENIED and is
    // disconnected.
    const bool refused = socket->localAddress().toString() != socket->peerAddress().toString();
    const bool busy = requestBusy_ || !idle_();
    switch (DecideRequest(readFailed, refused, busy, request.empty())) {
    case RequestDecision::ReadError: SafeSendText(socket, kReadError); return;
    case RequestDecision::AccessDenied:
        SafeSendText(socket, kAccessDenied);
        socket->disconnectFromHost();
        return;
    case RequestDecision::Busy: SafeSendText(socket, kBusy); return;
    case RequestDecision::Empty: SafeSendText(socket, kOk); return;
    case RequestDecision::Evaluate: runRequest(c, request); return;
    }
}

void TcpCommandServer::runRequest(ClientConnection& c, const std::string& request) {
    QPointer<QTcpSocket> client(c.socket);
    {
        requestBusy_ = true;
        requestSocket_ = c.socket;
        // Its destructor clears the busy mark and the running socket when the block is left,
        // whether Eval returned or threw.
        struct Clear {
            TcpCommandServer& server;
            ~Clear() {
                server.requestBusy_ = false;
                server.requestSocket_.clear();
            }
        } clear{*this};
        try {
            TclEvaluator& tcl = evaluator_();
            tcl.Eval(request);
            const std::string reply = tcl.HasInterpreter() ? tcl.GetResult() : tcl.GetErrorInfo();
            // An empty result sends nothing; a client that has gone gets nothing.
            if (!reply.empty()) SafeSendText(client, QByteArray::fromStdString(reply));
        } catch (...) {
            SafeSendText(client, kUncaught);
        }
    }
    // client is null when the socket was deleted during evaluation, and c, being its child, went
    // with it.
    if (!client) return;
    if (c.gone) {
        // clientGone left this socket alone because it was running the request, so it is deleted
        // now.
        c.socket->deleteLater();
        return;
    }
    c.idle.start(idleTimeout_);
    // clientQuiet skipped any bytes that arrived during the run. Restarting the quiet timer gets
    // them answered.
    if (!c.request.Empty() && !c.quiet.isActive()) c.quiet.start(kQuietGap);
}

} // namespace tv
