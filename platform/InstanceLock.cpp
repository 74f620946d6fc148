/*
 * Keeps one owner per display by pairing a QLockFile with a QLocalServer in a per-user folder.
 * acquire() prepares the folder, takes the lock without waiting, removes a leftover socket file
 * and starts listening. serve() then greets each connecting peer of the same user with the owner's
 * window id and waits for a single SHOW line, which triggers the stored callback. A second
 * instance reads that greeting through connectToOwner(). ownerWindow() keeps only the id, and
 * postShow() sends SHOW. Each end checks the other's user id through the socket's peer
 * credentials.
 */
#include "platform/InstanceLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "store/core/Exceptions.h"

namespace tv {
namespace {

constexpr int kPeerLineMs = 1000;
// The limit on a line: a peer with more unread bytes than this and no line end is given up on.
constexpr qint64 kLongestLine = 64;
const QByteArray kShowLine = "SHOW";
const QByteArray kGreeting = "OWNER ";

// The uid at the other end of a connected local socket, or -1 when it cannot be told.
long long peerUid(qintptr descriptor) {
    // SO_PEERCRED reports the credentials of the process at the other end. A bad descriptor or a
    // failing call gives -1, which never equals an effective uid.
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (descriptor < 0 ||
        getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return -1;
    }
    return credentials.uid;
}

bool peerIsThisUser(const QLocalSocket& socket) { return peerUid(socket.socketDescriptor()) == geteuid(); }

// One line from a blocking socket, without its line end; empty when none came in time.
QByteArray readLine(QLocalSocket& socket, QDeadlineTimer deadline) {
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > kLongestLine || deadline.hasExpired()) return {};
        // Each wait uses what is left of the deadline, but at least 1 ms. A wait that ends without
        // data means the peer is silent or gone.
        if (!socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) return {};
    }
    return socket.readLine(kLongestLine + 1).trimmed();
}

} // namespace

InstanceLock::InstanceLock(const QString& displayName, const QString& folder)
    : folder_(folder.isEmpty() ? defaultFolder() : folder), baseName_("tavelkorn-" + fileSafe(displayName)) {}

InstanceLock::~InstanceLock() { release(); }

QString InstanceLock::lockPath() const { return folder_ + "/" + baseName_ + ".lock"; }

QString InstanceLock::socketPath() const { return folder_ + "/" + baseName_ + ".socket"; }

bool InstanceLock::isOwner() const { return lockFile_ != nullptr; }

QString InstanceLock::defaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder counts only when it exists as a folder. Otherwise a per-uid folder under
    // /tmp is named, which prepareFolder() then creates.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime;
    return QString("/tmp/tavelkorn-%1").arg(geteuid());
}

void InstanceLock::prepareFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    // A folder that already exists is accepted here; the checks below decide whether it may be
    // used.
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        throw Exception("Cannot create the folder " + folder.toStdString() + ": " + std::strerror(errno));
    }
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place fails the folder test
    // instead of leading elsewhere.
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw Exception("The folder " + folder.toStdString() + " is not a folder of its own");
    }
    if (info.st_uid != geteuid()) {
        throw Exception("The folder " + folder.toStdString() + " belongs to another user");
    }
    // Any group or other permission bit is removed, e.g. mode 0755 becomes 0700. A folder already
    // at 0700 is left untouched.
    if ((info.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0) {
        throw Exception("Cannot protect the folder " + folder.toStdString() + ": " + std::strerror(errno));
    }
}

QString InstanceLock::fileSafe(const QString& displayName) {
    QString safe;
    for (QChar c : displayName) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        // Every character other than an ASCII letter, digit, dot or hyphen becomes one underscore,
        // so a slash never reaches the file name.
        safe += plain ? c : QChar('_');
    }
    return safe;
}

