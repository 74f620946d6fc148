/*
 * Runs the engine step for the key's phase and, when the engine passes, classifies the shortcut
 * through the file-shortcut and hot-key tables; the route says what to answer, which focus pairs
 * to store and whether an act phase follows.
 */
#include "engine/KeyRouter.h"

#include "store/core/KeyNames.h"

namespace tv {
namespace {

constexpr int kDecideBit = 1;
constexpr int kActBit = 2;
constexpr uint8_t kAboutToInsert = 8;

int engineStep(uint16_t shortcut, int phase, KeyRouteEngine* engine, std::string& text) {
    if (!engine) return 0;
    // The decide bit is tested first, so a phase with both bits only decides.
    if (phase & kDecideBit) {
        return engine->AutoReplaceKeyDown(ShortcutKey(shortcut), (shortcut & scShift) != 0, (shortcut & scCtrl) != 0,
                                          (shortcut & scAlt) != 0);
    }
    if (phase & kActBit) {
        std::string given;
        // Any answer other than 2 drops the text the engine wrote, so the replacement stays empty.
        if (engine->AutoReplaceGetText(given) != 2) return 0;
        text = std::move(given);
        return 2;
    }
    // Neither bit set: the hint step, which never claims the key.
    engine->AutoReplaceShowHint();
    return 0;
}

void classify(uint16_t shortcut, const ShortcutTableQuery& tables, KeyRoute& route) {
    if (tables.IsFileShortcut(shortcut)) {
        route.kind = KeyKind::FileShortcut;
        return;
    }
    const int row = tables.HotKeyTableRow(shortcut);
    if (row < 0) {
        route.kind = KeyKind::Unknown;
    } else if (row == 0) {
        route.kind = KeyKind::HotKey;
    } else {
        route.kind = KeyKind::EntryShortcut;
        route.hotKeyRow = row;
    }
}

} // namespace

KeyRoute routeHookKey(uint16_t shortcut, int phase, const KeyRouteState& state, WindowId callingWindow,
                      KeyRouteEngine* engine, const ShortcutTableQuery& tables, Desktop& desktop) {
    KeyRoute route;
    const WindowId caller = callingWindow;
    try {
        // Keys come in runs from one window: the window in front is asked when the caller changes.
        if (caller != state.mainWindow) {
            route.keyFocus = state.keyFocus && state.keyFocus->focus == caller ? *state.keyFocus
                                                                              : FocusPair{caller, desktop.foregroundWindow()};
        }
        // With a target process set, keys from no window or from another process return before the
        // engine sees them, keeping only the focus pair.
        if (state.targetProcess && (caller == 0 || desktop.windowProcessId(caller) != *state.targetProcess)) {
            return route;
        }
        route.engineAnswer = engineStep(shortcut, phase, engine, route.replacement);
        if (route.engineAnswer == 0) {
            classify(shortcut, tables, route);
            if (route.kind == KeyKind::Unknown) {
                route.watchAgain = state.hookState == kAboutToInsert && !state.secondInstance;
                return route;
            }
        } else {
            route.kind = KeyKind::Engine;
        }
        // Outside the act phase, any claim, whether by the engine or by a table, answers 1 and
        // stops there.
        if (!(phase & kActBit)) {
            route.result = 1;
            return route;
        }
        // Keys typed into the main window itself get no act effects.
        if (caller == state.mainWindow) return route;
        if (!state.inputFieldMode) route.targetFocus = route.keyFocus;   // the same caller's pair
        route.act = true;
    } catch (...) {
        // Only the focus pair is kept across the reset; every other field returns to its default.
        const std::optional<FocusPair> keyFocus = route.keyFocus;
        route = KeyRoute();
        route.keyFocus = keyFocus;
    }
    return route;
}

} // namespace tv
