#pragma once
// Watches every key and mouse button on the display from a thread of its own and tells the
// hook library what the user did, by the sequence contract of HookLibrary.h.
//
// RECORD (on a data connection) shows every device event, the user's and our own. The keys the
// program may have to hold back are grabbed on the root (on the keyboard connection, which the
// player types through too): a grabbed press freezes the keyboard until the press is decided,
// then it is replayed to the focused window or swallowed, without ever being replayed late: the
// keys typed meanwhile wait behind it. At a claim, on this thread, the core keyboard is held
// (UserKeyHold) in the grab's place, so the keys queued behind the press come to the hold instead
// of the target, and then the user's keyboards. A claimed key that was not grabbed has already
// arrived and is deleted afterwards (the host owes a BackSpace). Grabbed presses show up on both
// connections; they are matched by time and keycode and handled in the order RECORD saw them, so
// each press is decided once and in turn. Keys the hold takes show up in RECORD too; they are the
// user's typing only when they are sent again.
//
// The server sends RECORD's data only when it sends something else to some client after the
// event was recorded. A key event that no window takes (a release in a window that wants none)
// would keep its record waiting for the next such output, so a third connection hears of every
// raw button press, and of every raw release while the next-key receiver hears of releases or no
// focus window is known, and, when a record has not followed its raw event within
// kRecordsAskedAfter, sends an event to itself: output that makes the server send the records at
// once. Otherwise a waiting release goes out with the next key's own output, ahead of that key,
// which is all the word needs. Keys that others type at full speed bring output of their own, so
// the records follow without it; they are read a few at a time (kRecordsBatched), and the third
// connection's events with them. While a text plays the connection takes no raw events: the
// target's output and the hold's carry the records along.
// That connection also answers the focus questions, and hears when the focus leaves the window
// it found, so that the keyboard connection's error traps are the hold's alone.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/KeyCharacters.h"
#include "platform/WindowId.h"
#include "platform/x11/UserKeyHold.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/XkbKeyTable.h"

typedef union _XEvent XEvent;

namespace tv {

class OwnKeyEvents;
class X11Windows;

class X11KeyObserver {
public:
    // The hook library's side, called on the observer's thread.
    class Host {
    public:
        virtual ~Host() = default;
        virtual uint8_t hookState() = 0;
        // State 3 says that a window of the program has the focus: keys that go to a window of
        // another process than the main window's are watched as in state 1.
        virtual WindowId mainWindow() = 0;
        // The whole keyboard is held for the next-key receiver: no passive grab fires then.
        virtual bool keyboardHeld() = 0;
        virtual bool mouseResets() = 0;
        virtual void userKeyPressed() = 0;
        // The decide phase of a grabbed press, with the focused window (the calling window of
        // a claim), queued to the main window, whose thread gives its answer to `answered`:
        // true when it came in time. After an answer in time that lets the key pass comes the
        // hint phase, with the key's character (-1 none). False when there is no main window
        // to ask: the key passes.
        virtual bool decide(uint16_t shortcut, WindowId window, int character, std::function<bool(int answer)> answered) = 0;
        virtual void act(uint16_t shortcut) = 0;
        // The key reached the target: its character (-1 none), then the hint phase.
        virtual void passed(int character, uint16_t shortcut) = 0;
        // A press that was not held back has reached the target already: nothing waits for the
        // decision, which the main window takes in its turn. A claim acts, after a BackSpace
        // owed for the key when oweBackspace; otherwise the key passed. `claimable`: the key is
        // one of the claimable keys.
        virtual void decideInTurn(uint16_t shortcut, WindowId window, int character, bool oweBackspace, bool claimable) = 0;
        virtual void nextKey(uint16_t shortcut, bool up) = 0;
        virtual void resetWord() = 0;
        virtual void oweBackspace() = 0;
        // The hold was taken at a claim: the player ends it at its limit.
        virtual void holdTaken() = 0;
        // The player's temporary bindings, which are no part of the keymap.
        virtual std::vector<uint8_t> boundKeycodes() = 0;
        // Calls that wait to go to the main window together: when they are due (none waits:
        // nullopt), and sending them.
        virtual std::optional<std::chrono::steady_clock::time_point> callsDue() = 0;
        virtual void sendWaitingCalls() = 0;
    };

    // Throws tv::Exception when RECORD cannot watch the display. The keyboard connection and the
    // hold on it must outlive the observer.
    X11KeyObserver(Display* keyboard, UserKeyHold& hold, X11Connection data, X11Connection wake, OwnKeyEvents& ownEvents,
                   Host& host);
    ~X11KeyObserver();   // stops watching and lets every grab go
    X11KeyObserver(const X11KeyObserver&) = delete;
    X11KeyObserver& operator=(const X11KeyObserver&) = delete;

    void setClaimableKeys(const std::vector<uint16_t>& shortcuts);   // any thread
    void stateChanged();                                             // any thread
    // Any thread: the passive grabs go while a text plays, so that its own keys do not set them
    // off, and come back (for the keys sent after it).
    void suspendClaims();
    void resumeClaims();

