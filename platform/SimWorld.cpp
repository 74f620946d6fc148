/*
 * Holds the simulated desktop behind one mutex. Every public method locks it, and the helpers
 * find, heldModifiersLocked, characters and applyPress expect it already held. keyEvent first
 * updates the keys down and the lock toggles. Then, when given a window, it reads the modifiers,
 * lets applyPress edit the text and appends the event to keyLog_. Destroyed windows stay in
 * windows_ with exists false: keyEvent, typeCharacter, windows, raiseWindow and setFocus pass over
 * them, while lookups by id still find them.
 */
#include "platform/SimWorld.h"

#include <algorithm>

#include "platform/VirtualKeys.h"

namespace tv {

void SimWorld::addWindow(const SimWindow& window) {
    std::lock_guard lock(mutex_);
    // Replacing in place keeps the window's position in the stacking order. A new id goes to the
    // bottom.
    if (SimWindow* known = find(window.id)) {
        *known = window;
    } else {
        windows_.push_back(window);
    }
}

void SimWorld::destroyWindow(WindowId window) {
    std::lock_guard lock(mutex_);
    if (SimWindow* known = find(window)) known->exists = false;
    // The focus is cleared even for an id that was never known.
    if (focus_ == window) focus_ = 0;
}

bool SimWorld::windowExists(WindowId window) const {
    std::lock_guard lock(mutex_);
    const SimWindow* known = find(window);
    return known && known->exists;
}

std::optional<SimWindow> SimWorld::window(WindowId window) const {
    std::lock_guard lock(mutex_);
    if (const SimWindow* known = find(window)) return *known;
    return std::nullopt;
}

std::string SimWorld::windowText(WindowId window) const {
    std::lock_guard lock(mutex_);
    const SimWindow* known = find(window);
    return known ? known->text : std::string();
}

void SimWorld::setWindowText(WindowId window, const std::string& text) {
    std::lock_guard lock(mutex_);
    if (SimWindow* known = find(window)) known->text = text;
}

void SimWorld::setCaret(WindowId window, int x, int y) {
    std::lock_guard lock(mutex_);
    if (SimWindow* known = find(window)) {
        known->caretX = x;
        known->caretY = y;
    }
}

std::vector<SimWindow> SimWorld::windows() const {
    std::lock_guard lock(mutex_);
    std::vector<SimWindow> existing;
    for (const SimWindow& window : windows_) {
        if (window.exists) existing.push_back(window);
    }
    return existing;
}

bool SimWorld::raiseWindow(WindowId window) {
    std::lock_guard lock(mutex_);
    const auto known = std::find_if(windows_.begin(), windows_.end(),
                                    [window](const SimWindow& w) { return w.id == window; });
    if (known == windows_.end() || !known->exists) return false;
    // Rotating moves the window to the front, where windows() lists the top, and keeps the others
    // in their order.
    std::rotate(windows_.begin(), known, known + 1);
    return true;
}

WindowId SimWorld::focus() const {
    std::lock_guard lock(mutex_);
    return focus_;
}

bool SimWorld::setFocus(WindowId window) {
    std::lock_guard lock(mutex_);
    if (window != 0) {
        const SimWindow* known = find(window);
        if (!known || !known->exists) return false;
    }
    focus_ = window;
    return true;
}

bool SimWorld::isKeyDown(uint8_t virtualKey) const {
    std::lock_guard lock(mutex_);
    return keysDown_.count(virtualKey) != 0;
}

bool SimWorld::isKeyToggled(uint8_t virtualKey) const {
    std::lock_guard lock(mutex_);
    return keysToggled_.count(virtualKey) != 0;
}

void SimWorld::setKeyToggled(uint8_t virtualKey, bool on) {
    std::lock_guard lock(mutex_);
    if (on) {
        keysToggled_.insert(virtualKey);
    } else {
        keysToggled_.erase(virtualKey);
    }
}

uint16_t SimWorld::heldModifiers() const {
    std::lock_guard lock(mutex_);
    return heldModifiersLocked();
}

int SimWorld::keyEvent(WindowId window, uint8_t virtualKey, bool up, SimKeySource source) {
    std::lock_guard lock(mutex_);
    int typed = -1;
    if (up) {
        keysDown_.erase(virtualKey);
    } else {
        // A lock key toggles only on a fresh press. Two presses without a release toggle it once.
        if (vk::isLockKey(virtualKey) && !keysDown_.count(virtualKey)) {
            if (!keysToggled_.erase(virtualKey)) keysToggled_.insert(virtualKey);
        }
        keysDown_.insert(virtualKey);
    }
    // Without a window only the keyboard state changes, and nothing is logged.
    if (window == 0) return -1;
    // Modifiers are read after this key's own change, so a Shift press is logged with the Shift
    // bit already set.
    const uint16_t modifiers = heldModifiersLocked();
    SimWindow* target = find(window);
    // An event for a destroyed window is still logged, but its text is left alone.
    if (target && !target->exists) target = nullptr;
    if (!up) typed = applyPress(target, virtualKey, modifiers);
    keyLog_.push_back({window, virtualKey, modifiers, up, typed, source});
    return typed;
}

void SimWorld::typeCharacter(WindowId window, uint8_t character, SimKeySource source) {
    std::lock_guard lock(mutex_);
    SimWindow* target = find(window);
    if (target && target->exists) target->text += static_cast<char>(character);
    // Only window 0 skips the log. An unknown or destroyed id is still logged, with virtual key 0.
    if (window != 0) keyLog_.push_back({window, 0, heldModifiersLocked(), false, character, source});
}

std::vector<SimKeyEvent> SimWorld::keyLog() const {
    std::lock_guard lock(mutex_);
    return keyLog_;
}

void SimWorld::clearKeyLog() {
    std::lock_guard lock(mutex_);
    keyLog_.clear();
}

SimHookOwner SimWorld::hookOwner() const {
    std::lock_guard lock(mutex_);
    return hasOwner_ ? owner_ : SimHookOwner{};
}

void SimWorld::presetHookOwner(WindowId mainWindow, HookSink* sink) {
    std::lock_guard lock(mutex_);
    owner_ = {mainWindow, sink, nullptr};
    hasOwner_ = true;
}

bool SimWorld::claimHooks(const SimHookOwner& candidate) {
    std::lock_guard lock(mutex_);
    // A claim fails while another backend owns the hooks. A preset owner, whose backend is null,
    // blocks every claim, and a backend claiming again overwrites its own entry.
    if (hasOwner_ && owner_.backend != candidate.backend) return false;
    if (hasOwner_ && candidate.backend == nullptr) return false;
    owner_ = candidate;
    hasOwner_ = true;
    return true;
}

void SimWorld::releaseHooks(const SimHookBackend* backend) {
    std::lock_guard lock(mutex_);
    // A null backend never releases, so a preset owner stays until replaced by another preset.
    if (hasOwner_ && backend != nullptr && owner_.backend == backend) {
        owner_ = {};
        hasOwner_ = false;
    }
}

SimWindow* SimWorld::find(WindowId window) {
    if (window == 0) return nullptr;
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const SimWindow& w) { return w.id == window; });
    return it == windows_.end() ? nullptr : &*it;
}

