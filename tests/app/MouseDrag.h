#pragma once
// A left-button drag on a widget, point by point in its parent's coordinates. QTest's own move
// does not say that the button is held, so the moves are sent as events of their own.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace tv::test {

inline void pressInParent(QWidget* widget, QPoint at) {
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->mapFromParent(at));
}

inline void dragInParent(QWidget* widget, QPoint to) {
    const QPoint local = widget->mapFromParent(to);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(widget->mapToGlobal(local)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(widget, &move);
}

inline void releaseInParent(QWidget* widget, QPoint at) {
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromParent(at));
}

} // namespace tv::test
