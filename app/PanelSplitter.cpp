/*
 * Lets the user drag the splitter bar with the left mouse button. Each move while dragging, and
 * the release, passes OnMove the bar's top in parent coordinates. The top centres the bar on the
 * pointer and is clamped so the bar stays inside the parent.
 */
#include "app/PanelSplitter.h"

#include <QMouseEvent>
#include <algorithm>

namespace tv {

PanelSplitter::PanelSplitter(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setCursor(Qt::SplitVCursor);
    setFixedHeight(kThickness);
    setToolTip(QStringLiteral("Drag this bar to resize the panels"));
}

int PanelSplitter::topFor(QMouseEvent* event) const {
    // Without a parent the bar's own height bounds the range.
    const int parentHeight = parentWidget() ? parentWidget()->height() : height();
    // Half the bar's thickness (7 / 2 = 3) is subtracted so the pointer stays in the bar's middle:
    // a pointer at parent y 103 gives top 100.
    const int y = mapToParent(event->position().toPoint()).y() - kThickness / 2;
    // The bar stays inside the parent: in a 200-pixel parent the top ranges from 0 to 193. max
    // keeps the upper bound at 0 when the parent is shorter than the bar.
    return std::clamp(y, 0, std::max(0, parentHeight - kThickness));
}

void PanelSplitter::mousePressEvent(QMouseEvent* event) {
    // Only a left press starts a drag; any other press cancels one.
    dragging_ = event->button() == Qt::LeftButton;
}

void PanelSplitter::mouseMoveEvent(QMouseEvent* event) {
    // Moves count only while the left button is still held and someone listens.
    if (dragging_ && (event->buttons() & Qt::LeftButton) && OnMove) OnMove(topFor(event));
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent* event) {
    // The release reports the final position, and the drag ends whatever button was released.
    if (dragging_ && event->button() == Qt::LeftButton && OnMove) OnMove(topFor(event));
    dragging_ = false;
}

} // namespace tv
