/*
 * Computes where the grab bar and its two windows go, and tracks a drag from press to release,
 * without a window. The free functions choose the axis by style: a horizontal bar moves along y
 * and spans the width, a vertical one moves along x and spans the height. GrabBarDrag keeps the
 * band between press and release. It confines each pointer position with the confinement given at
 * press, then builds the band with DragBand.
 */
#include "app/GrabBarGeometry.h"

#include <algorithm>

namespace tv {

// Keeps value in lo to hi - 1. With lo 5 and hi 100, 2 gives 5 and 120 gives 99. If hi - 1 is
// below lo, lo wins.
int GrabBarConfinement::clamp(int value) const { return std::max(lo, std::min(value, hi - 1)); }

namespace grabbar {

namespace {
bool horizontal(GrabBarStyle style) { return style == GrabBarStyle::gbHorizontal; }
} // namespace

GrabBarConfinement Confinement(GrabBarStyle style, int thickness, QSize parentClient) {
    const int extent = horizontal(style) ? parentClient.height() : parentClient.width();
    // With thickness 6 and extent 200 the range is 3 up to 198 excluded. A band centred at 197
    // starts at 194 and ends on pixel 199, the last one of the parent.
    return {thickness / 2, extent - (thickness / 2 - 1)};
}

QRect DragBand(GrabBarStyle style, int thickness, QPoint point, QSize parentClient) {
    if (horizontal(style)) return {0, point.y() - thickness / 2, parentClient.width(), thickness};
    return {point.x() - thickness / 2, 0, thickness, parentClient.height()};
}

QRect FitToParent(GrabBarStyle style, int thickness, int bevel, QRect bar, QSize parentClient) {
    if (horizontal(style)) return {bevel, bar.top(), parentClient.width() - 2 * bevel, thickness};
    return {bar.left(), bevel, thickness, parentClient.height() - 2 * bevel};
}

QRect SizeWindowA(GrabBarStyle style, QRect bar, QRect windowA) {
    if (horizontal(style)) {
        // max(0, ...) stops a bar dragged above window A's top from giving a negative height.
        windowA.setHeight(std::max(0, bar.top() - windowA.top()));
    } else {
        windowA.setWidth(std::max(0, bar.left() - windowA.left()));
    }
    return windowA;
}

QRect SizeWindowB(GrabBarStyle style, int thickness, QRect bar, QRect windowB) {
    if (horizontal(style)) {
        const int bottom = windowB.top() + windowB.height();
        const int top = bar.top() + thickness;
        // Window B's far edge stays put. With B at top 100 and height 200, and a bar at 150 with
        // thickness 6, B becomes top 156 with height 144.
        return {windowB.left(), top, windowB.width(), std::max(0, bottom - top)};
    }
    const int right = windowB.left() + windowB.width();
    const int left = bar.left() + thickness;
    return {left, windowB.top(), std::max(0, right - left), windowB.height()};
}

} // namespace grabbar

void GrabBarDrag::press(QRect barBounds, GrabBarConfinement confinement) {
    active_ = true;
    band_ = barBounds;
    confinement_ = confinement;
}

std::optional<QRect> GrabBarDrag::move(GrabBarStyle style, int thickness, QPoint point, QSize parentClient) {
    if (!active_) return std::nullopt;
    if (style == GrabBarStyle::gbHorizontal) {
        point.setY(confinement_.clamp(point.y()));
    } else {
        point.setX(confinement_.clamp(point.x()));
    }
    const QRect band = grabbar::DragBand(style, thickness, point, parentClient);
    // An unchanged band is not reported, nor an empty one such as from a zero-sized parent. band_
    // keeps the last non-empty band, and that band is what release returns.
    if (band == band_ || band.isEmpty()) return std::nullopt;
    band_ = band;
    return band;
}

std::optional<QRect> GrabBarDrag::release() {
    if (!active_) return std::nullopt;
    active_ = false;
    const QRect band = band_;
    // Clearing the band leaves band() empty between drags.
    band_ = QRect();
    return band;
}

} // namespace tv
