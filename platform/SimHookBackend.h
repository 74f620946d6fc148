#pragma once
// The keyboard-hook library in process, over a SimWorld. Tests act as the user (keys, clicks);
// the backend reports them to the owning main window by the sequence contract every backend
// keeps, plays key-code text into the simulated target and logs every call made to it.
//
// Sequence contract, for a user key press K (non-modifier key) by hook state:
//  1, 8   the focused window becomes the calling window; HookHotKey(K, decide). Answer 1: K
//         never reaches the target and HookHotKey(K, act) follows. Answer 0: K reaches the
//         target, HookCharTyped(byte) when it typed a character, then HookHotKey(K, hint).
//         Modifier keys alone are not reported.
//  9, 10  HookNextKey(K, false) at the press and (K', true) at the release, with the modifier
//         bits as they are after the event (modifier keys included); 10 passes the key on, 9
//         swallows it.
//  other  nothing is reported; the key reaches the target.
// Played and synthesised keys are never reported. A text plays in state 4; the state before it
// returns when it ends (a state set meanwhile is kept for then).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/HookLibrary.h"
#include "platform/HookState.h"
#include "platform/SimWorld.h"

namespace tv {

// The settings the library was given; those without effect here are only kept.
struct SimHookSettings {
    int pauseMs = 0;
    int keystrokeInterval = 0;   // keystrokes between two pacing waits of pauseMs
    int wsoLongMs = 0;
    int wsoShortMs = 0;
    bool mouseResets = true;
    bool userContext = false;
    bool wshShell = false;
    bool safeMode = true;
};

class SimHookBackend : public HookLibrary {
public:
    // The world and the clock must outlive the backend.
    SimHookBackend(SimWorld& world, Clock& clock);
    ~SimHookBackend() override;
    SimHookBackend(const SimHookBackend&) = delete;
    SimHookBackend& operator=(const SimHookBackend&) = delete;

    int InitHooksDll(WindowId mainWindow, HookSink* sink) override;
    void UninstallHooksDll(WindowId mainWindow) override;
    void InstallKeyboardFilter(int install) override;
    WindowId GetMainWindow() override;
    WindowId GetCallingHwnd() override;
    uint8_t GetFSMState() override;
    void SetFSMState(uint8_t state) override;
    void SetGetNextKeyHwnd(NextKeySink* receiver) override;
    void DisplayText(const std::string& keyCodeText, WindowId target, int one = 1, int zero = 0) override;
    void AbortDisplayText(int mode) override;
    int WaitingForInsertDone() override;
    void StartPlayback() override;
    void InstallPlayBackFunc(int install) override;
    void AbortJammedKeys() override;
    void ClearJammedKeys() override;
    void SimKey(uint8_t virtualKey, uint8_t scanCode, uint32_t flags, uint32_t extra) override;
    void SetPause(int pauseMs, int keystrokeInterval) override;
    void SetWSOmsec(int longMs, int shortMs) override;
    void EnableMouseResets(bool on) override;
    void EnableUserContext(bool on) override;
    void EnableWshShell(bool on) override;
    void EnableSafeMode(bool on) override;
    uint32_t GetTotalKeyCount() override;
    uint32_t GetAutoKeyCount() override;
    void ResetKeyCount() override;
    uint32_t GetCaretScreenPos() override;
    void setClaimableKeys(const std::vector<uint16_t>& shortcuts) override;
    void setPasteKey(uint16_t shortcut) override;
    bool PostShowMainWindow() override;

    // The user at the keyboard. Keys go to the backend that owns the hooks with its keyboard
    // filter installed, else straight to the focused window. pressKey first puts down the
    // shortcut's modifiers that are not down (Shift, Ctrl, Alt); releaseKey lets the key go,
    // then those modifiers. A second pressKey before the release is a repeat.
    void pressKey(uint16_t shortcut);
    void releaseKey(uint16_t shortcut);
    void typeKey(uint16_t shortcut);          // press and release
    void typeText(std::string_view text);     // each byte by its key on the layout; bytes without one are skipped
    // A mouse button press; with a window, the focus moves there first.
    void click(WindowId window = 0);

    // Playback. Held: DisplayText only queues (WaitingForInsertDone stays nonzero) until
    // finishPlayback plays every queued text, in arrival order, in the calling thread. Not held
    // (the default): DisplayText plays its text before it returns, after those queued earlier.
    void holdPlayback(bool hold);
    void finishPlayback();

    void forceState(uint8_t state);   // any state, also 4 and 5

    // Every HookLibrary call, as "Name(arg, ...)": numbers in decimal, the text of DisplayText
    // in double quotes with bytes outside 0x20-0x7E as \xHH.
    std::vector<std::string> callLog() const;
    size_t callCount(std::string_view name) const;
    void clearCallLog();
    // Told each call as it is logged, in the calling thread; empty for none.
    void setCallObserver(std::function<void(const std::string&)> observer);

    SimHookSettings settings() const;
    std::vector<uint16_t> claimableKeys() const;
    bool filterInstalled() const { return filterInstalled_; }
    bool ownsHooks() const;

private:
    struct QueuedText {
        uint64_t ticket;
        std::string bytes;
        WindowId target;
        uint64_t generation;   // abort generation at arrival
    };

    void log(std::string call);
    SimHookBackend* watchingBackend();
    HookSink* ownSink();
    void userKey(uint8_t virtualKey, bool up);
    void onUserKeyDown(uint8_t virtualKey);
    void onUserKeyUp(uint8_t virtualKey);
    void onMouseButton();
    void reportWatchedPress(uint8_t virtualKey);
    void notifyNextKey(uint16_t shortcut, bool up);
    void releaseModifiers();

    void playQueuedUpTo(std::unique_lock<std::mutex>& lock, uint64_t lastTicket);
    void playText(const QueuedText& text);
    bool stopRequested(uint64_t generation) const;

    SimWorld& world_;
    Clock& clock_;

    HookState state_;

    std::atomic<WindowId> callingWindow_{0};
    std::atomic<bool> filterInstalled_{false};
    std::atomic<uint32_t> userKeys_{0};
    std::atomic<uint32_t> autoKeys_{0};

    mutable std::mutex mutex_;   // the members below up to the queue
    SimHookSettings settings_;
    std::vector<uint16_t> claimable_;
    std::weak_ptr<NextKeySink*> nextKeyReceiver_;
    std::set<uint8_t> swallowed_;                         // pressed keys whose release is held back too
    std::map<uint8_t, std::vector<uint8_t>> addedModifiers_;   // by pressKey, per key

    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
    std::function<void(const std::string&)> observer_;

    mutable std::mutex queueMutex_;
    std::condition_variable queueChanged_;   // also wakes pauses
    std::deque<QueuedText> queue_;           // the front is the one playing while playing_
    bool playing_ = false;
    bool hold_ = false;
    bool shuttingDown_ = false;
    uint64_t nextTicket_ = 1;
    std::atomic<uint64_t> abortGeneration_{0};
};

} // namespace tv
