#include "store/ui/OverrideCursorGuard.h"

#include <QApplication>
#include <QCursor>

namespace tv {

OverrideCursorGuard::OverrideCursorGuard(TCursor cursor) {
    switch (cursor) {
    case crHourGlass: QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); break;
    case crArrow: QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor)); break;
    default: return;   // crDefault and numbers without a Qt shape: no override
    }
    overridden_ = true;
}

OverrideCursorGuard::~OverrideCursorGuard() {
    if (overridden_) QApplication::restoreOverrideCursor();
}

} // namespace tv
