/*
 * Posts a click that runs after the current event. A button gets a queued call to its own click();
 * any other widget gets a posted left press and then a release at its top-left corner.
 */
#include "store/ui/PostClick.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tv {
namespace {

void postMouse(QWidget* widget, QEvent::Type type, Qt::MouseButtons buttonsAfter) {
    const QPointF local(0, 0);
    // The global point comes from where the widget stands when the event is posted, not when it is
    // delivered.
    const QPointF global = widget->mapToGlobal(QPoint(0, 0));
    QCoreApplication::postEvent(widget, new QMouseEvent(type, local, local, global, Qt::LeftButton,
                                                        buttonsAfter, Qt::NoModifier));
}

} // namespace

void PostClick(QWidget* widget) {
    if (!widget) return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Queued, so click() runs from the event loop after the caller returns.
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        return;
    }
    postMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
    postMouse(widget, QEvent::MouseButtonRelease, Qt::NoButton);
}

} // namespace tv
