/*
 * Computes a window's rectangle from the screen size, its designed size and any saved placement.
 * The arithmetic runs in 64 bits, so large or negative saved values cannot overflow before the
 * result is clamped back to int.
 */
#include "store/core/FormPlacement.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace tv {
namespace {

int clampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

FormRect CenterFormRect(ScreenExtent screen, int width, int height) {
    FormRect rect{0, 0, width, height};
    // Example: a 1024x768 screen and a 400x300 window give top 234 and left 312; a window taller
    // than the screen gets top 0.
    rect.top = std::max(0, clampToInt((int64_t(screen.height) - height) / 2));
    rect.left = std::max(0, clampToInt((int64_t(screen.width) - width) / 2));
    return rect;
}

FormRect PlaceForm(ScreenExtent screen, int designedWidth, int designedHeight,
                   const SavedPlacement& saved, bool sizeable, int percent) {
    const FormRect centred = CenterFormRect(screen, designedWidth, designedHeight);
    int64_t top = saved.top.value_or(centred.top);
    int64_t left = saved.left.value_or(centred.left);
    int64_t width = centred.width;
    int64_t height = centred.height;
    if (sizeable) {
        if (saved.width) width = std::llabs(int64_t(*saved.width));
        if (saved.height) height = std::llabs(int64_t(*saved.height));
    }
    const int64_t share = std::clamp(percent, 0, 100);
    const int64_t visibleHeight = height * share / 100;
    const int64_t visibleWidth = width * share / 100;
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    // Example: screen height 800, saved height 600, percent 50: 300 rows must show, so a saved top
    // of 700 moves up to 500.
    if (top + visibleHeight > screen.height) top = screen.height - visibleHeight;
    if (left + visibleWidth > screen.width) left = screen.width - visibleWidth;
    // Only a window whose visible part is larger than the screen is still negative at this point.
    if (top < 0) top = 100;
    if (left < 0) left = 100;
    return {clampToInt(left), clampToInt(top), clampToInt(width), clampToInt(height)};
}

} // namespace tv
