#pragma once
// The simulated desktop the fakes share: windows with their text, the focus, the keyboard's
// state and which instance owns the keyboard hooks. Key events that reach a window change its
// text as an editor would. Safe to use from several threads.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Desktop.h"
#include "platform/KeyCharacters.h"
#include "platform/WindowId.h"

namespace tv {

class HookSink;
class SimHookBackend;

struct SimWindow {
    SimWindow() = default;
    explicit SimWindow(WindowId id, std::string text = {}, uint32_t processId = 0, WindowRect rect = {})
        : id(id), processId(processId), rect(rect), text(std::move(text)) {}

    WindowId id = 0;
    uint32_t processId = 0;
    WindowRect rect;
    std::string text;         // cp1252 bytes; typing appends at the end
    std::string className;    // cp1252 bytes; empty: the window has none
    bool exists = true;
    int caretX = 0, caretY = 0;   // screen pixels
};

enum class SimKeySource : uint8_t { User, Played, Synthetic };

// One key event that reached a window.
struct SimKeyEvent {
    WindowId window = 0;
    uint8_t virtualKey = 0;   // 0: a character typed without a key of the layout
    uint16_t modifiers = 0;   // shortcut bits of the modifier keys down at the event
    bool up = false;
    int character = -1;       // the character the press typed, -1 none
    SimKeySource source = SimKeySource::User;
    bool operator==(const SimKeyEvent&) const = default;
};

struct SimHookOwner {
    WindowId mainWindow = 0;
    HookSink* sink = nullptr;
    SimHookBackend* backend = nullptr;   // null: another program that a test set up
};

class SimWorld {
public:
    SimWorld() = default;
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    // Windows. Adding a window with an id that is known replaces it.
    void addWindow(const SimWindow& window);
    void destroyWindow(WindowId window);   // it stops existing and loses the focus
    bool windowExists(WindowId window) const;
    std::optional<SimWindow> window(WindowId window) const;
    std::string windowText(WindowId window) const;
    void setWindowText(WindowId window, const std::string& text);
    void setCaret(WindowId window, int x, int y);
    // The windows that exist, the top of the stacking order first (at first the order made).
    std::vector<SimWindow> windows() const;
    // To the top of the stacking order; false for a window that does not exist.
    bool raiseWindow(WindowId window);

    WindowId focus() const;
    bool setFocus(WindowId window);   // false for a window that does not exist; 0 clears it

    // Keyboard state.
    bool isKeyDown(uint8_t virtualKey) const;
    bool isKeyToggled(uint8_t virtualKey) const;
    void setKeyToggled(uint8_t virtualKey, bool on);
    uint16_t heldModifiers() const;   // shortcut bits of Shift, Ctrl and Alt while down

    // A key goes down or up. With a window it reaches that window (0: none, only the keyboard
    // state changes): BackSpace deletes one character (CR LF as one), Return adds CR LF, a key
    // that types a character with the modifiers down adds it, other keys change nothing.
    // Returns the character the press typed, -1 for none and for every release.
    int keyEvent(WindowId window, uint8_t virtualKey, bool up, SimKeySource source);
    // A character that no key types arrives in window as it is.
    void typeCharacter(WindowId window, uint8_t character, SimKeySource source);

    std::vector<SimKeyEvent> keyLog() const;
    void clearKeyLog();

    // Ownership of the keyboard hooks.
    SimHookOwner hookOwner() const;
    // Another instance owns the hooks (its main window, and the sink that receives its hand-over).
    void presetHookOwner(WindowId mainWindow, HookSink* sink = nullptr);
    // The backend becomes the owner unless another one is; true when it owns them afterwards.
    bool claimHooks(const SimHookOwner& candidate);
    void releaseHooks(const SimHookBackend* backend);   // only when that backend owns them

private:
    SimWindow* find(WindowId window);
    const SimWindow* find(WindowId window) const;
    const KeyCharacters& characters();   // caller holds mutex_
    uint16_t heldModifiersLocked() const;
    int applyPress(SimWindow* target, uint8_t virtualKey, uint16_t modifiers);

    mutable std::mutex mutex_;
    std::vector<SimWindow> windows_;
    WindowId focus_ = 0;
    std::set<uint8_t> keysDown_;
    std::set<uint8_t> keysToggled_;
    std::vector<SimKeyEvent> keyLog_;
    SimHookOwner owner_;
    bool hasOwner_ = false;
    std::shared_ptr<const KeyboardLayout> layout_;
    std::optional<KeyCharacters> characters_;
};

} // namespace tv
