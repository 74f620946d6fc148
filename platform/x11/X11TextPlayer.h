#pragma once
// Plays key-code text through XTest on a thread of its own, one text at a time in arrival
// order, into the window that has the focus.
//
// Characters go by the keycode and level that type them, with Shift or AltGr pressed as the
// level needs on top of the keys the text itself holds down. A character that no key types is
// bound, on every level, to a spare keycode for the rest of the text (in the keymaps of the
// user's keyboards too: a keyboard that types takes its own keymap to the core keyboard, and a
// program reading that one would find the spare unbound); the bindings are undone a
// moment after the text ends, since a program that reads the new mapping late would otherwise
// read the old one (for the same reason a spare is bound anew only once its last press has had
// that moment). A text goes at full speed: keycodes and levels are looked up once per text,
// events go out in batches without waiting for the server, with one round trip at the end and
// before each wait. Keys the text leaves down are released at its end, also after an abort.
//
// The keys go out on the keyboard connection, which the key observer reads, and each stretch
// of them between two waits is typed while that connection holds the server: no other
// program's request, and so no key it injects with XTest, comes in between. The claimable keys'
// passive grabs are off meanwhile, so that the text's own keys do not set them off. The keys
// that must follow the text are held (UserKeyHold) and sent after it: the user's keyboards from
// the press of the key that starts the text (or from the text's start), and every other key
// from the claim and during the text's waits, when the player sends nothing. The hold ends with
// the text, when the program's own window takes the keys, or after UserKeyHold::kLimit. A key
// that is down when the text presses it (the trigger the user still holds) would be taken as a
// second press and dropped by the server: it is let up first. A modifier that another program
// holds down through XTest is let up for the stretch as well, and pressed again before the server
// goes: the server drops a release of a key that is up, so that program's own release would be
// lost, and a press of it held and sent again after the text would leave it down for good.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/KeyCodeReader.h"
#include "platform/KeystrokePacing.h"
#include "platform/WindowId.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/UserKeyHold.h"
#include "platform/x11/XkbKeyTable.h"

namespace tv {

class OwnKeyEvents;
class X11Windows;

class X11TextPlayer {
public:
    // What the player needs from the hook library around it.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void beginText() = 0;   // the hook state becomes 4
        virtual void endText() = 0;     // the state before returns
        virtual void keyPlayed() = 0;   // a character, tap or key-down code went out
        virtual bool safeMode() = 0;
        virtual KeystrokePacing pacing() = 0;
        // The paste key of clipboard transfers, the pastes answered so far, and a wait (with
        // a limit) until a further one is answered to the program of the focused window.
        virtual uint16_t pasteKey() = 0;
        virtual uint64_t pastesAnswered() = 0;
        virtual void awaitPaste(uint64_t seen, WindowId focus) = 0;
        // The claimable keys' passive grabs go while a text plays and come back before the
        // held keys are sent.
        virtual void suspendClaims() = 0;
        virtual void resumeClaims() = 0;
        // Events may wait in the keyboard connection's queue for its reader.
        virtual void wakeKeyboardReader() = 0;
    };

    // queries: a connection of the player's own, for what it asks between texts; keyboard: the
    // keyboard connection that the hold works on, which must outlive the player.
    X11TextPlayer(X11Connection queries, Display* keyboard, UserKeyHold& hold, OwnKeyEvents& ownEvents, Host& host);
    ~X11TextPlayer();   // stops, releases held keys and undoes the bindings at once
    X11TextPlayer(const X11TextPlayer&) = delete;
    X11TextPlayer& operator=(const X11TextPlayer&) = delete;

    void enqueue(std::string keyCodeText, WindowId target);
    void abort();          // stops the text being played and drops those waiting
    // Any thread: a hold was taken (the player ends it at the limit), or is to end once no
    // text plays.
    void holdTaken();
    void releaseUserKeys();
    bool busy();           // a text waits or plays
    // Keycodes bound for the characters without a key right now.
    std::vector<uint8_t> boundKeycodes();

    // How long bindings outlive the text that made them, and a spare's last press its binding.
    static constexpr std::chrono::milliseconds kSettle{1000};
    // Events sent between two flushes.
    static constexpr int kBatch = 64;

private:
    struct Text {
        std::string bytes;
        WindowId target;
        uint64_t generation;
    };
    struct Binding {
        uint8_t keycode;
        std::chrono::steady_clock::time_point pressed;
    };

    void run();
    void play(const Text& text);
    bool perform(const KeyCodeAction& action, uint64_t generation);
    bool typeCharacter(uint8_t character, uint64_t generation);
    void tap(uint16_t modifiers, uint8_t virtualKey);
    void holdDown(uint16_t modifiers, uint8_t virtualKey);
    void letUp(uint16_t modifiers, uint8_t virtualKey);
    std::vector<uint8_t> pressModifierKeys(const std::vector<uint8_t>& keycodes);
    void releaseInReverse(const std::vector<uint8_t>& keycodes);
    std::vector<uint8_t> keycodesOfModifiers(uint16_t shortcutBits) const;
    std::optional<uint8_t> bindSpare(uint32_t keysym, uint64_t generation);
    void undoBindings();
    void mapSpare(uint8_t keycode, uint32_t keysym);
    void refreshKeyTable();
    bool isOwnRemap(int first, int count);
    void send(uint8_t keycode, bool press);
    void sendOwn(uint8_t keycode, bool press);
    void beginStretch();
    void endStretch();
    bool wait(uint32_t ms, uint64_t generation);
    void handBackUserKeys();
    void letUpKeysDown();
    void letUpHeldByUser(uint8_t keycode);
    void pressAgainForTheirOwners(bool held);
    void holdDuringWait();
    bool stopped(uint64_t generation) const;

    X11Connection queries_;
    Display* keyboard_;
    UserKeyHold& hold_;
    OwnKeyEvents& ownEvents_;
    Host& host_;
    std::unique_ptr<X11Windows> windows_;
    int xkbEventBase_ = 0;
    struct Keyboards;
    std::unique_ptr<Keyboards> userKeyboards_;   // opened on the keyboard connection

    // Player thread only.
    XkbKeyTable keys_;
    bool keysStale_ = true;
    unsigned lockedModifiers_ = 0;
    WindowId focus_ = 0;          // the focused window when the text began
    bool stretch_ = false;        // the keyboard connection holds the server
    std::vector<uint8_t> held_;   // keycodes the text's own key-down codes hold, in order
    std::map<uint32_t, Binding> bindings_;   // keysym -> spare keycode
    size_t nextSpare_ = 0;
    std::array<bool, 256> downBefore_{};   // keys down at the start of the stretch, not the text's, not yet let up
    std::vector<uint8_t> letUpForOthers_;   // modifiers another program holds down, let up for the stretch
    int unflushed_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;   // texts, aborts, holds, shutdown; also wakes pauses
    std::deque<Text> queue_;            // the front is the one playing while playing_
    bool playing_ = false;
    bool releaseRequested_ = false;
    std::atomic<bool> stopping_{false};
    std::optional<std::chrono::steady_clock::time_point> undoAt_;
    std::vector<uint8_t> bound_;        // copy of the bindings' keycodes for other threads
    std::atomic<uint64_t> generation_{0};
    std::thread thread_;
};

} // namespace tv
