#pragma once
// One owner of the keyboard hooks per display. The owner holds a lock file that a second
// instance finds taken, and listens on a local socket beside it for the second instance's
// hand-over. Both files live in a folder only this user can enter; the display's name only
// names them.
//
// The socket speaks lines: the owner greets every peer of this user with "OWNER <window>",
// then takes exactly one line, "SHOW", within a second; anything else closes the connection.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tv {

class InstanceLock {
public:
    // An empty folder means defaultFolder().
    explicit InstanceLock(const QString& displayName, const QString& folder = {});
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock, also over the stale lock of an owner that died, and listens for
    // hand-overs, calling onShow on this (the user-interface) thread for each "SHOW". True when
    // this instance owns the lock afterwards. Throws tv::Exception when the folder is unsafe or
    // the files cannot be made.
    bool acquire(uint64_t ownerWindow, std::function<void()> onShow);
    void release();   // idempotent
    bool isOwner() const;

    // The second instance's side; each waits at most timeoutMs for the owner. They block, so
    // they belong to a process (or thread) other than the owner's.
    uint64_t ownerWindow(int timeoutMs = 1000) const;   // 0 when no owner answers
    bool postShow(int timeoutMs = 1000) const;          // true when the owner took "SHOW"

    QString lockPath() const;
    QString socketPath() const;

    // $XDG_RUNTIME_DIR when set, else /tmp/tavelkorn-<uid>.
    static QString defaultFolder();
    // Creates the folder 0700 when it is missing and makes sure it is a real folder of this
    // user that nobody else can enter; throws tv::Exception otherwise.
    static void prepareFolder(const QString& folder);
    // The display's name as a part of a file name (":0.0" -> "_0.0").
    static QString fileSafe(const QString& displayName);

private:
    void onNewConnection();
    void serve(QLocalSocket* peer);
    std::unique_ptr<QLocalSocket> connectToOwner(int timeoutMs, uint64_t* window) const;

    QString folder_;
    QString baseName_;
    std::unique_ptr<QLockFile> lockFile_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onShow_;
    uint64_t ownerWindow_ = 0;
};

} // namespace tv
