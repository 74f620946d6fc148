#include "platform/x11/X11TextPlayer.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <utility>

#include "platform/VirtualKeys.h"
#include "platform/x11/Keysyms.h"
#include "platform/x11/OwnKeyEvents.h"
#include "platform/x11/X11Windows.h"
#include "store/core/Cp1252.h"

namespace tv {

X11TextPlayer::X11TextPlayer(X11Connection display, OwnKeyEvents& ownEvents, Host& host)
    : display_(std::move(display)), ownEvents_(ownEvents), host_(host) {
    Display* d = display_.get();
    windows_ = std::make_unique<X11Windows>(d);
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    XkbQueryExtension(d, &opcode, &xkbEventBase_, &error, &major, &minor);
    XkbSelectEvents(d, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask, XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    XkbSelectEventDetails(d, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    keys_ = XkbKeyTable::read(d);
    keysStale_ = false;
    userKeys_ = std::make_unique<UserKeyHold>(d);
    thread_ = std::thread([this] { run(); });
}

X11TextPlayer::~X11TextPlayer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        ++generation_;
        changed_.notify_all();
    }
    thread_.join();
}

void X11TextPlayer::enqueue(std::string keyCodeText, WindowId target) {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(keyCodeText), target, generation_});
    changed_.notify_all();
}

void X11TextPlayer::abort() {
    std::lock_guard lock(mutex_);
    ++generation_;
    queue_.erase(playing_ ? queue_.begin() + 1 : queue_.begin(), queue_.end());
    changed_.notify_all();
}

void X11TextPlayer::holdUserKeys() {
    std::unique_lock lock(mutex_);
    if (playing_) return;   // held already
    const uint64_t before = holdsTaken_;
    holdRequest_ = HoldRequest::Hold;
    changed_.notify_all();
    changed_.wait_for(lock, kHoldAnswer, [&] { return holdsTaken_ > before || stopping_; });
}

void X11TextPlayer::releaseUserKeys() {
    std::lock_guard lock(mutex_);
    holdRequest_ = HoldRequest::Release;
    changed_.notify_all();
}

bool X11TextPlayer::busy() {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

std::vector<uint8_t> X11TextPlayer::boundKeycodes() {
    std::lock_guard lock(mutex_);
    return bound_;
}

void X11TextPlayer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        std::optional<std::chrono::steady_clock::time_point> wakeAt = undoAt_;
        if (userKeys_->holding()) {
            const auto holdEnds = userKeys_->heldSince() + UserKeyHold::kLimit;
            if (!wakeAt || holdEnds < *wakeAt) wakeAt = holdEnds;
        }
        auto ready = [&] {
            return stopping_ || !queue_.empty() || holdRequest_ != HoldRequest::Nothing ||
                   (wakeAt && std::chrono::steady_clock::now() >= *wakeAt);
        };
        if (wakeAt) {
            changed_.wait_until(lock, *wakeAt, ready);
        } else {
            changed_.wait(lock, ready);
        }
        if (stopping_) break;
        // Between texts; a request made while one plays waits for its end (a hold for the next
        // text then goes on from there).
        const bool holdOver = userKeys_->holding() && std::chrono::steady_clock::now() >= userKeys_->heldSince() + UserKeyHold::kLimit;
        if (queue_.empty() && (holdRequest_ != HoldRequest::Nothing || holdOver)) {
            const HoldRequest request = std::exchange(holdRequest_, HoldRequest::Nothing);
            lock.unlock();
            if (request == HoldRequest::Hold && !holdOver) {
                userKeys_->hold();
            } else {
                handBackUserKeys();
            }
            lock.lock();
            if (request == HoldRequest::Hold) ++holdsTaken_;
            changed_.notify_all();
            continue;
        }
        if (queue_.empty()) {
            if (undoAt_ && std::chrono::steady_clock::now() >= *undoAt_) {
                undoAt_.reset();
                lock.unlock();
                undoBindings();
                lock.lock();
            }
            continue;
        }
        const Text text = queue_.front();
        playing_ = true;
        undoAt_.reset();
        lock.unlock();
        play(text);
        lock.lock();
        queue_.pop_front();
        playing_ = false;
        if (!bindings_.empty()) undoAt_ = std::chrono::steady_clock::now() + kSettle;
        changed_.notify_all();
    }
    lock.unlock();
    std::vector<uint8_t> stillHeld;
    stillHeld.swap(held_);
    releaseInReverse(stillHeld);
    handBackUserKeys();
    undoBindings();
    XSync(display_.get(), False);
}

