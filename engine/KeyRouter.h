#pragma once
// The routing of one key event of the keyboard layer: to the auto-replace engine, to a file
// shortcut, to the hot key or to an entry's own shortcut. The routing decides and says which
// windows to remember; what the act phase then does to the main window is the window's own work,
// so the decide phase never touches a widget, pumps events or shows a box.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ShortcutTableQuery.h"
#include "platform/Desktop.h"
#include "platform/WindowId.h"

namespace tv {

// The three engine steps a key event can take.
class KeyRouteEngine {
public:
    virtual ~KeyRouteEngine() = default;
    // Decide phase: 1 claims the key.
    virtual int AutoReplaceKeyDown(uint8_t virtualKey, bool shift, bool ctrl, bool alt) = 0;
    // Act phase: 2 with the text to type, else 0.
    virtual int AutoReplaceGetText(std::string& text) = 0;
    // A key event without phase.
    virtual void AutoReplaceShowHint() = 0;
};

// The focused window and the window in front.
struct FocusPair {
    WindowId focus = 0;
    WindowId window = 0;
    bool operator==(const FocusPair&) const = default;
};

enum class KeyKind : uint8_t { Engine, FileShortcut, HotKey, EntryShortcut, Unknown };

// What the routing reads of the main window.
struct KeyRouteState {
    WindowId mainWindow = 0;
    std::optional<uint32_t> targetProcess;   // /TARGETPROCESS=
    bool inputFieldMode = false;
    bool secondInstance = false;
    uint8_t hookState = 0;
    std::optional<FocusPair> keyFocus;   // the pair remembered at the key before
};

struct KeyRoute {
    int result = 0;                        // the answer to the keyboard layer
    int engineAnswer = 0;                  // E: 1 claimed, 2 a replacement text, else 0
    std::string replacement;               // the text, when E is 2
    KeyKind kind = KeyKind::Unknown;
    int hotKeyRow = -1;                    // the entry's row of the hot-key table
    std::optional<FocusPair> keyFocus;     // FKeyFocus, FKeyWindow become these
    std::optional<FocusPair> targetFocus;  // FTargetFocus, FTargetWindow become these
    bool watchAgain = false;               // hook state 8 goes back to 1
    bool act = false;                      // the act phase has effects to carry out
};

// phase: HOOK_PHASE_DECIDE, HOOK_PHASE_ACT or HOOK_PHASE_HINT (bits 1 and 2 of the message).
// callingWindow: GetCallingHwnd for this event. A null engine answers 0. Never raises: an
// exception of the engine or a table gives result 0 and no act phase.
KeyRoute routeHookKey(uint16_t shortcut, int phase, const KeyRouteState& state, WindowId callingWindow,
                      KeyRouteEngine* engine, const ShortcutTableQuery& tables, Desktop& desktop);

} // namespace tv
