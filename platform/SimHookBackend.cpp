/*
 * Simulates the keyboard hook library against a SimWorld. Every library call is logged, and hook
 * ownership is claimed in the world, so user keys pass through whichever backend owns the hooks
 * and has its filter installed. DisplayText queues texts by ticket, and they play one at a time
 * through SimTextPlayer with the queue unlocked. An abort or destruction raises the abort
 * generation, which stops queued and playing texts. Settings, claimable keys and the next-key
 * receiver live under mutex_; the queue lives under queueMutex_ with queueChanged_; the log lives
 * under logMutex_.
 */
#include "platform/SimHookBackend.h"

#include <algorithm>
#include <cstdio>

#include "platform/KeyCharacters.h"
#include "platform/SimTextPlayer.h"
#include "platform/VirtualKeys.h"
#include "store/core/KeyboardLayout.h"

namespace tv {
namespace {

// Formats a log entry as name(arg, arg); e.g. call("SetPause", {40, 5}) gives "SetPause(40, 5)",
// and no arguments give "name()".
std::string call(std::string_view name, std::initializer_list<long long> arguments) {
    std::string text(name);
    text += '(';
    bool first = true;
    for (long long argument : arguments) {
        if (!first) text += ", ";
        text += std::to_string(argument);
        first = false;
    }
    return text + ')';
}

// Printable ASCII other than quote and backslash stays as is, and every other byte becomes \xHH.
// So a quote logs as \x22 and a newline as \x0A, which keeps each entry on one line.
std::string quoted(std::string_view bytes) {
    std::string text = "\"";
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E && c != '"' && c != '\\') {
            text += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        }
    }
    return text + '"';
}

// In these states a pressed key goes to the next-key receiver rather than to the typing watcher.
bool reportsToNextKeyReceiver(uint8_t state) { return state == FSM_NEXTKEY || state == FSM_RECORDING; }

// The states in which typed keys are offered to the sink as possible hot keys.
bool watchesTyping(uint8_t state) { return state == FSM_WATCHING || state == FSM_ABOUTTOINSERT; }

} // namespace

SimHookBackend::SimHookBackend(SimWorld& world, Clock& clock) : world_(world), clock_(clock) {}

SimHookBackend::~SimHookBackend() {
    {
        // Raising the generation stops the playing text at its next wait. Only the playing front
        // stays queued, because playQueuedUpTo pops it itself. The destructor then waits for
        // playback to end before releasing the hooks.
        std::unique_lock lock(queueMutex_);
        shuttingDown_ = true;
        ++abortGeneration_;
        if (playing_) {
            queue_.erase(queue_.begin() + 1, queue_.end());
        } else {
            queue_.clear();
        }
        queueChanged_.notify_all();
        queueChanged_.wait(lock, [&] { return !playing_; });
    }
    world_.releaseHooks(this);
}

// ---- Ownership and state

int SimHookBackend::InitHooksDll(WindowId mainWindow, HookSink* sink) {
    log(call("InitHooksDll", {static_cast<long long>(mainWindow)}));
    // Returns 0 when the world accepts the claim and 1 when claimHooks refuses it.
    return world_.claimHooks({mainWindow, sink, this}) ? 0 : 1;
}

void SimHookBackend::UninstallHooksDll(WindowId mainWindow) {
    log(call("UninstallHooksDll", {static_cast<long long>(mainWindow)}));
    // A backend that does not own the hooks only logs here, so it cannot release another backend's
    // claim.
    if (!ownsHooks()) return;
    filterInstalled_ = false;
    world_.releaseHooks(this);
}

void SimHookBackend::InstallKeyboardFilter(int install) {
    log(call("InstallKeyboardFilter", {install}));
    filterInstalled_ = install != 0;
}

WindowId SimHookBackend::GetMainWindow() {
    log("GetMainWindow()");
    // Read from the world's owner, so every backend reports the main window of whichever backend
    // claimed the hooks.
    return world_.hookOwner().mainWindow;
}

WindowId SimHookBackend::GetCallingHwnd() {
    log("GetCallingHwnd()");
    return callingWindow_;
}

uint8_t SimHookBackend::GetFSMState() {
    log("GetFSMState()");
    return state_.get();
}

void SimHookBackend::SetFSMState(uint8_t state) {
    log(call("SetFSMState", {state}));
    state_.set(state);
}

void SimHookBackend::forceState(uint8_t state) { state_.force(state); }