void X11TextPlayer::play(const Text& text) {
    // Safe mode: a text for a window that is gone is dropped rather than typed elsewhere.
    if (stopped(text.generation) || (text.target != 0 && host_.safeMode() && !windows_->exists(text.target))) {
        handBackUserKeys();
        return;
    }
    refreshKeyTable();
    userKeys_->hold();
    host_.beginText();
    letUpKeysDown();
    try {
        KeyCodeReader reader(text.bytes);
        KeystrokePacing pacing = host_.pacing();
        while (auto action = reader.next()) {
            if (isKeystroke(*action)) {
                const uint32_t owed = pacing.beforeKeystroke();
                if (owed > 0 && !wait(owed, text.generation)) break;
            }
            if (!perform(*action, text.generation)) break;
        }
    } catch (...) {
        // A failure midway (memory) ends the text like a stop.
    }
    // Never leave a key down, also after a stop.
    std::vector<uint8_t> stillHeld;
    stillHeld.swap(held_);
    releaseInReverse(stillHeld);
    XSync(display_.get(), False);
    unflushed_ = 0;
    host_.endText();
    // After the state has returned, so that the keyboard layer takes them as the user's.
    handBackUserKeys();
}

// Modifiers the user holds would change the text's characters; other keys are let up only when
// the text presses them.
void X11TextPlayer::letUpKeysDown() {
    char keymap[32] = {};
    XQueryKeymap(display_.get(), keymap);
    for (int keycode = 0; keycode < 256; ++keycode) downBefore_[keycode] = keymap[keycode / 8] & (1 << (keycode % 8));
    for (int keycode = 0; keycode < 256; ++keycode) {
        if (downBefore_[keycode] && keys_.modifierMaskOf(static_cast<uint8_t>(keycode)) != 0) letUpHeldByUser(static_cast<uint8_t>(keycode));
    }
}

void X11TextPlayer::letUpHeldByUser(uint8_t keycode) {
    if (!downBefore_[keycode]) return;
    downBefore_[keycode] = false;
    ownEvents_.sent(keycode, false);
    XTestFakeKeyEvent(display_.get(), keycode, False, CurrentTime);
}

// Sent as any program's keys, not as ours: the keyboard layer reports them to the engine.
void X11TextPlayer::handBackUserKeys() {
    const std::vector<UserKeyHold::Key> keys = userKeys_->letGo();
    if (keys.empty()) return;
    for (const UserKeyHold::Key& key : keys) XTestFakeKeyEvent(display_.get(), key.keycode, key.press, CurrentTime);
    XSync(display_.get(), False);
}

bool X11TextPlayer::perform(const KeyCodeAction& action, uint64_t generation) {
    if (stopped(generation)) return false;
    switch (action.kind) {
    case KeyCodeAction::Kind::Pause:
        return action.pauseMs == 0 || wait(action.pauseMs, generation);
    case KeyCodeAction::Kind::Character:
        typeCharacter(action.character);
        break;
    case KeyCodeAction::Kind::Tap:
        tap(action.modifiers, action.virtualKey);
        break;
    case KeyCodeAction::Kind::KeyDown:
        holdDown(action.modifiers, action.virtualKey);
        break;
    case KeyCodeAction::Kind::KeyUp:
        letUp(action.modifiers, action.virtualKey);
        return true;   // not counted
    }
    host_.keyPlayed();
    return true;
}