    // How long a grabbed press waits for its recorded twin, and a record for its grab once
    // nothing of ours keeps the keyboard frozen (before that no grab can come).
    static constexpr std::chrono::milliseconds kPairing{50};
    // How long a grabbed press waits for the main window's answer before it passes.
    static constexpr std::chrono::milliseconds kDecideLimit{1000};
    static constexpr std::chrono::milliseconds kRecordsAskedAfter{1};
    static constexpr std::chrono::milliseconds kRecordsBatched{2};

private:
    using Clock = std::chrono::steady_clock;
    struct Recorded {   // a record, or a raw event
        int type;          // KeyPress, KeyRelease, ButtonPress
        uint8_t keycode;   // the button of a ButtonPress
        unsigned long time;
        Clock::time_point arrived;
        bool sameEvent(const Recorded& other) const {
            return type == other.type && keycode == other.keycode && time == other.time;
        }
    };
    struct HeldGrab {
        uint8_t keycode;
        unsigned long time;
        unsigned state;
        Clock::time_point arrived;
    };
    // A grabbed press waiting for the main window's answer. A key that passes is let go on the
    // window thread, as it answers, so the keyboard thaws without a round trip back to this
    // thread; a claim and a late answer are this thread's. The keys behind the press wait in
    // the frozen keyboard meanwhile, and their records, if any, with it.
    struct Decision {
        enum class Step { Waiting, Passed, Claimed, Lapsed };
        std::mutex mutex;
        Step step = Step::Waiting;   // under the mutex
        Clock::time_point released;  // Passed: when the window thread let the key go
        const uint16_t shortcut;
        const int character;
        const Clock::time_point asked;
        Decision(uint16_t shortcut, int character) : shortcut(shortcut), character(character), asked(Clock::now()) {}
    };
    struct Press {
        uint8_t virtualKey;
        uint16_t modifiers;        // at the press
        uint16_t modifiersAfter;   // with the key itself, for the next-key receiver
        bool grabbed;
        bool heldElsewhere;        // another program's grab took it: the target never saw it
    };

    friend struct RecordTrampoline;
    void recorded(int type, uint8_t keycode, unsigned long time);
    void selectRootEvents();
    void selectRawEvents(unsigned kinds);
    void followRawEvents();
    void askForRecords();
    void askForLateRecords();
    void noteRawEvent(XEvent& event);
    static void pairOrKeep(std::deque<Recorded>& partners, std::deque<Recorded>& waiting, const Recorded& event);
    void run();
    int pollTimeoutMs() const;
    bool recordsMayWait() const;
    static int msUntil(Clock::time_point when);
    static int earlier(int timeout, int other);
    bool grabMayCome(const Recorded& event) const;
    bool isRecorded(unsigned long time, uint8_t keycode) const;
    void applyCommands();
    void processRecords();
    bool processRecord(const Recorded& event);
    uint8_t hookState();
    bool focusLeftProgram();
    WindowId focusOfBatch();
    void handleKeyboardEvent(XEvent& event);
    void handleGrabbedPress(const HeldGrab& grab);
    void handlePress(const Press& press);
    bool answered(Decision& decision, int answer);
    bool decisionTaken();
    void expire();
    void releaseGrab(bool swallow);
    void claimGrab();
    void switchToXtest();
    void readKeyboardEvents();
    void readWakeEvents();
    using PressId = std::pair<unsigned long, uint8_t>;   // server time, keycode
    static void remember(std::deque<PressId>& presses, unsigned long time, uint8_t keycode);
    static bool takeRecent(std::deque<PressId>& presses, unsigned long time, uint8_t keycode);
    std::optional<HeldGrab> takeHeldGrab(unsigned long time, uint8_t keycode);

    void reloadKeys();
    void regrab();
    void ungrabAll();
    bool grabFollows(uint8_t keycode, unsigned heldMask) const;
    unsigned heldMask() const;
    unsigned lockMasks() const;
    bool isOwnRemap(int first, int count) const;
    bool isClaimable(uint16_t shortcut);

    Display* keyboard_;
    UserKeyHold& hold_;
    X11Connection data_;
    X11Connection wake_;
    unsigned long wakeWindow_ = 0;
    bool rawEvents_ = false;   // the server has XInput 2
    int xinputOpcode_ = 0;
    std::deque<Recorded> unrecorded_;      // raw events whose records have not come yet
    std::deque<Recorded> recordedFirst_;   // records that came before their raw events
    std::mutex rawMutex_;
    // Under rawMutex_: raw events are wanted unless a text plays; the kinds selected.
    static constexpr unsigned kRawButtons = 1, kRawReleases = 2;
    bool rawWanted_ = false;
    unsigned rawSelected_ = 0;
    OwnKeyEvents& ownEvents_;
    Host& host_;
    std::unique_ptr<X11Windows> windows_;
    unsigned long recordContext_ = 0;
    int xkbEventBase_ = 0;
    int wakeRead_ = -1, wakeWrite_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;

    std::mutex commandMutex_;
    std::vector<uint16_t> claimable_;
    bool claimsChanged_ = false;
    bool claimsSuspended_ = false;   // under the hold's mutex, as the grabs are

    // Observer thread only.
    XkbKeyTable keys_;
    std::unique_ptr<KeyCharacters> characters_;
    std::set<std::pair<uint8_t, unsigned>> grabs_;   // keycode, modifiers without the locks; under the hold's mutex
    unsigned grabbedNumLock_ = 0;                      // the Num Lock mask of their lock variants
    std::set<std::pair<uint8_t, unsigned>> heldElsewhere_;   // grabs another program holds
    std::set<uint16_t> refusedLogged_;
    std::array<bool, 256> down_{};
    std::deque<Recorded> records_;
    std::vector<HeldGrab> heldGrabs_;
    Clock::time_point released_{};   // when the keyboard was last let go after a grab of ours
    Clock::time_point recordsRead_{};   // when the last read brought records
    std::optional<WindowId> batchFocus_;   // the focused window, asked once per batch of events
    uint32_t mainProcess_ = 0;               // once known
    std::deque<PressId> handledGrabs_;       // dealt with by the grab path before RECORD's twin came
    std::deque<PressId> decidedUngrabbed_;   // decided by the recording path, the grab came late
    std::shared_ptr<Decision> decision_;      // a grabbed press whose answer has not been taken
};

} // namespace tv
