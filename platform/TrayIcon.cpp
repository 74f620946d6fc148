#include "platform/TrayIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace tv {

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {}

TrayIcon::~TrayIcon() = default;

void TrayIcon::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void TrayIcon::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    update();
}

void TrayIcon::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TrayIcon::setMenu(QMenu* menu) {
    menu_ = menu;
    update();
}

bool TrayIcon::shown() const { return systemIcon_ && systemIcon_->isVisible(); }

void TrayIcon::click() {
    if (OnClick) OnClick();
}

void TrayIcon::doubleClick() {
    if (OnDblClick) OnDblClick();
}

void TrayIcon::update() {
    if (!enabled_ || !QSystemTrayIcon::isSystemTrayAvailable()) {
        if (systemIcon_) systemIcon_->hide();
        return;
    }
    if (!systemIcon_) {
        systemIcon_ = std::make_unique<QSystemTrayIcon>();
        connect(systemIcon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) click();
            if (reason == QSystemTrayIcon::DoubleClick) doubleClick();
        });
    }
    systemIcon_->setIcon(icon_);
    systemIcon_->setToolTip(tip());
    systemIcon_->setContextMenu(menu_);
    systemIcon_->show();
}

} // namespace tv
