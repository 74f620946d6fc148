/*
 * Checks InstanceLock, which lets one process per display own a lock file and a Unix socket in a
 * runtime folder. A second instance's acquire fails, after which it can ask the owner over the
 * socket for its window id or send a show request that runs the owner's callback. The owner greets
 * every connection with an "OWNER <id>" line, acts only on an exact "SHOW" line, and closes silent
 * peers and peers of another user. A stale lock left by a killed owner can be taken over. The
 * owner serves while the Qt event loop runs, so the tests keep pumping events while a second
 * instance blocks on another thread.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>

#include "platform/InstanceLock.h"
#include "store/core/Exceptions.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::TempDir;

namespace {

// Two distinct window ids, one for each instance, so an answer shows whose id came back.
constexpr uint64_t kOwnerWindow = 0x2A00017;
constexpr uint64_t kOtherWindow = 0x3100005;

// One QCoreApplication for the whole test binary, created on the first call; the tests pump its
// event loop so that the owner can serve.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "InstanceLock_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs a second instance's blocking call on another thread while this one serves the owner.
template <class Call>
auto whileServing(Call call) {
    application();
    // The client call gets its own thread because it blocks until the owner answers, and the owner
    // answers only while this thread processes events.
    auto result = std::async(std::launch::async, call);
    QElapsedTimer clock;
    clock.start();
    // Pumping stops after 10 s; result.get() then still waits for the call to end.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return result.get();
}

// Pumps events for ms milliseconds, so that a queued show request reaches the callback before the
// count is checked.
void serveFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A raw client: connects, writes bytes, and returns what the owner sent until it closed (or
// "<open>" appended when it still held the line open after waitMs).
std::string rawExchange(const std::string& socketPath, const std::string& bytes, int waitMs) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return "<refused>";
    }
    if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) < 0) return "<write failed>";
    std::string received;
    // waitMs is split into seconds and microseconds; for example 3000 gives {3, 0} and 1500 gives
    // {1, 500000}.
    timeval timeout{waitMs / 1000, (waitMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A receive timeout means the owner still held the line open after waitMs.
            if (errno == EAGAIN || errno == EWOULDBLOCK) received += "<open>";
            break;   // else reset: closed without reading what we sent
        }
        received.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return received;
}

struct Owner {
    TempDir dir;
    // dir is declared before lock, so the folder exists before the lock is built from its path.
    InstanceLock lock{":7.0", QString::fromStdString(dir.path())};
    int shows = 0;
    Owner() {
        application();
        // The owner's acquire must succeed, and its show callback counts the show requests that
        // arrive.
        EXPECT_TRUE(lock.acquire(kOwnerWindow, [this] { ++shows; }));
    }
};

} // namespace

TEST(InstanceLock, FilesAreNamedAfterTheDisplay) {
    // Colons and slashes become underscores and dots stay, so "../x/:1" becomes ".._x__1".
    EXPECT_EQ(InstanceLock::fileSafe(":0"), "_0");
    EXPECT_EQ(InstanceLock::fileSafe("localhost:10.1"), "localhost_10.1");
    EXPECT_EQ(InstanceLock::fileSafe("../x/:1"), ".._x__1");
    const InstanceLock lock(":1", "/run/user/1000");
    EXPECT_EQ(lock.lockPath(), "/run/user/1000/tavelkorn-_1.lock");
    EXPECT_EQ(lock.socketPath(), "/run/user/1000/tavelkorn-_1.socket");
}

TEST(InstanceLock, ASecondInstanceFindsTheOwnerAndHandsOver) {
    Owner owner;
    InstanceLock second(":7.0", QString::fromStdString(owner.dir.path()));
    EXPECT_FALSE(second.acquire(kOtherWindow, [] {}));
    EXPECT_FALSE(second.isOwner());
    // Asking for the owner's window does not run the show callback, so shows is still 0.
    EXPECT_EQ(whileServing([&] { return second.ownerWindow(); }), kOwnerWindow);
    EXPECT_EQ(owner.shows, 0);
    // postShow returns true once the request has been sent, but the callback runs only when the
    // owner's loop handles it, hence serveFor.
    EXPECT_TRUE(whileServing([&] { return second.postShow(); }));
    serveFor(20);
    EXPECT_EQ(owner.shows, 1);
    // Another display has an owner of its own.
    InstanceLock elsewhere(":8", QString::fromStdString(owner.dir.path()));
    // The same folder with a different display gives separate files and a separate owner.
    EXPECT_TRUE(elsewhere.acquire(kOtherWindow, [] {}));
}

TEST(InstanceLock, AnythingButTheShowLineIsClosedAndChangesNothing) {
    Owner owner;
    // Every connection gets this greeting, whatever it sends afterwards.
    const std::string greeting = "OWNER " + std::to_string(kOwnerWindow) + "\n";
    const std::string socketPath = owner.lock.socketPath().toStdString();
    // Near misses: lower case, extra text, another word, an empty line, 200 bytes without a line
    // end, and a zero byte inside the word; none of them may trigger a show.
    const std::string others[] = {"show\n", "SHOWX\n", "SHOW SHOW\n", "HELLO\n", "\n", std::string(200, 'S'), std::string("SH\0W\n", 5)};
    for (const std::string& bytes : others) {
        EXPECT_EQ(whileServing([&] { return rawExchange(socketPath, bytes, 3000); }), greeting) << bytes;
    }
    // Silence is closed after a second, too.
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(whileServing([&] { return rawExchange(socketPath, "", 3000); }), greeting);
    // The client would wait 3000 ms, so ending well before that means the owner closed the silent
    // line itself.
    EXPECT_LT(clock.elapsed(), 2500);
    serveFor(20);
    EXPECT_EQ(owner.shows, 0);
    // The line still works afterwards.
    EXPECT_EQ(whileServing([&] { return rawExchange(socketPath, "SHOW\n", 3000); }), greeting);
    serveFor(20);
    EXPECT_EQ(owner.shows, 1);
}

TEST(InstanceLock, APeerOfAnotherUserIsClosedUnanswered) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
    Owner owner;
    // Let the other user reach the socket at all, so that only the peer check stands in the way.
    chmod(owner.dir.path().c_str(), 0755);
    chmod(QFile::encodeName(owner.lock.socketPath()).constData(), 0777);
    const std::string socketPath = owner.lock.socketPath().toStdString();
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    // The child takes on another user and group and passes whatever it received back through the
    // pipe.
    if (child == 0) {
        close(answer[0]);
        int ok = setgid(65534) == 0 && setuid(65534) == 0;
        const std::string received = ok ? rawExchange(socketPath, "SHOW\n", 3000) : "<setuid failed>";
        if (write(answer[1], received.data(), received.size()) < 0) ok = 0;
        _exit(ok ? 0 : 1);
    }
    close(answer[1]);
    // The pipe is read on another thread while this one serves, so that the owner can handle the
    // child's connection.
    const std::string received = whileServing([&] {
        std::string all;
        char buffer[256];
        ssize_t n;
        while ((n = read(answer[0], buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<size_t>(n));
        return all;
    });
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The foreign peer got nothing back, not even the greeting.
    EXPECT_EQ(received, "");
    serveFor(20);
    EXPECT_EQ(owner.shows, 0);
}

TEST(InstanceLock, AKilledOwnersStaleLockIsTakenOver) {
    application();
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    // The child takes the lock, reports 'y' or 'n' through the pipe, and then waits forever, so it
    // holds the lock until it is killed.
    if (child == 0) {
        InstanceLock lock(":9", folder);
        const char answer = lock.acquire(kOtherWindow, [] {}) ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    InstanceLock second(":9", folder);
    // While the child lives, a second acquire fails.
    EXPECT_FALSE(second.acquire(kOwnerWindow, [] {}));   // the live owner holds it
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The killed owner's socket file is still there, so taking over must cope with an existing
    // socket file.
    ASSERT_TRUE(QFile::exists(second.socketPath()));      // left behind by the killed owner

    int shows = 0;
    // The new owner takes the stale lock and serves new clients with its own id and callback.
    EXPECT_TRUE(second.acquire(kOwnerWindow, [&] { ++shows; }));
    InstanceLock third(":9", folder);
    EXPECT_EQ(whileServing([&] { return third.ownerWindow(); }), kOwnerWindow);
    EXPECT_TRUE(whileServing([&] { return third.postShow(); }));
    serveFor(20);
    EXPECT_EQ(shows, 1);
}

TEST(InstanceLock, ReleaseIsIdempotentAndFreesTheLock) {
    Owner owner;
    owner.lock.release();
    owner.lock.release();
    EXPECT_FALSE(owner.lock.isOwner());
    InstanceLock next(":7.0", QString::fromStdString(owner.dir.path()));
    // After release nobody answers, so the 300 ms ask gives 0 and postShow gives false.
    EXPECT_EQ(whileServing([&] { return next.ownerWindow(300); }), 0u);
    EXPECT_FALSE(whileServing([&] { return next.postShow(300); }));
    EXPECT_TRUE(next.acquire(kOtherWindow, [] {}));
    // Once next holds the lock, the released lock cannot acquire it again.
    EXPECT_FALSE(owner.lock.acquire(kOwnerWindow, [] {}));
}

TEST(InstanceLock, TheFolderMustBeOursAndClosedToOthers) {
    TempDir dir;
    const std::string missing = dir.file("made");
    // A missing folder is created with mode 0700.
    InstanceLock::prepareFolder(QString::fromStdString(missing));
    struct stat info {};
    ASSERT_EQ(lstat(missing.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const std::string open = dir.file("open");
    mkdir(open.c_str(), 0777);
    chmod(open.c_str(), 0777);
    // An existing folder that is open to everyone is narrowed to 0700.
    InstanceLock::prepareFolder(QString::fromStdString(open));
    ASSERT_EQ(lstat(open.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const std::string link = dir.file("link");
    ASSERT_EQ(symlink(missing.c_str(), link.c_str()), 0);
    // A symlink or a regular file in place of the folder raises Exception, and so does acquire on
    // a folder path that is a symlink.
    EXPECT_THROW(InstanceLock::prepareFolder(QString::fromStdString(link)), Exception);
    const std::string file = dir.file("file");
    tv::test::writeFile(file, "x");
    EXPECT_THROW(InstanceLock::prepareFolder(QString::fromStdString(file)), Exception);
    InstanceLock onLink(":1", QString::fromStdString(link));
    EXPECT_THROW(onLink.acquire(kOwnerWindow, [] {}), Exception);

    // Only root can give the folder to another owner; a folder owned by another user is rejected.
    if (geteuid() == 0) {
        const std::string foreign = dir.file("foreign");
        mkdir(foreign.c_str(), 0700);
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_THROW(InstanceLock::prepareFolder(QString::fromStdString(foreign)), Exception);
    }
}
