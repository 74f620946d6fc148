#include "platform/x11/X11TextPlayer.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/VirtualKeys.h"
#include "platform/RoadTimes.h"
#include "platform/x11/Keysyms.h"
#include "platform/x11/OwnKeyEvents.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Windows.h"
#include "store/core/Cp1252.h"

namespace tv {

struct X11TextPlayer::Keyboards {
    std::vector<XDevice*> devices;
    XDevice* xtest = nullptr;   // the slave the player's keys go through
};

namespace {

// The XTEST slave of the core keyboard.
int xtestKeyboard(Display* display) {
    int pointer = 0, count = 0, master = -1, found = -1;
    if (!XIGetClientPointer(display, None, &pointer)) return -1;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (devices[i].deviceid == pointer) master = devices[i].attachment;
    }
    for (int i = 0; i < count; ++i) {
        const XIDeviceInfo& device = devices[i];
        if (device.use == XISlaveKeyboard && device.attachment == master && device.name && std::strstr(device.name, "XTEST")) found = device.deviceid;
    }
    XIFreeDeviceInfo(devices);
    return found;
}

} // namespace

X11TextPlayer::X11TextPlayer(X11Connection queries, Display* keyboard, UserKeyHold& hold, OwnKeyEvents& ownEvents, Host& host)
    : queries_(std::move(queries)), keyboard_(keyboard), hold_(hold), ownEvents_(ownEvents), host_(host) {
    Display* d = queries_.get();
    windows_ = std::make_unique<X11Windows>(d);
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    XkbQueryExtension(d, &opcode, &xkbEventBase_, &error, &major, &minor);
    XkbSelectEvents(d, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask, XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    XkbSelectEventDetails(d, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    keys_ = XkbKeyTable::read(d);
    keysStale_ = false;
    userKeyboards_ = std::make_unique<Keyboards>();
    {
        X11ErrorTrap trap(keyboard_);
        for (int id : UserKeyHold::userKeyboards(keyboard_)) {
            if (XDevice* device = XOpenDevice(keyboard_, static_cast<XID>(id))) userKeyboards_->devices.push_back(device);
        }
        if (const int id = xtestKeyboard(keyboard_); id >= 0) userKeyboards_->xtest = XOpenDevice(keyboard_, static_cast<XID>(id));
    }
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
    for (XDevice* device : userKeyboards_->devices) XCloseDevice(keyboard_, device);
    if (userKeyboards_->xtest) XCloseDevice(keyboard_, userKeyboards_->xtest);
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

void X11TextPlayer::holdTaken() {
    std::lock_guard lock(mutex_);
    changed_.notify_all();
}

void X11TextPlayer::releaseUserKeys() {
    std::lock_guard lock(mutex_);
    releaseRequested_ = true;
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
        const bool holding = hold_.holding();
        if (holding) {
            const auto holdEnds = hold_.heldSince() + UserKeyHold::kLimit;
            if (!wakeAt || holdEnds < *wakeAt) wakeAt = holdEnds;
        }
        auto ready = [&] {
            return stopping_ || !queue_.empty() || releaseRequested_ || hold_.holding() != holding ||
                   (wakeAt && std::chrono::steady_clock::now() >= *wakeAt);
        };
        if (wakeAt) {
            changed_.wait_until(lock, *wakeAt, ready);
        } else {
            changed_.wait(lock, ready);
        }
        if (stopping_) break;
        // Between texts; a release asked for while one plays waits for its end (a hold for the
        // next text then goes on from there).
        const bool holdOver = hold_.holding() && std::chrono::steady_clock::now() >= hold_.heldSince() + UserKeyHold::kLimit;
        if (queue_.empty() && (releaseRequested_ || holdOver)) {
            releaseRequested_ = false;
            lock.unlock();
            handBackUserKeys();
            lock.lock();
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
        roadTime("player.text");
        playing_ = true;
        releaseRequested_ = false;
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
    handBackUserKeys();
    undoBindings();
    XSync(queries_.get(), False);
}

void X11TextPlayer::play(const Text& text) {
    // Safe mode: a text for a window that is gone is dropped rather than typed elsewhere.
    if (stopped(text.generation) || (text.target != 0 && host_.safeMode() && !windows_->exists(text.target))) {
        handBackUserKeys();
        return;
    }
    refreshKeyTable();
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(queries_.get(), &focus, &revertTo);
    focus_ = focus == PointerRoot ? 0 : focus;
    hold_.holdKeyboards();
    host_.beginText();
    host_.suspendClaims();
    beginStretch();
    roadTime("player.keysup");
    try {
        KeyCodeReader reader(text.bytes);
        KeystrokePacing pacing = host_.pacing();
        bool first = true, characters = false;
        while (auto action = reader.next()) {
            if (first) roadTime("player.first");
            if (!characters && action->kind == KeyCodeAction::Kind::Character) {
                roadTime("player.chars");
                characters = true;
            }
            first = false;
            if (isKeystroke(*action)) {
                const uint32_t owed = pacing.beforeKeystroke();
                if (owed > 0 && !wait(owed, text.generation)) break;
            }
            if (!perform(*action, text.generation)) break;
        }
    } catch (...) {
        // A failure midway (memory) ends the text like a stop.
    }
    if (!stretch_) beginStretch();   // a stop during a wait
    // Never leave a key down, also after a stop.
    std::vector<uint8_t> stillHeld;
    stillHeld.swap(held_);
    releaseInReverse(stillHeld);
    pressAgainForTheirOwners(false);
    roadTime("player.last");
    XSync(keyboard_, False);
    roadTime("player.synced");
    unflushed_ = 0;
    host_.resumeClaims();
    roadTime("player.regrabbed");
    host_.endText();
    // After the state has returned, so that the keyboard layer takes them as the user's, and
    // before the server goes, so that nothing another program sends comes between.
    handBackUserKeys();
    roadTime("player.handback");
    endStretch();
}

// The keyboard connection takes the server, and the core keyboard's hold (from the claim, or
// during a wait) ends with the keys it caught kept. Those keys are down or up on the device the
// text goes through as they were sent, whatever the hold did with them.
void X11TextPlayer::beginStretch() {
    ServerHold::grab(keyboard_);
    stretch_ = true;
    hold_.endCoreHold();
    host_.wakeKeyboardReader();
    letUpKeysDown();
}

// Whatever other programs inject from now on comes to the hold, until the next stretch.
void X11TextPlayer::endStretch() {
    if (!stretch_) return;
    stretch_ = false;
    ServerHold::release(keyboard_);
    host_.wakeKeyboardReader();
}

// Modifiers the user (or another program) holds would change the text's characters; other keys
// are let up only when the text presses them, since the server takes a press of a key that is
// down as none. The keys the text itself holds down stay.
void X11TextPlayer::letUpKeysDown() {
    char keymap[32] = {};
    XQueryKeymap(keyboard_, keymap);
    // A key the hold sent again for the user's keyboard stays down on the XTEST slave when the
    // user lets it go on their own keyboard: the core keyboard has it up, yet the slave would
    // take the text's press of it for none.
    char xtestDown[32] = {};
    if (XDevice* xtest = userKeyboards_->xtest) {
        X11ErrorTrap trap(keyboard_);
        if (XDeviceState* state = XQueryDeviceState(keyboard_, xtest)) {
            auto* item = reinterpret_cast<XInputClass*>(state->data);
            for (int i = 0; i < state->num_classes; ++i) {
                if (item->c_class == KeyClass) std::memcpy(xtestDown, reinterpret_cast<XKeyState*>(item)->keys, sizeof xtestDown);
                item = reinterpret_cast<XInputClass*>(reinterpret_cast<char*>(item) + item->length);
            }
            XFreeDeviceState(state);
        }
    }
    const auto isSet = [](const char* bits, int keycode) { return (bits[keycode / 8] & (1 << (keycode % 8))) != 0; };
    for (int keycode = 0; keycode < 256; ++keycode) {
        const bool ownHeld = std::find(held_.begin(), held_.end(), static_cast<uint8_t>(keycode)) != held_.end();
        downBefore_[keycode] = !ownHeld && (isSet(keymap, keycode) || isSet(xtestDown, keycode));
    }
    letUpForOthers_.clear();
    for (int keycode = 0; keycode < 256; ++keycode) {
        const auto key = static_cast<uint8_t>(keycode);
        if (!downBefore_[keycode] || keys_.modifierMaskOf(key) == 0) continue;
        // Down for the core keyboard through the XTEST one: another program's (one the core
        // keyboard has up is a key the hold sent again that the user has let go since). No
        // lock: pressing one again would toggle it.
        if (isSet(keymap, keycode) && isSet(xtestDown, keycode) && hold_.isMomentaryModifier(key)) letUpForOthers_.push_back(key);
        letUpHeldByUser(key);
    }
}

// Before the server goes. At the text's end the presses go to the target ahead of the held keys;
// before a wait they go to the core keyboard's hold, as their owner's, and follow the text in
// their turn: sent to the target then, they would stand before held keys of an earlier time.
void X11TextPlayer::pressAgainForTheirOwners(bool held) {
    for (uint8_t keycode : letUpForOthers_) {
        if (std::find(held_.begin(), held_.end(), keycode) != held_.end()) continue;
        if (held) {
            hold_.pressForOwner(keycode);
        } else {
            sendOwn(keycode, true);
        }
    }
    letUpForOthers_.clear();
}

// Whatever other programs send while the text waits (a pause, the target's paste) is held.
void X11TextPlayer::holdDuringWait() {
    if (hold_.holdCoreKeyboard()) pressAgainForTheirOwners(true);
    letUpForOthers_.clear();
    endStretch();
}

void X11TextPlayer::letUpHeldByUser(uint8_t keycode) {
    if (!downBefore_[keycode]) return;
    downBefore_[keycode] = false;
    sendOwn(keycode, false);
}

// Written down as ours first; the claims' grabs are off while a text plays.
void X11TextPlayer::sendOwn(uint8_t keycode, bool press) {
    ownEvents_.sent(keycode, press, false, keyboard_);
    XTestFakeKeyEvent(keyboard_, keycode, press, CurrentTime);
}

void X11TextPlayer::handBackUserKeys() {
    hold_.letGo();
    host_.wakeKeyboardReader();
}

bool X11TextPlayer::perform(const KeyCodeAction& action, uint64_t generation) {
    if (stopped(generation)) return false;
    switch (action.kind) {
    case KeyCodeAction::Kind::Pause:
        return action.pauseMs == 0 || wait(action.pauseMs, generation);
    case KeyCodeAction::Kind::Character:
        if (!typeCharacter(action.character, generation)) return false;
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

bool X11TextPlayer::typeCharacter(uint8_t character, uint64_t generation) {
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
            return true;
        }
    }
    const uint32_t keysym = keysyms::keysymOf(codePoint);
    if (keysym == 0) return true;
    const std::optional<uint8_t> spare = bindSpare(keysym, generation);
    if (!spare) return false;
    if (*spare == 0) return true;
    send(*spare, true);
    send(*spare, false);
    bindings_[keysym].pressed = std::chrono::steady_clock::now();
    return true;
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
        // The target takes the text from the program's own connection: the server must be free.
        holdDuringWait();
        host_.awaitPaste(pastesBefore, focus_);
        beginStretch();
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

// Spare keycodes in turn. The keysym goes on both levels, so that no case rule of X makes a
// capital small; a spare is bound anew for another character only once its last press has
// settled. The keycode, 0 for none; no value after a stop.
std::optional<uint8_t> X11TextPlayer::bindSpare(uint32_t keysym, uint64_t generation) {
    if (auto it = bindings_.find(keysym); it != bindings_.end()) return it->second.keycode;
    const std::vector<uint8_t>& spares = keys_.spareKeycodes();
    if (spares.empty()) return 0;
    const uint8_t keycode = spares[nextSpare_++ % spares.size()];
    const auto previous = std::find_if(bindings_.begin(), bindings_.end(), [&](const auto& binding) { return binding.second.keycode == keycode; });
    if (previous != bindings_.end()) {
        const auto settled = previous->second.pressed + kSettle;
        const auto now = std::chrono::steady_clock::now();
        if (now < settled && !wait(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(settled - now).count()) + 1, generation)) {
            return std::nullopt;
        }
        bindings_.erase(previous);
    }
    mapSpare(keycode, keysym);
    bindings_[keysym] = {keycode, std::chrono::steady_clock::now()};
    std::lock_guard lock(mutex_);
    if (std::find(bound_.begin(), bound_.end(), keycode) == bound_.end()) bound_.push_back(keycode);
    return keycode;
}

// The core keyboard's keymap (and those of the keyboards attached to it), and those of the
// user's keyboards, which a hold keeps apart.
void X11TextPlayer::mapSpare(uint8_t keycode, uint32_t keysym) {
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(keyboard_, keycode, 2, both, 1);
    X11ErrorTrap trap(keyboard_);   // a keyboard may have gone
    for (XDevice* device : userKeyboards_->devices) XChangeDeviceKeyMapping(keyboard_, device, keycode, 2, both, 1);
}

void X11TextPlayer::undoBindings() {
    if (bindings_.empty()) return;
    for (const auto& [keysym, binding] : bindings_) mapSpare(binding.keycode, NoSymbol);
    XSync(keyboard_, False);
    bindings_.clear();
    std::lock_guard lock(mutex_);
    bound_.clear();
}

// Follows keymap and group changes since the last text, but not the bindings of our own.
void X11TextPlayer::refreshKeyTable() {
    Display* d = queries_.get();
    while (XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type != xkbEventBase_) continue;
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
    for (const auto& binding : bindings_) ours.push_back(binding.second.keycode);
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
    sendOwn(keycode, press);
    if (++unflushed_ >= kBatch) {
        XFlush(keyboard_);
        unflushed_ = 0;
    }
}

// What the text typed so far reaches the target before the wait, and what other programs send
// meanwhile is held. The holds last UserKeyHold::kLimit at most: a long wait hands the keys
// back when the limit comes.
bool X11TextPlayer::wait(uint32_t ms, uint64_t generation) {
    holdDuringWait();
    unflushed_ = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    bool going = true;
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            auto next = until;
            if (hold_.holding()) next = std::min(next, hold_.heldSince() + UserKeyHold::kLimit);
            if (changed_.wait_until(lock, next, [&] { return stopped(generation); })) {
                going = false;
                break;
            }
            if (next == until) break;
            lock.unlock();
            handBackUserKeys();
            lock.lock();
        }
    }
    beginStretch();
    return going;
}

bool X11TextPlayer::stopped(uint64_t generation) const { return generation_ != generation || stopping_; }

} // namespace tv
