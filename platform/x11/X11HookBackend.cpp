#include "platform/x11/X11HookBackend.h"

#include <QMetaObject>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

#include "platform/VirtualKeys.h"
#include "platform/RoadTimes.h"
#include "platform/x11/X11Windows.h"
#include "platform/x11/XkbKeyboardLayout.h"
#include "store/core/Exceptions.h"

namespace tv {
namespace {

X11Connection openOrThrow(const std::string& displayName) {
    X11Connection connection = openX11Connection(displayName);
    if (!connection) throw Exception("Cannot open the X display \"" + x11DisplayName(displayName) + "\"");
    return connection;
}

void requireExtensions(Display* display) {
    int event = 0, error = 0, major = 0, minor = 0, opcode = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        throw Exception("The X server has no XTEST extension, which types the texts");
    }
    if (!XRecordQueryVersion(display, &major, &minor)) {
        throw Exception("The X server has no RECORD extension, which watches the keyboard");
    }
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
        throw Exception("The X server has no XKB extension, which tells the keyboard layout");
    }
}

} // namespace

X11HookBackend::X11HookBackend(const std::string& displayName, const QString& lockFolder)
    : lock_(QString::fromStdString(x11DisplayName(displayName)), lockFolder), displayName_(displayName) {}

X11HookBackend::~X11HookBackend() {
    stopWatching();
    lock_.release();
}

// ---- Ownership and state

int X11HookBackend::InitHooksDll(WindowId mainWindow, HookSink* sink) {
    const bool owner = lock_.acquire(mainWindow, [this] {
        if (HookSink* s = sink_) s->ShowMainWindow();
    });
    if (!owner) return 1;
    mainWindow_ = mainWindow;
    sink_ = sink;
    return 0;
}

void X11HookBackend::UninstallHooksDll(WindowId /*mainWindow*/) {
    if (!ownsHooks()) return;
    stopWatching();
    lock_.release();
    sink_ = nullptr;
}

void X11HookBackend::InstallKeyboardFilter(int install) {
    if (!install) {
        stopWatching();
        return;
    }
    if (observer_) return;
    X11Connection ui = openOrThrow(displayName_);
    requireExtensions(ui.get());
    X11Connection keyboard = openOrThrow(displayName_);
    X11Connection data = openOrThrow(displayName_);
    X11Connection wake = openOrThrow(displayName_);
    X11Connection player = openOrThrow(displayName_);
    uiKeys_ = XkbKeyTable::read(ui.get());
    setCurrentKeyboardLayout(std::make_shared<XkbKeyboardLayout>(uiKeys_));
    uiWindows_ = std::make_unique<X11Windows>(ui.get());
    ui_ = std::move(ui);
    pasteWatch_ = std::make_unique<PasteWatch>();
    keyboard_ = std::move(keyboard);
    hold_ = std::make_unique<UserKeyHold>(keyboard_.get(), ownEvents_);
    X11KeyObserver::Host& observerHost = *this;
    observer_ = std::make_unique<X11KeyObserver>(keyboard_.get(), *hold_, std::move(data), std::move(wake), ownEvents_,
                                                 observerHost);
    observer_->setClaimableKeys(claimable_);
    std::lock_guard lock(playerMutex_);
    X11TextPlayer::Host& playerHost = *this;
    player_ = std::make_unique<X11TextPlayer>(std::move(player), keyboard_.get(), *hold_, ownEvents_, playerHost);
}

void X11HookBackend::stopWatching() {
    holdKeyboard(false);
    {
        std::lock_guard lock(playerMutex_);
        player_.reset();
    }
    observer_.reset();
    sendWaitingCalls();   // its thread has ended
    hold_.reset();
    keyboard_.reset();
    pasteWatch_.reset();
    uiWindows_.reset();
    ui_.reset();
}

WindowId X11HookBackend::GetMainWindow() {
    if (ownsHooks()) return mainWindow_;
    return lock_.ownerWindow();
}

bool X11HookBackend::PostShowMainWindow() {
    if (!ownsHooks()) return lock_.postShow();
    if (HookSink* sink = sink_) sink->ShowMainWindow();
    return true;
}