void X11TextPlayer::typeCharacter(uint8_t character) {
    const char32_t codePoint = cp1252::toUnicode(character);
    if (const auto place = keys_.placeOf(codePoint)) {
        if (const auto modifiers = keys_.modifiersFor(place->keycode, place->level, lockedModifiers_)) {
            std::vector<uint8_t> modifierKeys;
            if (*modifiers & ShiftMask) modifierKeys.push_back(keys_.keycodeOf(vk::Shift));
            if (keys_.level3Mask() && (*modifiers & keys_.level3Mask())) modifierKeys.push_back(keys_.level3Keycode());
            const std::vector<uint8_t> pressed = pressModifierKeys(modifierKeys);
            send(place->keycode, true);
            send(place->keycode, false);
            releaseInReverse(pressed);
            return;
        }
    }
    const uint32_t keysym = keysyms::keysymOf(codePoint);
    const uint8_t spare = keysym ? bindSpare(keysym) : 0;
    if (spare == 0) return;
    send(spare, true);
    send(spare, false);
}

void X11TextPlayer::tap(uint16_t modifiers, uint8_t virtualKey) {
    const bool paste = virtualKey != 0 && (modifiers | virtualKey) == host_.pasteKey();
    const uint64_t pastesBefore = paste ? host_.pastesAnswered() : 0;
    const std::vector<uint8_t> pressed = pressModifierKeys(keycodesOfModifiers(modifiers));
    if (const uint8_t keycode = virtualKey ? keys_.keycodeOf(virtualKey) : 0) {
        send(keycode, true);
        send(keycode, false);
    }
    releaseInReverse(pressed);
    if (paste) {
        XSync(display_.get(), False);
        unflushed_ = 0;
        host_.awaitPaste(pastesBefore);
    }
}

void X11TextPlayer::holdDown(uint16_t modifiers, uint8_t virtualKey) {
    for (uint8_t keycode : pressModifierKeys(keycodesOfModifiers(modifiers))) held_.push_back(keycode);
    if (const uint8_t keycode = virtualKey ? keys_.keycodeOf(virtualKey) : 0) {
        send(keycode, true);
        if (std::find(held_.begin(), held_.end(), keycode) == held_.end()) held_.push_back(keycode);
    }
}

void X11TextPlayer::letUp(uint16_t modifiers, uint8_t virtualKey) {
    std::vector<uint8_t> keycodes;
    if (const uint8_t keycode = virtualKey ? keys_.keycodeOf(virtualKey) : 0) keycodes.push_back(keycode);
    for (uint8_t keycode : keycodesOfModifiers(modifiers)) {
        if (std::find(keycodes.begin(), keycodes.end(), keycode) == keycodes.end()) keycodes.push_back(keycode);
    }
    for (uint8_t keycode : keycodes) {
        send(keycode, false);
        held_.erase(std::remove(held_.begin(), held_.end(), keycode), held_.end());
    }
}

std::vector<uint8_t> X11TextPlayer::pressModifierKeys(const std::vector<uint8_t>& keycodes) {
    std::vector<uint8_t> pressed;
    for (uint8_t keycode : keycodes) {
        if (keycode == 0 || std::find(held_.begin(), held_.end(), keycode) != held_.end()) continue;
        send(keycode, true);
        pressed.push_back(keycode);
    }
    return pressed;
}

void X11TextPlayer::releaseInReverse(const std::vector<uint8_t>& keycodes) {
    for (auto it = keycodes.rbegin(); it != keycodes.rend(); ++it) send(*it, false);
}

std::vector<uint8_t> X11TextPlayer::keycodesOfModifiers(uint16_t shortcutBits) const {
    std::vector<uint8_t> keycodes;
    for (uint8_t key : vk::ModifierKeys) {
        if (!(shortcutBits & vk::modifierBitOf(key))) continue;
        if (const uint8_t keycode = keys_.keycodeOf(key)) keycodes.push_back(keycode);
    }
    return keycodes;
}

