#pragma once
// The keyboard-hook library on an X11 display, keeping the sequence contract of HookLibrary.h
// (SimHookBackend is its executable form).
//
// Threads and connections: an observer thread owns the RECORD data connection and one for
// focus questions, and reads the keyboard connection, which holds the grabs (the claimable
// keys', and the hold's of the keys that must follow a text) and through which a player thread
// types with XTest; the player asks its other questions on a connection of its own; the
// user-interface thread has one for its own questions and for the keys the library sends
// itself. Calls to the main window are queued to the user-interface thread; for a grabbed press
// the observer waits at most a second for a decide answer and otherwise lets the key pass (a
// late answer is dropped: the engine, told that the key passed, drops what it claimed), so a
// hung window never freezes the keyboard for long; the keys typed meanwhile are held. A press
// that the answer lets pass is let go on the window thread as it answers, and its hint phase
// follows there. A key that was not held back is decided in the window thread's turn, without
// the observer waiting, so keys that programs type at full speed are not slowed by it. The calls
// for keys that no claim wants (the ones not held back, and the hint phase after a grabbed key
// passed for want of an answer) go at most once per kCallsGathered and otherwise together with
// the next call: keys that programs type at full speed then wake the window thread once for
// several of them, while a person's keys, further apart, go at once. The user-interface thread
// never waits on the observer.
//
// Ownership: one instance per display owns the hooks (InstanceLock); a second one reaches the
// owner through the lock's socket.
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/HookLibrary.h"
#include "platform/HookState.h"
#include "platform/InstanceLock.h"
#include "platform/x11/OwnKeyEvents.h"
#include "platform/x11/PasteWatch.h"
#include "platform/x11/UserKeyHold.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11KeyObserver.h"
#include "platform/x11/X11TextPlayer.h"
#include "platform/x11/XkbKeyTable.h"

namespace tv {

class X11Windows;

class X11HookBackend : public HookLibrary, private X11KeyObserver::Host, private X11TextPlayer::Host {
public:
    // Created on the user-interface thread. An empty display name means $DISPLAY, an empty lock
    // folder the instance lock's default.
    explicit X11HookBackend(const std::string& displayName = {}, const QString& lockFolder = {});
    ~X11HookBackend() override;
    X11HookBackend(const X11HookBackend&) = delete;
    X11HookBackend& operator=(const X11HookBackend&) = delete;

    int InitHooksDll(WindowId mainWindow, HookSink* sink) override;
    void UninstallHooksDll(WindowId mainWindow) override;
    // Throws tv::Exception naming what is missing: the display, XTEST, RECORD or XKB.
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
    void setPasteKey(uint16_t shortcut) override { pasteKey_ = shortcut; }
    bool PostShowMainWindow() override;

    // How long the observer waits for the main window's decision, and how long a BackSpace owed
    // for a claimed key that arrived waits for the text that deletes it.
    static constexpr std::chrono::milliseconds kDecideLimit = X11KeyObserver::kDecideLimit;
    static constexpr std::chrono::milliseconds kBackspaceLapse{1000};
    // How long a text waits after its paste key for the target's request to be answered.
    static constexpr std::chrono::milliseconds kPasteLimit{500};
    // How soon after a claim its text has to be on its way for the user's keys to keep waiting.
    static constexpr std::chrono::milliseconds kNoTextLapse{300};
    static constexpr std::chrono::milliseconds kCallsGathered{5};

private:
    // X11KeyObserver::Host, on the observer's thread.
    uint8_t hookState() override;
    WindowId mainWindow() override { return mainWindow_; }
    bool keyboardHeld() override { return keyboardHeld_; }
    bool mouseResets() override { return mouseResets_; }
    void userKeyPressed() override { ++userKeys_; }
    bool decide(uint16_t shortcut, WindowId window, int character, std::function<bool(int)> answered) override;
    void act(uint16_t shortcut) override;
    void passed(int character, uint16_t shortcut) override;
    void decideInTurn(uint16_t shortcut, WindowId window, int character, bool oweBackspace, bool claimable) override;
    void nextKey(uint16_t shortcut, bool up) override;
    void resetWord() override;
    void oweBackspace() override;
    void holdTaken() override;
    std::vector<uint8_t> boundKeycodes() override;
    std::optional<std::chrono::steady_clock::time_point> callsDue() override;
    void sendWaitingCalls() override;

