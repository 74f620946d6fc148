#pragma once
// A paste through the clipboard reaches the target only once this program has answered the
// target's request for the selection's text, which the user-interface thread does. Keys typed
// after the paste key before that would land ahead of the pasted text, so the player waits for
// the answer. This filter sees the requests on the program's own connection and counts the
// answers that matter: a conversion of a text target (UTF8_STRING, STRING, TEXT, text/plain...)
// of the clipboard or the primary selection. A program that asks for TARGETS (GTK does, before
// it fetches the text) has not pasted yet. A long text goes in pieces (INCR), and then the
// answer is given once the last piece is: while the transfer runs, the program's connection
// follows the requestor's property, and it stops when the transfer ends. A refused conversion
// (GTK asks for text/plain;charset=utf-8 first, which Qt does not give) writes no property,
// though Qt's answer may name it: a connection of the watch's own follows the requestor's
// property from the request on, to tell one from the other.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/WindowId.h"
#include "platform/x11/X11Connection.h"

struct xcb_connection_t;

namespace tv {

class PasteWatch : public QAbstractNativeEventFilter {
public:
    // Installs itself on the running application (nothing without one, or off X11); on its thread.
    PasteWatch();
    ~PasteWatch() override;
    PasteWatch(const PasteWatch&) = delete;
    PasteWatch& operator=(const PasteWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Any thread: the answers so far, and a wait until one after the first `seen` has gone to a
    // window of the program that owns `focus` (of any program when focus is 0).
    uint64_t answered();
    bool waitBeyond(uint64_t seen, WindowId focus, std::chrono::milliseconds limit);

private:
    using Transfer = std::pair<uint32_t, uint32_t>;   // requestor window, property

    bool isTextTarget(uint32_t atom);
    uint32_t intern(const char* name);
    bool followsProperty(uint32_t window);
    bool written(Transfer transfer);
    void checkAnswer(Transfer transfer);
    void checkPiece(Transfer transfer);
    void noteAnswered(uint32_t requestor);

    QObject context_;
    bool installed_ = false;
    xcb_connection_t* connection_ = nullptr;   // the application's
    X11Connection watcher_;                    // follows requestors' properties
    uint32_t clientBits_ = 0;   // the part of a resource id that names its client
    uint32_t ownClient_ = 0;
    uint32_t clipboard_ = 0, primary_ = 0;
    // User-interface thread only.
    std::map<uint32_t, bool> textTargets_;
    std::set<Transfer> incremental_;
    std::map<uint32_t, int> followed_;   // requestors the watcher follows, with their open requests
    std::set<Transfer> written_;         // property writes the watcher saw, not yet checked

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<uint32_t> answers_;   // the requestor of each answer
};

} // namespace tv