void SimHookBackend::SetGetNextKeyHwnd(NextKeySink* receiver) {
    log(call("SetGetNextKeyHwnd", {receiver ? 1 : 0}));
    std::lock_guard lock(mutex_);
    // Only a weak handle is kept, so a destroyed receiver is skipped in notifyNextKey rather than
    // called; a null receiver clears it.
    nextKeyReceiver_ = receiver ? receiver->weakHandle() : std::weak_ptr<NextKeySink*>();
}

bool SimHookBackend::PostShowMainWindow() {
    log("PostShowMainWindow()");
    const SimHookOwner owner = world_.hookOwner();
    if (!owner.sink) return false;
    owner.sink->ShowMainWindow();
    return true;
}

bool SimHookBackend::ownsHooks() const { return world_.hookOwner().backend == this; }

// ---- Playback

void SimHookBackend::DisplayText(const std::string& keyCodeText, WindowId target, int one, int zero) {
    log("DisplayText(" + quoted(keyCodeText) + ", " + std::to_string(target) + ", " + std::to_string(one) +
        ", " + std::to_string(zero) + ")");
    std::unique_lock lock(queueMutex_);
    // Tickets rise by one per text and fix the play order. Each text keeps the generation current
    // when it arrived, so a later mode-1 abort or shutdown marks it stopped.
    const uint64_t ticket = nextTicket_++;
    queue_.push_back({ticket, keyCodeText, target, abortGeneration_});
    queueChanged_.notify_all();
    // While playback is held, the text stays queued until finishPlayback runs, or until a later
    // DisplayText without hold plays everything up to its own ticket.
    if (hold_) return;
    // The caller blocks until its own text and every older one have played.
    playQueuedUpTo(lock, ticket);
}

void SimHookBackend::AbortDisplayText(int mode) {
    log(call("AbortDisplayText", {mode}));
    // Mode 0 needs nothing: each text remembers the abort generation it arrived in.
    if (mode != 1) return;
    std::lock_guard lock(queueMutex_);
    ++abortGeneration_;
    // A playing text stays at the front, because playQueuedUpTo pops it by ticket when it returns;
    // the raised generation makes it stop early.
    queue_.erase(playing_ ? queue_.begin() + 1 : queue_.begin(), queue_.end());
    queueChanged_.notify_all();
}

int SimHookBackend::WaitingForInsertDone() {
    log("WaitingForInsertDone()");
    std::lock_guard lock(queueMutex_);
    // Returns 1 while any text is queued or still playing, since the playing text stays at the
    // front until it finishes.
    return queue_.empty() ? 0 : 1;
}

void SimHookBackend::StartPlayback() { log("StartPlayback()"); }

void SimHookBackend::InstallPlayBackFunc(int install) { log(call("InstallPlayBackFunc", {install})); }

void SimHookBackend::holdPlayback(bool hold) {
    std::lock_guard lock(queueMutex_);
    hold_ = hold;
}

void SimHookBackend::finishPlayback() {
    std::unique_lock lock(queueMutex_);
    // Plays everything queued so far, whatever hold says, because nextTicket_ - 1 is the newest
    // ticket handed out.
    playQueuedUpTo(lock, nextTicket_ - 1);
}

// One text at a time, always the oldest: whoever finds no text playing plays the front one.
void SimHookBackend::playQueuedUpTo(std::unique_lock<std::mutex>& lock, uint64_t lastTicket) {
    // A caller that finds a text playing waits on queueChanged_ and re-checks, so texts play in
    // ticket order whichever thread ends up playing them.
    while (!queue_.empty() && queue_.front().ticket <= lastTicket) {
        if (playing_) {
            queueChanged_.wait(lock);
            continue;
        }
        playing_ = true;
        const QueuedText text = queue_.front();
        // Playing without the lock lets other threads queue texts, abort, or wait on queueChanged_
        // in the meantime.
        lock.unlock();
        playText(text);
        lock.lock();
        // The pop is checked by ticket because the queue may have changed while it was unlocked.
        if (!queue_.empty() && queue_.front().ticket == text.ticket) queue_.pop_front();
        // playing_ is cleared and announced only after the pop, so the destructor's wait and the
        // other players see the finished state.
        playing_ = false;
        queueChanged_.notify_all();
    }
}