    // X11TextPlayer::Host, on the player's thread.
    void beginText() override { state_.beginText(); }
    void endText() override { state_.endText(); }
    void keyPlayed() override { ++autoKeys_; }
    bool safeMode() override { return safeMode_; }
    KeystrokePacing pacing() override { return KeystrokePacing(pauseMs_, keystrokeInterval_); }
    uint16_t pasteKey() override { return pasteKey_; }
    uint64_t pastesAnswered() override { return pasteWatch_ ? pasteWatch_->answered() : 0; }
    void awaitPaste(uint64_t seen, WindowId focus) override;
    void suspendClaims() override { observer_->suspendClaims(); }
    void resumeClaims() override { observer_->resumeClaims(); }
    void wakeKeyboardReader() override { observer_->stateChanged(); }

    void onUiThread(std::function<void()> call);
    void gather(std::function<void()> call);
    void actNow(uint16_t shortcut);
    void passedNow(int character, uint16_t shortcut);
    void holdUserKeys();
    void releaseUserKeys();
    bool takeBackspaceDebt();
    void sendOwnKey(uint8_t keycode, bool press);
    void releaseModifiers();
    void holdKeyboard(bool hold);
    void stopWatching();
    bool ownsHooks() const { return lock_.isOwner(); }

    QObject uiContext_;   // queued calls to the main window run in its thread
    // Observer thread only: the calls gathered, and when calls last went.
    std::vector<std::function<void()>> waitingCalls_;
    std::chrono::steady_clock::time_point callsSent_{};
    InstanceLock lock_;
    std::string displayName_;
    std::atomic<HookSink*> sink_{nullptr};
    WindowId mainWindow_ = 0;
    std::weak_ptr<NextKeySink*> nextKeyReceiver_;   // user-interface thread only

    HookState state_;

    std::atomic<bool> keyboardHeld_{false};
    bool keyboardRefusedLogged_ = false;
    std::atomic<WindowId> callingWindow_{0};
    std::atomic<uint32_t> userKeys_{0};
    std::atomic<uint32_t> autoKeys_{0};
    std::atomic<bool> mouseResets_{true};
    std::atomic<bool> safeMode_{true};
    std::atomic<int> keystrokeInterval_{1};
    std::atomic<uint16_t> pasteKey_{0};
    std::atomic<uint64_t> textsAnnounced_{0};   // DisplayText and AbortDisplayText(0) calls
    std::atomic<int> pauseMs_{0};
    std::atomic<int> wsoLongMs_{0}, wsoShortMs_{0};
    std::atomic<bool> userContext_{false}, wshShell_{false};
    std::vector<uint16_t> claimable_;

    std::mutex debtMutex_;
    std::deque<std::chrono::steady_clock::time_point> backspacesOwed_;

    // The keyboard filter, while installed.
    X11Connection ui_;
    std::unique_ptr<X11Windows> uiWindows_;
    XkbKeyTable uiKeys_;
    OwnKeyEvents ownEvents_;
    std::unique_ptr<PasteWatch> pasteWatch_;
    // The observer lives while the player does (which calls on it), the keyboard connection and
    // its hold while both do.
    X11Connection keyboard_;
    std::unique_ptr<UserKeyHold> hold_;
    std::unique_ptr<X11KeyObserver> observer_;
    std::mutex playerMutex_;   // the injection thread plays while the user-interface thread may stop
    std::unique_ptr<X11TextPlayer> player_;
};

} // namespace tv
