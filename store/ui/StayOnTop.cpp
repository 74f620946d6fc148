/*
 * Sets or clears a window's stay-on-top flag, showing a visible window again without activating
 * it.
 */
#include "store/ui/StayOnTop.h"

#include <QWidget>

namespace tv {

void SetStayOnTop(QWidget& window, bool onTop) {
    // A flag that already matches returns at once, with no second show.
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    const bool visible = window.isVisible();
    window.setAttribute(Qt::WA_ShowWithoutActivating, true);
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) window.show();
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

} // namespace tv
