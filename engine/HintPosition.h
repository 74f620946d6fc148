#pragma once
// Where the hint box goes on the screen: at the caret when it is inside the window of the last
// key, else just below that window; kept on the screen. No widgets, so every rule is checked on
// its own.
#include <optional>

#include "platform/Desktop.h"
#include "platform/HookLibrary.h"

namespace tv {

struct HintBoxSize {
    int width = 0, height = 0;
};

struct HintPoint {
    int x = 0, y = 0;
    bool operator==(const HintPoint&) const = default;
};

// window: the screen rectangle of the window of the last key, none without a window. caret: the
// caret in screen pixels, none when not asked for. The caret counts only with trackCaret and
// when it lies inside the rectangle, edges included, but not exactly on its top-left corner
// (what a caret answer of the window's own corner means). A box that would pass the screen's
// right edge stays 2 pixels inside; one that reaches its bottom goes above the window, and
// where that is above the screen, 2 pixels above the screen's bottom.
HintPoint hintPosition(std::optional<WindowRect> window, std::optional<CaretPos> caret, bool trackCaret,
                       HintBoxSize box, ScreenSize screen);

} // namespace tv