bool InstanceLock::acquire(uint64_t ownerWindow, std::function<void()> onShow) {
    // When this instance is already the owner, only the window id used in greetings and the
    // callback are replaced. The lock and the server stay as they are.
    if (isOwner()) {
        ownerWindow_ = ownerWindow;
        onShow_ = std::move(onShow);
        return true;
    }
    prepareFolder(folder_);
    auto lock = std::make_unique<QLockFile>(lockPath());
    lock->setStaleLockTime(0);   // only an owner that is gone makes a lock stale, never its age
    // tryLock(0) does not wait. LockFailedError means another process holds the lock, so false is
    // returned. Any other error is thrown.
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) return false;
        throw Exception("Cannot create the lock file " + lockPath().toStdString());
    }
    // The lock is ours, so a socket file left behind is a dead owner's.
    QLocalServer::removeServer(socketPath());
    // The lock and the server stay in locals until listening succeeds. A throw therefore leaves
    // isOwner() false, and the local QLockFile's destructor gives the lock back.
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath())) {
        throw Exception("Cannot listen on " + socketPath().toStdString() + ": " + server->errorString().toStdString());
    }
    // The server is the connection's context, so the handler stops when release() resets the
    // server.
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] { onNewConnection(); });
    lockFile_ = std::move(lock);
    server_ = std::move(server);
    ownerWindow_ = ownerWindow;
    onShow_ = std::move(onShow);
    return true;
}

void InstanceLock::release() {
    // The server goes first, so no peer connects while the lock is being given up. ownerWindow_ is
    // kept until the next acquire() sets it.
    if (server_) {
        server_->close();
        server_.reset();
    }
    if (lockFile_) {
        lockFile_->unlock();
        lockFile_.reset();
    }
    onShow_ = nullptr;
}

void InstanceLock::onNewConnection() {
    while (server_ && server_->hasPendingConnections()) serve(server_->nextPendingConnection());
}

// Each peer gets one second for its one line. A peer of another user is closed unanswered.
void InstanceLock::serve(QLocalSocket* peer) {
    // The peer deletes itself once disconnected. That covers the timer's abort, the oversize line
    // and the normal close after a line.
    QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!peerIsThisUser(*peer)) {
        peer->abort();
        peer->deleteLater();
        return;
    }
    // The greeting goes out before any line is read, e.g. "OWNER 12345\n" for window 12345.
    peer->write(kGreeting + QByteArray::number(static_cast<qulonglong>(ownerWindow_)) + "\n");
    // The timer is the peer's child, so it goes when the peer is deleted. If it fires first, the
    // peer is aborted.
    auto* timer = new QTimer(peer);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, peer, [peer] { peer->abort(); });
    timer->start(kPeerLineMs);
    QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
        if (!peer->canReadLine()) {
            if (peer->bytesAvailable() > kLongestLine) peer->disconnectFromServer();
            return;
        }
        const QByteArray line = peer->readLine(kLongestLine + 1);
        // Only the exact bytes SHOW followed by one line feed count. "SHOW\r\n" or "show\n" are
        // read, and the peer is closed without the callback.
        const bool show = line == kShowLine + "\n";
        peer->disconnectFromServer();   // after the greeting has gone out
        // Queued: the handler may well release the lock, and with it this peer.
        if (show && onShow_) QMetaObject::invokeMethod(server_.get(), onShow_, Qt::QueuedConnection);
    });
}

std::unique_ptr<QLocalSocket> InstanceLock::connectToOwner(int timeoutMs, uint64_t* window) const {
    // One deadline covers reading the greeting, though the connect itself may take the full
    // timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(socketPath());
    // The owner's side is checked as well: a socket held by another user's process gives nullptr.
    if (!socket->waitForConnected(timeoutMs) || !peerIsThisUser(*socket)) return nullptr;
    const QByteArray line = readLine(*socket, deadline);
    if (!line.startsWith(kGreeting)) return nullptr;
    bool ok = false;
    // The text after "OWNER " must parse as a whole unsigned number. For example, "OWNER 42" gives
    // 42, while "OWNER 4x" gives nullptr.
    const qulonglong id = line.mid(kGreeting.size()).toULongLong(&ok);
    if (!ok) return nullptr;
    if (window) *window = id;
    return socket;
}

uint64_t InstanceLock::ownerWindow(int timeoutMs) const {
    uint64_t window = 0;
    auto socket = connectToOwner(timeoutMs, &window);
    if (!socket) return 0;
    // abort() drops the connection without sending a line, so the owner reads no SHOW.
    socket->abort();
    return window;
}

bool InstanceLock::postShow(int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    auto socket = connectToOwner(timeoutMs, nullptr);
    if (!socket) return false;
    socket->write(kShowLine + "\n");
    // Writing and the wait for the close share what remains of the single deadline.
    const bool written = socket->waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    // The owner closes the connection once it has read the line.
    if (written && socket->state() == QLocalSocket::ConnectedState) {
        socket->waitForDisconnected(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
    // The result reports only that the line was written; whether the owner's close arrived in time
    // does not change it.
    return written;
}

} // namespace tv
