/*
 * Places the hint box at the caret or below the window, then pulls the point back onto the screen:
 * first against the right edge, then against the bottom.
 */
#include "engine/HintPosition.h"

namespace tv {
namespace {

constexpr int kWindowGap = 2;
constexpr int kCaretOffsetX = 8;
constexpr int kCaretOffsetY = 21;

bool caretInside(const WindowRect& rect, const CaretPos& caret) {
    const bool inside = caret.x >= rect.left && caret.x <= rect.right && caret.y >= rect.top && caret.y <= rect.bottom;
    const bool onTopLeftCorner = caret.x == rect.left && caret.y == rect.top;
    return inside && !onTopLeftCorner;
}

} // namespace

HintPoint hintPosition(std::optional<WindowRect> window, std::optional<CaretPos> caret, bool trackCaret,
                       HintBoxSize box, ScreenSize screen) {
    HintPoint at;
    // Without a window the rectangle is all zeros, so the point stays at (0, 0) and the bottom
    // rule measures from a top of 0.
    const WindowRect rect = window.value_or(WindowRect{});
    if (window) {
        if (trackCaret && caret && caretInside(rect, *caret)) {
            at = {caret->x + kCaretOffsetX, caret->y + kCaretOffsetY};
        } else {
            at = {rect.left + kWindowGap, rect.bottom + kWindowGap};
        }
    }
    if (at.x + box.width > screen.width) at.x = screen.width - box.width - kWindowGap;
    // The test is >=, so a box that ends exactly on the bottom edge also moves; e.g. screen 768,
    // box 40, window bottom 730 gives y 732, and 772 reaches 768.
    if (at.y + box.height >= screen.height) {
        at.y = rect.top - box.height - kWindowGap;
        // A window that starts at the screen's top (a maximised one) leaves no room above it.
        if (at.y < 0) at.y = screen.height - box.height - kWindowGap;
    }
    return at;
}

} // namespace tv
