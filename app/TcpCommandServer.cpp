#include "app/TcpCommandServer.h"

#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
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

// Per connection: its peer belongs to another user; it has closed (counted once).
constexpr const char* kRefused = "tvRefused";
constexpr const char* kGone = "tvGone";

std::optional<TcpEndpoint> endpointOf(const QHostAddress& address, quint16 port) {
    bool ipv4 = false;
    const quint32 raw = address.toIPv4Address(&ipv4);
    if (!ipv4) return std::nullopt;
    return TcpEndpoint{raw, port};
}

} // namespace

RequestDecision DecideRequest(bool readFailed, bool refused, bool busy, bool empty) {
    if (readFailed) return RequestDecision::ReadError;
    if (refused) return RequestDecision::AccessDenied;
    if (busy) return RequestDecision::Busy;
    if (empty) return RequestDecision::Empty;
    return RequestDecision::Evaluate;
}

void SafeSendText(QTcpSocket* socket, const QByteArray& text) {
    try {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
        socket->write(text);
        socket->flush();
    } catch (...) {
    }
}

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
    if (!server_->listen(QHostAddress(QHostAddress::LocalHost), port)) {
        throw Exception("Unable to listen on TCP port " + std::to_string(port) + ":\n" +
                        server_->errorString().toStdString());
    }
}

void TcpCommandServer::Close() {
    server_->close();
    for (QTcpSocket* socket : server_->findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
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
    const std::optional<uint32_t> owner = peerOwner_(*peer, *ours);
    return owner && *owner == ownUid_;
}

void TcpCommandServer::acceptConnections() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (connections_ >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        socket->setReadBufferSize(readBufferSize_);
        socket->setProperty(kRefused, !peerIsOurs(*socket));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { clientRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { clientGone(socket); });
        SafeSendText(socket, requestBusy_ ? kBusy : kOk);
    }
}

void TcpCommandServer::clientGone(QTcpSocket* socket) {
    if (socket->property(kGone).toBool()) return;
    socket->setProperty(kGone, true);
    --connections_;
    // The running request's socket stays until the request has ended.
    if (socket != requestSocket_) socket->deleteLater();
}

void TcpCommandServer::clientRead(QTcpSocket* socket) {
    QPointer<QTcpSocket> guard(socket);
    do {
        if (socket->bytesAvailable() >= readBufferSize_) {
            // More than a request may hold: closed unrun.
            socket->abort();
            return;
        }
        const QByteArray request = socket->readAll();
        const QAbstractSocket::SocketError error = socket->error();
        const bool readFailed = request.isEmpty() && error != QAbstractSocket::UnknownSocketError &&
                                error != QAbstractSocket::RemoteHostClosedError;
        const bool refused = socket->localAddress().toString() != socket->peerAddress().toString() ||
                             socket->property(kRefused).toBool();
        const bool busy = requestBusy_ || !idle_();
        switch (DecideRequest(readFailed, refused, busy, request.isEmpty())) {
        case RequestDecision::ReadError: SafeSendText(socket, kReadError); return;
        case RequestDecision::AccessDenied:
            SafeSendText(socket, kAccessDenied);
            socket->disconnectFromHost();
            return;
        case RequestDecision::Busy: SafeSendText(socket, kBusy); return;
        case RequestDecision::Empty: SafeSendText(socket, kOk); return;
        case RequestDecision::Evaluate: runRequest(socket, request); break;
        }
        if (!guard) return;
        if (socket->property(kGone).toBool()) {
            socket->deleteLater();
            return;
        }
        // What reached this connection while its request ran is not signalled again.
    } while (socket->bytesAvailable() > 0);
}

void TcpCommandServer::runRequest(QTcpSocket* socket, const QByteArray& request) {
    requestBusy_ = true;
    requestSocket_ = socket;
    struct Clear {
        TcpCommandServer& server;
        ~Clear() {
            server.requestBusy_ = false;
            server.requestSocket_.clear();
        }
    } clear{*this};
    QPointer<QTcpSocket> client(socket);
    try {
        TclEvaluator& tcl = evaluator_();
        tcl.Eval(request.toStdString());
        const std::string reply = tcl.HasInterpreter() ? tcl.GetResult() : tcl.GetErrorInfo();
        // An empty result sends nothing; a client that has gone gets nothing.
        if (!reply.empty()) SafeSendText(client, QByteArray::fromStdString(reply));
    } catch (...) {
        SafeSendText(client, kUncaught);
    }
}

} // namespace tv