WindowId X11HookBackend::GetCallingHwnd() { return callingWindow_; }

uint8_t X11HookBackend::GetFSMState() { return state_.get(); }

uint8_t X11HookBackend::hookState() { return state_.get(); }

void X11HookBackend::SetFSMState(uint8_t state) {
    if (!state_.set(state)) return;
    holdKeyboard(state == FSM_NEXTKEY);
    // The claimed key brought up a window of ours: no text comes, the keys are for it.
    if (state == FSM_OWNWINDOW) releaseUserKeys();
    if (observer_) observer_->stateChanged();
}

// While the next key is captured, the whole keyboard is ours, so no key reaches a window. The
// grab is taken here, before the state is left to the observer, so the very next key is held.
void X11HookBackend::holdKeyboard(bool hold) {
    if (!ui_ || hold == keyboardHeld_) return;
    Display* display = ui_.get();
    if (!hold) {
        XUngrabKeyboard(display, CurrentTime);
        XSync(display, False);
        keyboardHeld_ = false;
        while (XPending(display)) {   // the keys the grab brought here; RECORD has reported them
            XEvent event;
            XNextEvent(display, &event);
        }
        return;
    }
    if (XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess) {
        keyboardHeld_ = true;
    } else if (!keyboardRefusedLogged_) {
        keyboardRefusedLogged_ = true;
        std::fprintf(stderr, "Another program holds the keyboard: keys for the next-key receiver pass on\n");
    }
}

void X11HookBackend::SetGetNextKeyHwnd(NextKeySink* receiver) {
    nextKeyReceiver_ = receiver ? receiver->weakHandle() : std::weak_ptr<NextKeySink*>();
}

void X11HookBackend::setClaimableKeys(const std::vector<uint16_t>& shortcuts) {
    claimable_ = shortcuts;
    if (observer_) observer_->setClaimableKeys(shortcuts);
}

// ---- Calls to the main window

// Each call goes after the calls gathered before it.
void X11HookBackend::onUiThread(std::function<void()> call) {
    waitingCalls_.push_back(std::move(call));
    sendWaitingCalls();
}

void X11HookBackend::gather(std::function<void()> call) {
    waitingCalls_.push_back(std::move(call));
    if (std::chrono::steady_clock::now() - callsSent_ >= kCallsGathered) sendWaitingCalls();
}

std::optional<std::chrono::steady_clock::time_point> X11HookBackend::callsDue() {
    if (waitingCalls_.empty()) return std::nullopt;
    return callsSent_ + kCallsGathered;
}

