/*
 * Drives one QSystemTrayIcon, created lazily by the first add and kept until destruction. add
 * shows it, modify changes its icon and tip, and remove only hides it. Clicks reach the activated
 * callback as TrayActivation values.
 */
#include "platform/QtTrayIconBackend.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace tv {

QtTrayIconBackend::QtTrayIconBackend() = default;

QtTrayIconBackend::~QtTrayIconBackend() = default;

void QtTrayIconBackend::add(const QString& tip, const QIcon& icon) {
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>();
        // Connected only once, when the icon is created, so repeated adds do not stack handlers.
        // Activation reasons other than the three below are dropped.
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            if (!activated) return;
            switch (reason) {
            case QSystemTrayIcon::Trigger: activated(TrayActivation::Trigger); break;
            case QSystemTrayIcon::DoubleClick: activated(TrayActivation::DoubleClick); break;
            case QSystemTrayIcon::Context: activated(TrayActivation::Context); break;
            default: break;
            }
        });
    }
    modify(tip, icon);
    icon_->show();
}

void QtTrayIconBackend::modify(const QString& tip, const QIcon& icon) {
    // Before the first add there is no icon, so modify does nothing.
    if (!icon_) return;
    icon_->setIcon(icon);
    icon_->setToolTip(tip);
}

void QtTrayIconBackend::remove() {
    if (icon_) icon_->hide();
}

void QtTrayIconBackend::popup(QMenu& menu, QPoint at) { menu.popup(at); }

} // namespace tv