const SimWindow* SimWorld::find(WindowId window) const {
    return const_cast<SimWorld*>(this)->find(window);
}

const KeyCharacters& SimWorld::characters() {
    // Follows the process-wide layout, rebuilt only when it changes.
    auto current = currentKeyboardLayout();
    // The layout pointer is compared, so a new layout object rebuilds the table even when its
    // content is equal.
    if (!characters_ || current.get() != layout_.get()) {
        layout_ = current;
        characters_.emplace(*current);
    }
    return *characters_;
}

uint16_t SimWorld::heldModifiersLocked() const {
    uint16_t bits = 0;
    for (uint8_t key : vk::ModifierKeys) {
        if (keysDown_.count(key)) bits |= vk::modifierBitOf(key);
    }
    return bits;
}

int SimWorld::applyPress(SimWindow* target, uint8_t virtualKey, uint16_t modifiers) {
    // Shift alone keeps a key plain, so Shift+Return still adds a line end. With Ctrl or Alt down,
    // the key goes to the character lookup instead.
    const bool plain = (modifiers & (vk::CtrlBit | vk::AltBit)) == 0;
    if (plain && (virtualKey == vk::Back || virtualKey == vk::Return)) {
        if (target && virtualKey == vk::Return) target->text += "\r\n";
        if (target && virtualKey == vk::Back && !target->text.empty()) {
            // A trailing CR LF goes as one unit: "ab\r\n" becomes "ab", and "ab" becomes "a".
            const bool lineEnd = target->text.size() >= 2 && target->text.compare(target->text.size() - 2, 2, "\r\n") == 0;
            target->text.resize(target->text.size() - (lineEnd ? 2 : 1));
        }
        return virtualKey;   // the layout's BS and CR, with or without Shift
    }
    const int typed = characters().characterOf(virtualKey, modifiers);
    // Tab and printable bytes are appended. Other control characters the layout yields are
    // returned and logged but leave the text unchanged.
    if (target && (typed == '\t' || typed >= 0x20)) target->text += static_cast<char>(typed);
    return typed;
}

} // namespace tv