void X11HookBackend::sendWaitingCalls() {
    if (waitingCalls_.empty()) return;
    callsSent_ = std::chrono::steady_clock::now();
    std::vector<std::function<void()>> calls;
    calls.swap(waitingCalls_);
    if (calls.size() == 1) {
        QMetaObject::invokeMethod(&uiContext_, std::move(calls.front()), Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(
        &uiContext_,
        [calls = std::move(calls)] {
            for (const auto& call : calls) call();
        },
        Qt::QueuedConnection);
}

bool X11HookBackend::decide(uint16_t shortcut, WindowId window, int character, std::function<bool(int)> answered) {
    if (!sink_) return false;
    roadTime("observer.decide");
    onUiThread([this, shortcut, window, character, answered = std::move(answered)] {
        roadTime("ui.decide");
        callingWindow_ = window;
        HookSink* sink = sink_;
        const int value = sink ? sink->HookHotKey(shortcut, HOOK_PHASE_DECIDE) : 0;
        roadTime("ui.decided");
        // A late answer is dropped: the observer has let the key pass, and the hint follows.
        if (answered(value) && value != 1) passedNow(character, shortcut);
    });
    return true;
}

// A claimed key usually starts a text: the user's next keys wait for it. One that starts none
// (a file shortcut) lets them go again a moment later.
void X11HookBackend::act(uint16_t shortcut) {
    holdUserKeys();
    onUiThread([this, shortcut] { actNow(shortcut); });
}

void X11HookBackend::actNow(uint16_t shortcut) {
    roadTime("ui.act");
    const uint64_t before = textsAnnounced_;
    if (HookSink* sink = sink_) sink->HookHotKey(shortcut, HOOK_PHASE_ACT);
    QTimer::singleShot(kNoTextLapse, &uiContext_, [this, before] {
        if (textsAnnounced_ == before) releaseUserKeys();
    });
}

void X11HookBackend::passed(int character, uint16_t shortcut) {
    gather([this, character, shortcut] { passedNow(character, shortcut); });
}

void X11HookBackend::passedNow(int character, uint16_t shortcut) {
    HookSink* sink = sink_;
    if (!sink) return;
    if (character >= 0) sink->HookCharTyped(static_cast<uint8_t>(character));
    sink->HookHotKey(shortcut, HOOK_PHASE_HINT);
}

// In the order of the calls queued before and after it. A decision the window thread reaches
// later than a grabbed press would have waited for is not asked: the key passed.
void X11HookBackend::decideInTurn(uint16_t shortcut, WindowId window, int character, bool oweBackspace, bool claimable) {
    const auto queued = std::chrono::steady_clock::now();
    auto call = [this, shortcut, window, character, oweBackspace, queued] {
        HookSink* sink = sink_;
        if (!sink) return;
        callingWindow_ = window;
        const bool inTime = std::chrono::steady_clock::now() - queued <= kDecideLimit;
        if (inTime && sink->HookHotKey(shortcut, HOOK_PHASE_DECIDE) == 1) {
            if (oweBackspace) this->oweBackspace();
            holdUserKeys();
            actNow(shortcut);
            return;
        }
        passedNow(character, shortcut);
    };
    if (claimable) {
        onUiThread(std::move(call));
    } else {
        gather(std::move(call));
    }
}

void X11HookBackend::nextKey(uint16_t shortcut, bool up) {
    onUiThread([this, shortcut, up] {
        // A receiver that has been destroyed is never called.
        if (auto alive = nextKeyReceiver_.lock()) (*alive)->HookNextKey(shortcut, up);
    });
}

void X11HookBackend::resetWord() {
    onUiThread([this] {
        if (HookSink* sink = sink_) sink->HookResetWord();
    });
}

// ---- Playback

// A claimed key: the keys typed after it wait for its text from now on.
void X11HookBackend::holdUserKeys() {
    if (hold_) hold_->holdKeyboards();
    holdTaken();
}

void X11HookBackend::holdTaken() {
    std::lock_guard lock(playerMutex_);
    if (player_) player_->holdTaken();
}

void X11HookBackend::releaseUserKeys() {
    std::lock_guard lock(playerMutex_);
    if (player_) player_->releaseUserKeys();
}

void X11HookBackend::oweBackspace() {
    std::lock_guard lock(debtMutex_);
    backspacesOwed_.push_back(std::chrono::steady_clock::now());
}

bool X11HookBackend::takeBackspaceDebt() {
    std::lock_guard lock(debtMutex_);
    const auto now = std::chrono::steady_clock::now();
    while (!backspacesOwed_.empty() && now - backspacesOwed_.front() > kBackspaceLapse) backspacesOwed_.pop_front();
    if (backspacesOwed_.empty()) return false;
    backspacesOwed_.pop_front();
    return true;
}

void X11HookBackend::DisplayText(const std::string& keyCodeText, WindowId target, int /*one*/, int /*zero*/) {
    ++textsAnnounced_;
    std::lock_guard lock(playerMutex_);
    if (!player_) return;
    // A claimed key that was not held back has reached the target: the text deletes it first.
    player_->enqueue(takeBackspaceDebt() ? "\b" + keyCodeText : keyCodeText, target);
}

void X11HookBackend::AbortDisplayText(int mode) {
    if (mode != 1) {   // each text is played after those before it anyway
        ++textsAnnounced_;
        return;
    }
    std::lock_guard lock(playerMutex_);
    if (player_) {
        player_->abort();
        player_->releaseUserKeys();
    }
}

int X11HookBackend::WaitingForInsertDone() {
    std::lock_guard lock(playerMutex_);
    return player_ && player_->busy() ? 1 : 0;
}

// Texts start as they arrive; there is nothing to restart.
void X11HookBackend::StartPlayback() {}

void X11HookBackend::InstallPlayBackFunc(int /*install*/) {}

// Without an answer in time (a target that does not paste, or asks another program) the text
// goes on.
void X11HookBackend::awaitPaste(uint64_t seen, WindowId focus) {
    if (pasteWatch_) pasteWatch_->waitBeyond(seen, focus, kPasteLimit);
}

std::vector<uint8_t> X11HookBackend::boundKeycodes() {
    std::lock_guard lock(playerMutex_);
    return player_ ? player_->boundKeycodes() : std::vector<uint8_t>{};
}


// ---- Keys the library sends itself

void X11HookBackend::sendOwnKey(uint8_t keycode, bool press) {
    ownEvents_.sent(keycode, press, true, ui_.get());
    XTestFakeKeyEvent(ui_.get(), keycode, press, CurrentTime);
}

void X11HookBackend::SimKey(uint8_t virtualKey, uint8_t /*scanCode*/, uint32_t flags, uint32_t /*extra*/) {
    if (!ui_) return;
    const uint8_t keycode = uiKeys_.keycodeOf(virtualKey);
    if (keycode == 0) return;
    sendOwnKey(keycode, (flags & 2) == 0);
    XFlush(ui_.get());
}

void X11HookBackend::AbortJammedKeys() { releaseModifiers(); }

void X11HookBackend::ClearJammedKeys() { releaseModifiers(); }

// Every key bound to a modifier that is down goes up. It comes before each text: with no key
// down, one round trip.
void X11HookBackend::releaseModifiers() {
    if (!ui_) return;
    Display* display = ui_.get();
    char keys[32] = {};
    XQueryKeymap(display, keys);
    if (std::all_of(std::begin(keys), std::end(keys), [](char bits) { return bits == 0; })) return;
    XModifierKeymap* modifiers = XGetModifierMapping(display);
    if (!modifiers) return;
    bool sent = false;
    for (int i = 0; i < 8 * modifiers->max_keypermod; ++i) {
        const KeyCode keycode = modifiers->modifiermap[i];
        if (keycode != 0 && (keys[keycode / 8] & (1 << (keycode % 8)))) {
            sendOwnKey(keycode, false);
            sent = true;
        }
    }
    XFreeModifiermap(modifiers);
    if (sent) XSync(display, False);
}

// ---- Settings and counters

void X11HookBackend::SetPause(int pauseMs, int keystrokeInterval) {
    pauseMs_ = pauseMs;
    keystrokeInterval_ = keystrokeInterval;
}

void X11HookBackend::SetWSOmsec(int longMs, int shortMs) {
    wsoLongMs_ = longMs;
    wsoShortMs_ = shortMs;
}

void X11HookBackend::EnableMouseResets(bool on) { mouseResets_ = on; }
void X11HookBackend::EnableUserContext(bool on) { userContext_ = on; }
void X11HookBackend::EnableWshShell(bool on) { wshShell_ = on; }
void X11HookBackend::EnableSafeMode(bool on) { safeMode_ = on; }

uint32_t X11HookBackend::GetTotalKeyCount() { return autoKeys_ + userKeys_; }

uint32_t X11HookBackend::GetAutoKeyCount() { return autoKeys_; }

void X11HookBackend::ResetKeyCount() {
    autoKeys_ = 0;
    userKeys_ = 0;
}

// X11 has no caret that other programs show: the calling window's top-left corner stands in.
uint32_t X11HookBackend::GetCaretScreenPos() {
    if (!uiWindows_) return packCaretPos(0, 0);
    const WindowId window = callingWindow_ ? callingWindow_.load() : uiWindows_->focusedClient();
    const WindowRect rect = uiWindows_->rect(window);
    return packCaretPos(rect.left, rect.top);
}

} // namespace tv