void SimHookBackend::playText(const QueuedText& text) {
    // A text aborted while it was still queued is skipped entirely.
    if (stopRequested(text.generation)) return;
    WindowId target = text.target;
    if (target != 0 && !world_.windowExists(target)) {
        // Safe mode: a text for a window that is gone is dropped rather than typed elsewhere.
        if (settings().safeMode) return;
        // Without safe mode, a text whose window is gone falls back to target 0.
        target = 0;
    }
    auto wait = [&](uint32_t ms) {
        std::unique_lock lock(queueMutex_);
        // The wait ends early once an abort or shutdown changes the generation, which lets the
        // player stop in the middle of a text.
        return clock_.waitMs(ms, queueChanged_, lock, [&] { return stopRequested(text.generation); });
    };
    auto layout = currentKeyboardLayout();
    // The settings are copied once, so a SetPause during the text does not change its pacing.
    const SimHookSettings paced = settings();
    state_.beginText();
    SimTextPlayer player(world_, target, *layout, wait, autoKeys_);
    player.play(text.bytes, KeystrokePacing(paced.pauseMs, paced.keystrokeInterval));
    state_.endText();
}

bool SimHookBackend::stopRequested(uint64_t generation) const {
    // True as soon as any abort or shutdown has happened since the text was queued.
    return abortGeneration_ != generation;   // shutdown raises it too
}

// ---- Keys the library sends itself

void SimHookBackend::AbortJammedKeys() {
    log("AbortJammedKeys()");
    releaseModifiers();
}

void SimHookBackend::ClearJammedKeys() {
    log("ClearJammedKeys()");
    releaseModifiers();
}

void SimHookBackend::releaseModifiers() {
    for (uint8_t key : vk::ModifierKeys) {
        // Each modifier that is still down is sent up as a synthetic key to the focused window.
        if (world_.isKeyDown(key)) world_.keyEvent(world_.focus(), key, true, SimKeySource::Synthetic);
    }
}

void SimHookBackend::SimKey(uint8_t virtualKey, uint8_t scanCode, uint32_t flags, uint32_t extra) {
    log(call("SimKey", {virtualKey, scanCode, flags, extra}));
    // Bit value 2 in flags marks a key-up, e.g. flags 2 releases and 0 presses; scanCode, extra
    // and the other flag bits are only logged.
    world_.keyEvent(world_.focus(), virtualKey, (flags & 2) != 0, SimKeySource::Synthetic);
}

// ---- Settings and counters

void SimHookBackend::SetPause(int pauseMs, int keystrokeInterval) {
    log(call("SetPause", {pauseMs, keystrokeInterval}));
    std::lock_guard lock(mutex_);
    settings_.pauseMs = pauseMs;
    settings_.keystrokeInterval = keystrokeInterval;
}

void SimHookBackend::SetWSOmsec(int longMs, int shortMs) {
    log(call("SetWSOmsec", {longMs, shortMs}));
    std::lock_guard lock(mutex_);
    settings_.wsoLongMs = longMs;
    settings_.wsoShortMs = shortMs;
}

void SimHookBackend::EnableMouseResets(bool on) {
    log(call("EnableMouseResets", {on}));
    std::lock_guard lock(mutex_);
    settings_.mouseResets = on;
}

void SimHookBackend::EnableUserContext(bool on) {
    log(call("EnableUserContext", {on}));
    std::lock_guard lock(mutex_);
    settings_.userContext = on;
}

void SimHookBackend::EnableWshShell(bool on) {
    log(call("EnableWshShell", {on}));
    std::lock_guard lock(mutex_);
    settings_.wshShell = on;
}

void SimHookBackend::EnableSafeMode(bool on) {
    log(call("EnableSafeMode", {on}));
    std::lock_guard lock(mutex_);
    settings_.safeMode = on;
}

SimHookSettings SimHookBackend::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

uint32_t SimHookBackend::GetTotalKeyCount() {
    log("GetTotalKeyCount()");
    return autoKeys_ + userKeys_;
}

uint32_t SimHookBackend::GetAutoKeyCount() {
    log("GetAutoKeyCount()");
    return autoKeys_;
}

void SimHookBackend::ResetKeyCount() {
    log("ResetKeyCount()");
    autoKeys_ = 0;
    userKeys_ = 0;
}

uint32_t SimHookBackend::GetCaretScreenPos() {
    log("GetCaretScreenPos()");
    const auto window = world_.window(world_.focus());
    // With no focused window, the caret counts as (0, 0).
    return window ? packCaretPos(window->caretX, window->caretY) : packCaretPos(0, 0);
}

