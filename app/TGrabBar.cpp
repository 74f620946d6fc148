/*
 * Implements the splitter bar as a child of the parent it splits, leaving the rectangle arithmetic
 * to the grabbar functions and GrabBarDrag. AttachToParent makes the rubber band on the parent and
 * filters the parent's events, so a parent resize refits the bar and resizes the two windows;
 * SetParent undoes this for the old parent first. A left-button drag fixes a confinement at the
 * press and moves the band within it. At the release the bar moves along its one axis, then
 * SetBounds resizes windows A and B and OnRealign runs.
 */
#include "app/TGrabBar.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace tv {

namespace {
Qt::CursorShape cursorFor(GrabBarStyle style) {
    // A horizontal bar is dragged up and down, so it gets the vertical split cursor; a vertical
    // bar gets the horizontal one.
    return style == GrabBarStyle::gbHorizontal ? Qt::SplitVCursor : Qt::SplitHCursor;
}
} // namespace

TGrabBar::TGrabBar(QWidget* parent) : QWidget(parent) {
    setCursor(cursorFor(style_));
    // The thickness goes into the height, the cross axis of the default horizontal style.
    resize(width(), thickness_);
    AttachToParent();
}

TGrabBar::~TGrabBar() {
    // The filter comes off the parent before the bar goes, so the parent stops passing its events
    // to a widget being destroyed.
    UnhookParent();
    delete band_;
}

void TGrabBar::SetParent(QWidget* parent) {
    UnhookParent();
    // The band is made again on the new parent; QPointer clears itself when the band is deleted,
    // so a later delete finds null.
    delete band_;
    setParent(parent);
    AttachToParent();
    if (parent) show();
}

void TGrabBar::AttachToParent() {
    // Without a parent there is nothing to fit, hook or size, and no band is made.
    if (!parentWidget()) return;
    band_ = new QRubberBand(QRubberBand::Rectangle, parentWidget());
    band_->hide();
    HookParent();
    FitToParent();
    SizeWindows();
}

void TGrabBar::HookParent() {
    hooked_ = parentWidget();
    if (hooked_) hooked_->installEventFilter(this);
}

void TGrabBar::UnhookParent() {
    if (hooked_) hooked_->removeEventFilter(this);
    hooked_ = nullptr;
}

bool TGrabBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == hooked_ && event->type() == QEvent::Resize) {
        // Resizes while the top-level window is minimised are ignored, so the bar and its windows
        // keep their sizes for the restore.
        const QWidget* top = hooked_->window();
        if (!(top->windowState() & Qt::WindowMinimized)) {
            FitToParent();
            SizeWindows();
        }
    }
    return QWidget::eventFilter(watched, event);
}

QSize TGrabBar::parentClient() const { return parentWidget() ? parentWidget()->size() : QSize(); }

int TGrabBar::ParentBevel() const {
    // Only a QFrame has a frame width; any other parent counts as 0.
    const auto* frame = qobject_cast<const QFrame*>(parentWidget());
    return frame ? frame->frameWidth() : 0;
}

void TGrabBar::FitToParent() {
    if (!parentWidget()) return;
    const QRect fitted = grabbar::FitToParent(style_, thickness_, ParentBevel(), geometry(), parentClient());
    // setGeometry raises move and resize events, which call FitToParent again; with the rectangle
    // now unchanged, that second call ends at this test.
    if (fitted != geometry()) setGeometry(fitted);
    update();
}

void TGrabBar::SetBounds(QRect bounds) {
    setGeometry(bounds);
    SizeWindows();
}

void TGrabBar::SizeWindows() {
    if (!parentWidget()) return;
    if (windowA_) SizeWindowA();
    if (windowB_) SizeWindowB();
    // OnRealign runs even when neither window is set.
    if (OnRealign) OnRealign();
}

void TGrabBar::SizeWindowA() { windowA_->setGeometry(grabbar::SizeWindowA(style_, geometry(), windowA_->geometry())); }

