#pragma once
// A splitter bar between two windows of the same parent. Dragging it with the left button shows
// an inverted band and, at the release, moves the bar; every move of the bar, by drag or by
// code, resizes its two windows. It keeps itself stretched across the parent and follows the
// parent's size changes (not while the window is minimised).
#include <QPointer>
#include <QRubberBand>
#include <QWidget>
#include <functional>

#include "app/GrabBarGeometry.h"

namespace tv {

class TGrabBar : public QWidget {
    Q_OBJECT
public:
    enum TBorderStyle { bsNone, bsSingle };
    static constexpr int kDefaultThickness = 8;

    explicit TGrabBar(QWidget* parent = nullptr);
    ~TGrabBar() override;

    // Unhooks the old parent, hooks the new one, then fits and sizes the windows.
    void SetParent(QWidget* parent);

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    GrabBarStyle Style() const { return style_; }
    // Sets the cursor and carries the thickness over to the other axis.
    void SetStyle(GrabBarStyle style);
    int Thickness() const { return thickness_; }
    // Equal or negative values are ignored.
    void SetThickness(int thickness);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on);
    QWidget* WindowA() const { return windowA_; }
    QWidget* WindowB() const { return windowB_; }
    // The bar itself and an unchanged value are ignored; otherwise the windows are sized.
    void SetWindowA(QWidget* window);
    void SetWindowB(QWidget* window);

    // Fired at the end of every drag, also after a click without movement.
    std::function<void()> OnMove;
    // Runs after the windows were sized, in place of the parent's alignment.
    std::function<void()> OnRealign;

    // The bounds, then the two windows follow.
    void SetBounds(QRect bounds);
    void FitToParent();
    void SizeWindows();
    // The parent's bevel: its frame width when it is a frame, else 0.
    int ParentBevel() const;

    // The drag under way (its band empty when none is).
    const GrabBarDrag& Drag() const { return drag_; }
    QRubberBand* DragBand() const { return band_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AttachToParent();
    void HookParent();
    void UnhookParent();
    void SizeWindowA();
    void SizeWindowB();
    QSize parentClient() const;

    TBorderStyle borderStyle_ = bsSingle;
    GrabBarStyle style_ = GrabBarStyle::gbHorizontal;
    int thickness_ = kDefaultThickness;
    bool ctl3D_ = true;
    QPointer<QWidget> windowA_;
    QPointer<QWidget> windowB_;
    QPointer<QWidget> hooked_;
    QPointer<QRubberBand> band_;
    GrabBarDrag drag_;
};

} // namespace tv