void SimHookBackend::setClaimableKeys(const std::vector<uint16_t>& shortcuts) {
    std::string arguments;
    for (uint16_t shortcut : shortcuts) arguments += (arguments.empty() ? "" : ", ") + std::to_string(shortcut);
    log("setClaimableKeys(" + arguments + ")");
    std::lock_guard lock(mutex_);
    claimable_ = shortcuts;
}

// The simulated targets paste at once.
void SimHookBackend::setPasteKey(uint16_t shortcut) { log(call("setPasteKey", {shortcut})); }

std::vector<uint16_t> SimHookBackend::claimableKeys() const {
    std::lock_guard lock(mutex_);
    return claimable_;
}

// ---- The user

void SimHookBackend::pressKey(uint16_t shortcut) {
    // The low byte is the key and the rest are modifier bits. The key's own modifier bit is
    // dropped from wanted, so pressing Shift with the Shift bit set does not press Shift twice.
    const auto key = static_cast<uint8_t>(shortcut & 0xFF);
    const uint16_t wanted = shortcut & vk::ModifierBits & ~vk::modifierBitOf(key);
    std::vector<uint8_t> added;
    for (uint8_t modifier : vk::ModifierKeys) {
        if ((wanted & vk::modifierBitOf(modifier)) && !world_.isKeyDown(modifier)) {
            userKey(modifier, false);
            added.push_back(modifier);
        }
    }
    {
        std::lock_guard lock(mutex_);
        // Kept per key, so releaseKey lifts exactly the modifiers this press added; modifiers the
        // user already held stay down.
        auto& remembered = addedModifiers_[key];
        remembered.insert(remembered.end(), added.begin(), added.end());
    }
    userKey(key, false);
}

void SimHookBackend::releaseKey(uint16_t shortcut) {
    const auto key = static_cast<uint8_t>(shortcut & 0xFF);
    userKey(key, true);
    std::vector<uint8_t> added;
    {
        std::lock_guard lock(mutex_);
        auto it = addedModifiers_.find(key);
        if (it != addedModifiers_.end()) {
            added = std::move(it->second);
            addedModifiers_.erase(it);
        }
    }
    // Released in the reverse of press order.
    for (auto it = added.rbegin(); it != added.rend(); ++it) userKey(*it, true);
}

void SimHookBackend::typeKey(uint16_t shortcut) {
    pressKey(shortcut);
    releaseKey(shortcut);
}

void SimHookBackend::typeText(std::string_view text) {
    auto layout = currentKeyboardLayout();
    for (char c : text) {
        const int16_t scan = layout->vkKeyScan(static_cast<uint8_t>(c));
        // Characters the layout cannot type give a negative result and are skipped.
        if (scan < 0) continue;
        // Bits 8 to 10 of the result hold the layout's modifier flags, which are converted to
        // shortcut bits.
        const uint16_t modifiers = KeyCharacters::shortcutBitsOfLayoutModifiers(static_cast<uint8_t>((scan >> 8) & 7));
        typeKey(static_cast<uint16_t>((scan & 0xFF) | modifiers));
    }
}

void SimHookBackend::click(WindowId window) {
    if (window != 0) world_.setFocus(window);
    // Without a watching backend, a click only moves the focus.
    if (SimHookBackend* hooks = watchingBackend()) hooks->onMouseButton();
}

SimHookBackend* SimHookBackend::watchingBackend() {
    SimHookBackend* owner = world_.hookOwner().backend;
    // Only the owner with its filter installed intercepts keys; otherwise keys go straight to the
    // world.
    return owner && owner->filterInstalled() ? owner : nullptr;
}

HookSink* SimHookBackend::ownSink() {
    const SimHookOwner owner = world_.hookOwner();
    return owner.backend == this ? owner.sink : nullptr;
}

void SimHookBackend::userKey(uint8_t virtualKey, bool up) {
    SimHookBackend* hooks = watchingBackend();
    if (!hooks) {
        world_.keyEvent(world_.focus(), virtualKey, up, SimKeySource::User);
    } else if (up) {
        hooks->onUserKeyUp(virtualKey);
    } else {
        hooks->onUserKeyDown(virtualKey);
    }
}