// Spare keycodes in turn; a text with more such characters than spares reuses the oldest.
uint8_t X11TextPlayer::bindSpare(uint32_t keysym) {
    if (auto it = bindings_.find(keysym); it != bindings_.end()) return it->second;
    const std::vector<uint8_t>& spares = keys_.spareKeycodes();
    if (spares.empty()) return 0;
    const uint8_t keycode = spares[nextSpare_++ % spares.size()];
    std::erase_if(bindings_, [&](const auto& binding) { return binding.second == keycode; });
    KeySym bound = keysym;
    XChangeKeyboardMapping(display_.get(), keycode, 1, &bound, 1);
    bindings_[keysym] = keycode;
    std::lock_guard lock(mutex_);
    if (std::find(bound_.begin(), bound_.end(), keycode) == bound_.end()) bound_.push_back(keycode);
    return keycode;
}

void X11TextPlayer::undoBindings() {
    if (bindings_.empty()) return;
    for (const auto& [keysym, keycode] : bindings_) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(display_.get(), keycode, 1, &none, 1);
    }
    XSync(display_.get(), False);
    bindings_.clear();
    std::lock_guard lock(mutex_);
    bound_.clear();
}

// Follows keymap and group changes since the last text, but not the bindings of our own.
void X11TextPlayer::refreshKeyTable() {
    Display* d = display_.get();
    while (XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        if (userKeys_->take(event) || event.type != xkbEventBase_) continue;
        const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
        if (xkb.any.xkb_type == XkbNewKeyboardNotify || xkb.any.xkb_type == XkbStateNotify) {
            keysStale_ = true;
        } else if (xkb.any.xkb_type == XkbMapNotify) {
            const XkbMapNotifyEvent& map = xkb.map;
            if (!isOwnRemap(map.first_key_sym, map.num_key_syms) || !isOwnRemap(map.first_key_act, map.num_key_acts) ||
                !isOwnRemap(map.first_modmap_key, map.num_modmap_keys)) {
                keysStale_ = true;
            }
        }
    }
    XkbStateRec state{};
    if (XkbGetState(d, XkbUseCoreKbd, &state) == Success) {
        lockedModifiers_ = state.locked_mods;
        if (state.group != keys_.group()) keysStale_ = true;
    }
    if (!keysStale_) return;
    std::vector<uint8_t> ours;
    for (const auto& binding : bindings_) ours.push_back(binding.second);
    keys_ = XkbKeyTable::read(d, ours);
    keysStale_ = false;
}

bool X11TextPlayer::isOwnRemap(int first, int count) {
    const std::vector<uint8_t>& spares = keys_.spareKeycodes();
    for (int keycode = first; keycode < first + count; ++keycode) {
        if (std::find(spares.begin(), spares.end(), keycode) == spares.end()) return false;
    }
    return true;
}

void X11TextPlayer::send(uint8_t keycode, bool press) {
    if (press) letUpHeldByUser(keycode);
    ownEvents_.sent(keycode, press);
    XTestFakeKeyEvent(display_.get(), keycode, press, CurrentTime);
    if (++unflushed_ >= kBatch) {
        XFlush(display_.get());
        unflushed_ = 0;
    }
}

// What the text typed so far reaches the target before the wait. The user's keys are held for
// UserKeyHold::kLimit at most: a long wait hands them back when the limit comes.
bool X11TextPlayer::wait(uint32_t ms, uint64_t generation) {
    XSync(display_.get(), False);
    unflushed_ = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock lock(mutex_);
    for (;;) {
        auto next = until;
        if (userKeys_->holding()) next = std::min(next, userKeys_->heldSince() + UserKeyHold::kLimit);
        if (changed_.wait_until(lock, next, [&] { return stopped(generation); })) return false;
        if (next == until) return true;
        lock.unlock();
        handBackUserKeys();
        lock.lock();
    }
}

bool X11TextPlayer::stopped(uint64_t generation) const { return generation_ != generation || stopping_; }

} // namespace tv
