#pragma once
// Holds back the keys that must reach the target after a text, so that they come after it, in
// the order typed. It works on the keyboard connection, which the key observer reads and the
// player types through:
// - The user's keyboards (every slave keyboard but the XTEST ones, through which the player
//   itself types) are grabbed with XInput 2: a grabbed slave is cut off from its master, so its
//   keys come to us alone while the player's XTest keys pass as usual.
// - Keys that other programs inject with XTest share the player's device. They are held by a
//   grab of the core keyboard while the player sends nothing: from the claim of the key that
//   starts a text (the grab takes over the key's passive grab, so the keys typed after the
//   press, queued behind it, come to us too) and during the text's waits. While the player
//   types, it holds the server (ServerHold), so no other program's request, and no XTest key of
//   theirs, comes in between.
// At the end the grabs go and the held keys are sent again through XTest, oldest first, where
// the keyboard layer sees them as the user's.
//
// The observer takes the keys it reads from the connection (take) and everything else happens
// under mutex(), which it holds while it reads, so that each held key is taken once and in
// order. A grab lives on its connection: it dies with the program. The holder lets go at the
// end of each text, on a stop, and at the latest kLimit after it took hold.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

namespace tv {

class OwnKeyEvents;

class UserKeyHold {
public:
    struct Key {
        uint8_t keycode;
        bool press;
        unsigned long time;   // the server's
        bool core;            // held by the core keyboard's grab
        bool restored;        // pressed again for its owner (pressForOwner), not by them
    };
    static constexpr std::chrono::milliseconds kLimit{2000};

    // ownEvents: where the keys it sends to put the keyboard back are written down.
    UserKeyHold(Display* display, OwnKeyEvents& ownEvents);
    // The ids of the user's keyboards: every enabled slave keyboard but the XTEST ones.
    static std::vector<int> userKeyboards(Display* display);
    ~UserKeyHold();   // lets go; the held keys are dropped
    UserKeyHold(const UserKeyHold&) = delete;
    UserKeyHold& operator=(const UserKeyHold&) = delete;

    std::recursive_mutex& mutex() { return mutex_; }

    // False when the server has no XInput 2: the user's keyboards then pass as they come.
    bool available() const { return opcode_ != 0; }
    bool holding();
    bool keyboardHeld();   // the core keyboard
    // When the core keyboard was taken; meaningful while keyboardHeld().
    std::chrono::steady_clock::time_point keyboardHeldSince();
    // When the first grab was taken; meaningful while holding().
    std::chrono::steady_clock::time_point heldSince();

    // The user's keyboards.
    void holdKeyboards();
    // The core keyboard as well: every key of every device comes to us. Taken at a claim it
    // replaces the passive grab of the claimed key, whose press is swallowed. False when another
    // program holds the keyboard.
    bool holdCoreKeyboard();
    // With the server held (by the caller): the core keyboard is let go, the keys it caught kept.
    void endCoreHold();
    // While the core keyboard is held: presses a modifier that another program holds down and
    // that was let up meanwhile, so that the server takes that program's release of it. The
    // press comes to the hold, which sends it no more: the key stands for its owner's press from
    // before, down when the held keys go again if none of its owner's own keys was held.
    void pressForOwner(uint8_t keycode);
    // While the core keyboard is held: a key that carries no symbol, pressed and let go through
    // XTest, which the hold drops. The core keyboard takes the keymap of the device its last key
    // came from, and at each change every client asks for its keymap again, round trips that a
    // server hold keeps waiting. The key moves it to the XTEST device before the text, so that
    // the target is done asking before the player holds the server.
    void switchToXtest(uint8_t keycode);

    // An event read from the connection (under mutex()): true when it is a held key, or a
    // change of the devices, which the hold follows.
    bool take(XEvent& event);
    // Sends the held keys through XTest in the order typed and lets go of everything, holding
    // the server meanwhile so that no key another program sends comes in between.
    void letGo();

    // Held key events seen so far, by server time, keycode and press or release: the key
    // observer's record of each is not the user's typing yet. A record alike of a key event of
    // ours sent before the hold that took it is ours: the server had it first.
    bool tookKey(unsigned long time, uint8_t keycode, bool press);

    // Shift, Control, Alt and their kind: a press of one changes no lock.
    bool isMomentaryModifier(uint8_t keycode);

private:
    void takeQueued();
    void sendHeld();
    void noteHeldSince();
    void sendOwn(uint8_t keycode, bool press);

    Display* display_;
    OwnKeyEvents& ownEvents_;
    int opcode_ = 0;
    std::recursive_mutex mutex_;
    std::vector<int> grabbed_;
    std::vector<int> keyboards_;     // the user's keyboards, asked again after a device change
    bool keyboardsStale_ = true;
    bool coreHeld_ = false;
    std::vector<Key> keys_;
    struct Taken {
        Key key;
        std::chrono::steady_clock::time_point holdSince;   // when the core keyboard's hold was taken
    };
    std::vector<Taken> taken_;   // recent ones, for tookKey
    std::vector<uint8_t> pressedForOwners_;   // on their way to take
    std::vector<std::pair<uint8_t, bool>> switchKeys_;   // switchToXtest's, on their way to take
    std::chrono::steady_clock::time_point since_;
    std::chrono::steady_clock::time_point coreSince_;
};

// The server held by the keyboard connection, counted, so that the player's stretch and a hold
// that lets go inside it release it once, at the end of the outermost one.
class ServerHold {
public:
    explicit ServerHold(Display* display);
    ~ServerHold();
    ServerHold(const ServerHold&) = delete;
    ServerHold& operator=(const ServerHold&) = delete;

    static void grab(Display* display);
    static void release(Display* display);

private:
    Display* display_;
};

} // namespace tv
