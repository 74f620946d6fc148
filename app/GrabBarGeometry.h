#pragma once
// The grab bar's arithmetic, without a window: where the bar and its two windows go, how far a
// drag may take the pointer and which band a drag shows. All rectangles are in the parent's
// client coordinates.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace tv {

enum class GrabBarStyle { gbHorizontal, gbVertical };

// The pointer's range along the drag axis while dragging: lo up to hi - 1 (hi excluded).
struct GrabBarConfinement {
    int lo = 0, hi = 0;
    int clamp(int value) const;
    bool operator==(const GrabBarConfinement&) const = default;
};

namespace grabbar {

// Narrowed by half the thickness at the near edge and by half the thickness less one at the far
// edge, so the band never leaves the parent.
GrabBarConfinement Confinement(GrabBarStyle style, int thickness, QSize parentClient);
// The band a drag to point shows: across the parent's whole client area, centred on the point
// along the drag axis.
QRect DragBand(GrabBarStyle style, int thickness, QPoint point, QSize parentClient);
// The bar stretched across the parent inside its bevel; its position along the axis kept.
QRect FitToParent(GrabBarStyle style, int thickness, int bevel, QRect bar, QSize parentClient);
// Window A ends where the bar begins; window B begins after the bar and keeps its far edge.
// Sizes never go below 0.
QRect SizeWindowA(GrabBarStyle style, QRect bar, QRect windowA);
QRect SizeWindowB(GrabBarStyle style, int thickness, QRect bar, QRect windowB);

} // namespace grabbar

// A drag from the press to the release: the band shown, empty when no drag is under way.
class GrabBarDrag {
public:
    // The drag starts with the bar's own bounds as its band.
    void press(QRect barBounds, GrabBarConfinement confinement);
    // The band for a point of the parent, the point confined first; the new band when it
    // changed and is not empty.
    std::optional<QRect> move(GrabBarStyle style, int thickness, QPoint point, QSize parentClient);
    // Ends the drag: its last band, none when no drag was under way.
    std::optional<QRect> release();

    bool active() const { return active_; }
    QRect band() const { return band_; }
    GrabBarConfinement confinement() const { return confinement_; }

private:
    bool active_ = false;
    QRect band_;
    GrabBarConfinement confinement_;
};

} // namespace tv