void TGrabBar::SizeWindowB() {
    windowB_->setGeometry(grabbar::SizeWindowB(style_, thickness_, geometry(), windowB_->geometry()));
}

void TGrabBar::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitToParent();
}

void TGrabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitToParent();
}

void TGrabBar::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    update();
}

void TGrabBar::SetStyle(GrabBarStyle style) {
    if (style == style_) return;
    style_ = style;
    setCursor(cursorFor(style_));
    // The thickness stays; it now runs along the other axis.
    FitToParent();
}

void TGrabBar::SetThickness(int thickness) {
    // A negative thickness is ignored, but 0 is accepted.
    if (thickness == thickness_ || thickness < 0) return;
    thickness_ = thickness;
    QRect bounds = geometry();
    // Only the cross-axis size changes: the height of a horizontal bar, the width of a vertical
    // one.
    if (style_ == GrabBarStyle::gbHorizontal) {
        bounds.setHeight(thickness);
    } else {
        bounds.setWidth(thickness);
    }
    SetBounds(bounds);
}

void TGrabBar::SetCtl3D(bool on) {
    if (on == ctl3D_) return;
    ctl3D_ = on;
    update();
}

void TGrabBar::SetWindowA(QWidget* window) {
    if (window == this || window == windowA_) return;
    windowA_ = window;
    SizeWindows();
}

void TGrabBar::SetWindowB(QWidget* window) {
    if (window == this || window == windowB_) return;
    windowB_ = window;
    SizeWindows();
}

void TGrabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Window);
    // With bsSingle the outline takes the text colour and the bevel sits 1 pixel inside it;
    // otherwise the outline matches the fill and the bevel starts at the edge.
    const bool single = borderStyle_ == bsSingle;
    const int d = single ? 1 : 0;
    const int w = width(), h = height();
    painter.setPen(single ? palette().color(QPalette::WindowText) : colour);
    painter.setBrush(colour);
    painter.drawRect(0, 0, w - 1, h - 1);
    if (!ctl3D_) return;
    // The bevel is white along the left and top edges and grey along the right and bottom.
    painter.setPen(Qt::white);
    painter.drawPolyline(QPolygon({QPoint(d, h - d - 1), QPoint(d, d), QPoint(w - d - 1, d)}));
    painter.setPen(QColor(128, 128, 128));
    painter.drawPolyline(QPolygon({QPoint(w - d - 1, d), QPoint(w - d - 1, h - d - 1), QPoint(d, h - d - 1)}));
}

void TGrabBar::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !parentWidget()) return;
    // Qt cannot hold the pointer inside a rectangle: the drag clamps the point instead.
    drag_.press(geometry(), grabbar::Confinement(style_, thickness_, parentClient()));
    if (band_) {
        band_->setGeometry(drag_.band());
        band_->show();
    }
}

void TGrabBar::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || !parentWidget()) return;
    // The pointer in the parent's coordinates, where the band and the confinement are kept; when
    // drag_.move returns no rectangle the band stays where it is.
    const QPoint point = mapToParent(event->position().toPoint());
    const auto band = drag_.move(style_, thickness_, point, parentClient());
    if (band && band_) band_->setGeometry(*band);
}

void TGrabBar::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // No result means no drag was under way, for instance after a press that found no parent, and
    // then OnMove is not fired either.
    const auto band = drag_.release();
    if (!band) return;
    if (band_) band_->hide();
    // An empty band, as after a click without movement, leaves the bar where it is but still
    // reaches OnMove.
    if (!band->isEmpty()) {
        QRect bounds = geometry();
        if (style_ == GrabBarStyle::gbHorizontal) {
            // Only the band's position along the drag axis is taken; the bar's length stays as it
            // was.
            bounds.moveTop(band->top());
        } else {
            bounds.moveLeft(band->left());
        }
        SetBounds(bounds);
        update();
    }
    if (OnMove) OnMove();
}

} // namespace tv
