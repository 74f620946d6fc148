/*
 * Turns a key-code text into SimWorld key events marked as played. play reads one action at a time
 * from a KeyCodeReader, waits whatever pacing is owed before each keystroke, and passes the action
 * to perform, which routes it to tap, holdDown, letUp or type. held_ carries state between
 * actions: it lists the keys the text's own key-down codes put down, pressModifiers skips those
 * keys, and letUp removes them. When a wait returns false the text ends, and every key still in
 * held_ is released in reverse order.
 */
#include "platform/SimTextPlayer.h"

#include <algorithm>

#include "platform/KeyCharacters.h"
#include "platform/VirtualKeys.h"

namespace tv {

SimTextPlayer::SimTextPlayer(SimWorld& world, WindowId target, const KeyboardLayout& layout,
                             std::function<bool(uint32_t)> wait, std::atomic<uint32_t>& keysPlayed)
    : world_(world), target_(target), layout_(layout), wait_(std::move(wait)), keysPlayed_(keysPlayed) {}

void SimTextPlayer::play(std::string_view keyCodeText, KeystrokePacing pacing) {
    KeyCodeReader reader(keyCodeText);
    while (auto action = reader.next()) {
        if (isKeystroke(*action)) {
            // The pacing is asked only before keystrokes, so pauses and other actions never add to
            // its count.
            const uint32_t owed = pacing.beforeKeystroke();
            // A false from the waiter means stop. The loop breaks instead of returning, so the
            // held keys below are still released.
            if (owed > 0 && !wait_(owed)) break;
        }
        if (!perform(*action)) break;
    }
    // Never leave a key stuck, also after a stop.
    std::vector<uint8_t> stillHeld;
    // Swapping empties held_ before the releases, so a later play starts with no keys held.
    stillHeld.swap(held_);
    releaseInReverse(stillHeld);
}

bool SimTextPlayer::perform(const KeyCodeAction& action) {
    switch (action.kind) {
    case KeyCodeAction::Kind::Pause:
        // A zero pause needs no wait and cannot stop the text. No kind of pause counts as a key
        // played.
        return action.pauseMs == 0 || wait_(action.pauseMs);
    case KeyCodeAction::Kind::Character:
        type(action.character);
        break;
    case KeyCodeAction::Kind::Tap:
        tap(action.modifiers, action.virtualKey);
        break;
    case KeyCodeAction::Kind::KeyDown:
        holdDown(action.modifiers, action.virtualKey);
        break;
    case KeyCodeAction::Kind::KeyUp:
        letUp(action.modifiers, action.virtualKey);
        // Returning here skips the count below, so a key-up code never adds to keysPlayed.
        return true;   // not counted
    }
    ++keysPlayed_;
    return true;
}

void SimTextPlayer::tap(uint16_t modifiers, uint8_t virtualKey) {
    // Modifiers the text already holds are neither pressed again nor released after the tap. With
    // virtual key 0, only the missing modifiers go down and up.
    const std::vector<uint8_t> pressed = pressModifiers(modifiers);
    if (virtualKey != 0) {
        keyDown(virtualKey);
        keyUp(virtualKey);
    }
    releaseInReverse(pressed);
}

void SimTextPlayer::holdDown(uint16_t modifiers, uint8_t virtualKey) {
    // These modifiers stay down after the code and are recorded, so a later key-up code or the end
    // of play releases them.
    for (uint8_t key : pressModifiers(modifiers)) held_.push_back(key);
    if (virtualKey != 0) {
        keyDown(virtualKey);
        // The key is recorded once, however many key-down codes repeat it.
        if (std::find(held_.begin(), held_.end(), virtualKey) == held_.end()) held_.push_back(virtualKey);
    }
}

void SimTextPlayer::letUp(uint16_t modifiers, uint8_t virtualKey) {
    std::vector<uint8_t> keys;
    if (virtualKey != 0) keys.push_back(virtualKey);
    // The named key goes up first, then every modifier whose bit is set, skipping the named key so
    // it is not released twice. Each released key leaves held_, whether or not the text held it.
    for (uint8_t key : vk::ModifierKeys) {
        if ((modifiers & vk::modifierBitOf(key)) && key != virtualKey) keys.push_back(key);
    }
    for (uint8_t key : keys) {
        keyUp(key);
        held_.erase(std::remove(held_.begin(), held_.end(), key), held_.end());
    }
}

void SimTextPlayer::type(uint8_t character) {
    const int16_t scan = layout_.vkKeyScan(character);
    // A negative scan means no key on the layout types the character, so it arrives as a bare
    // character with no key and no modifiers pressed.
    if (scan < 0) {
        world_.typeCharacter(destination(), character, SimKeySource::Played);
        return;
    }
    // Bits 8 to 10 of the scan name the layout modifiers the character needs, which become
    // shortcut bits. The low byte is the virtual key to tap.
    const uint16_t needed = KeyCharacters::shortcutBitsOfLayoutModifiers(static_cast<uint8_t>((scan >> 8) & 7));
    tap(needed, static_cast<uint8_t>(scan & 0xFF));
}

std::vector<uint8_t> SimTextPlayer::pressModifiers(uint16_t modifiers) {
    std::vector<uint8_t> pressed;
    for (uint8_t key : vk::ModifierKeys) {
        if (!(modifiers & vk::modifierBitOf(key))) continue;
        if (std::find(held_.begin(), held_.end(), key) != held_.end()) continue;
        keyDown(key);
        pressed.push_back(key);
    }
    return pressed;
}

void SimTextPlayer::releaseInReverse(const std::vector<uint8_t>& keys) {
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) keyUp(*it);
}

void SimTextPlayer::keyDown(uint8_t virtualKey) {
    world_.keyEvent(destination(), virtualKey, false, SimKeySource::Played);
}

void SimTextPlayer::keyUp(uint8_t virtualKey) {
    world_.keyEvent(destination(), virtualKey, true, SimKeySource::Played);
}

// With target 0 the focus is read again at each key, so a focus change during a text redirects the
// rest of it.
WindowId SimTextPlayer::destination() const { return target_ != 0 ? target_ : world_.focus(); }

} // namespace tv