// No lock is held while a sink is called: sinks call back into the library.
void SimHookBackend::onUserKeyDown(uint8_t virtualKey) {
    ++userKeys_;
    const uint8_t state = state_.get();
    const WindowId focus = world_.focus();
    if (reportsToNextKeyReceiver(state)) {
        // While recording, the key still reaches the focused window. In the next-key state it goes
        // to window 0 instead, and its release is held back as well.
        const bool passOn = state == FSM_RECORDING;
        if (!passOn) {
            std::lock_guard lock(mutex_);
            swallowed_.insert(virtualKey);
        }
        world_.keyEvent(passOn ? focus : 0, virtualKey, false, SimKeySource::User);
        notifyNextKey(static_cast<uint16_t>(virtualKey | world_.heldModifiers()), false);
        return;
    }
    // Modifiers pass through unreported, so they only take effect combined with the next key.
    if (watchesTyping(state) && !vk::isModifierKey(virtualKey)) {
        reportWatchedPress(virtualKey);
        return;
    }
    world_.keyEvent(focus, virtualKey, false, SimKeySource::User);
}

void SimHookBackend::reportWatchedPress(uint8_t virtualKey) {
    const WindowId caller = world_.focus();
    callingWindow_ = caller;
    const auto shortcut = static_cast<uint16_t>(virtualKey | world_.heldModifiers());
    HookSink* sink = ownSink();
    // In the decide phase, a result of 1 means the sink claims the key. The key is then swallowed,
    // including its release, and the act phase runs.
    if (sink && sink->HookHotKey(shortcut, HOOK_PHASE_DECIDE) == 1) {
        {
            std::lock_guard lock(mutex_);
            swallowed_.insert(virtualKey);
        }
        world_.keyEvent(0, virtualKey, false, SimKeySource::User);
        sink->HookHotKey(shortcut, HOOK_PHASE_ACT);
        return;
    }
    // An unclaimed key is typed into the caller. A non-negative result is the typed character,
    // which is reported before the hint phase.
    const int typed = world_.keyEvent(caller, virtualKey, false, SimKeySource::User);
    if (!sink) return;
    if (typed >= 0) sink->HookCharTyped(static_cast<uint8_t>(typed));
    sink->HookHotKey(shortcut, HOOK_PHASE_HINT);
}

void SimHookBackend::onUserKeyUp(uint8_t virtualKey) {
    const uint8_t state = state_.get();
    bool heldBack = false;
    {
        std::lock_guard lock(mutex_);
        heldBack = swallowed_.erase(virtualKey) != 0;
    }
    // The release of a swallowed key, and any release in the next-key state, goes to window 0
    // instead of the focus.
    const bool passOn = !heldBack && state != FSM_NEXTKEY;
    world_.keyEvent(passOn ? world_.focus() : 0, virtualKey, true, SimKeySource::User);
    if (reportsToNextKeyReceiver(state)) notifyNextKey(static_cast<uint16_t>(virtualKey | world_.heldModifiers()), true);
}

void SimHookBackend::onMouseButton() {
    const uint8_t state = state_.get();
    // Resets the word only while typing is watched and mouse resets are enabled.
    if (!watchesTyping(state) || !settings().mouseResets) return;
    if (HookSink* sink = ownSink()) sink->HookResetWord();
}

void SimHookBackend::notifyNextKey(uint16_t shortcut, bool up) {
    std::weak_ptr<NextKeySink*> receiver;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock and called outside it, as the sink may call back into the library.
        receiver = nextKeyReceiver_;
    }
    // A receiver that has been destroyed is never called.
    if (auto alive = receiver.lock()) (*alive)->HookNextKey(shortcut, up);
}

// ---- The log

void SimHookBackend::log(std::string entry) {
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(logMutex_);
        log_.push_back(entry);
        // The observer is copied under the lock and called outside it, so an observer can log
        // again without deadlocking.
        observer = observer_;
    }
    if (observer) observer(entry);
}

void SimHookBackend::setCallObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(logMutex_);
    observer_ = std::move(observer);
}

std::vector<std::string> SimHookBackend::callLog() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

size_t SimHookBackend::callCount(std::string_view name) const {
    std::lock_guard lock(logMutex_);
    return static_cast<size_t>(std::count_if(log_.begin(), log_.end(), [&](const std::string& entry) {
        // Counts entries where the name is followed directly by '('. So callCount("SetPause")
        // matches "SetPause(40, 5)", while callCount("SimKey") skips "SimKeyX(1)".
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '(';
    }));
}

void SimHookBackend::clearCallLog() {
    std::lock_guard lock(logMutex_);
    log_.clear();
}

} // namespace tv
