/*
 * Keeps the icon, caption and enabled flag, and pushes each change to a backend, which is a
 * QtTrayIconBackend when none is given. update chooses add, modify or remove from shown_, so the
 * backend gets add only on the first show after being hidden. Activations from the backend go to
 * the OnClick and OnDblClick callbacks or to the context menu.
 */
#include "platform/TrayIcon.h"

#include <QCursor>
#include <QMenu>

#include "platform/QtTrayIconBackend.h"

namespace tv {

TrayIcon::TrayIcon(std::unique_ptr<TrayIconBackend> backend, QObject* parent)
    : QObject(parent), backend_(backend ? std::move(backend) : std::make_unique<QtTrayIconBackend>()) {
    backend_->activated = [this](TrayActivation activation) {
        switch (activation) {
        case TrayActivation::Trigger: click(); break;
        case TrayActivation::DoubleClick: doubleClick(); break;
        case TrayActivation::Context: contextClick(); break;
        }
    };
}

TrayIcon::~TrayIcon() {
    // The callback captures this, so it is cleared before the object goes away.
    backend_->activated = nullptr;
    if (shown_) backend_->remove();
}

void TrayIcon::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void TrayIcon::setEnabled(bool enabled) {
    // An unchanged flag skips update, so repeated calls do not touch the backend.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    update();
}

void TrayIcon::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TrayIcon::click() {
    if (OnClick) OnClick();
}

void TrayIcon::doubleClick() {
    // A double click runs OnDblClick and then OnClick as well.
    if (OnDblClick) OnDblClick();
    if (OnClick) OnClick();
}

void TrayIcon::contextClick() {
    if (menu_) backend_->popup(*menu_, QCursor::pos());
}

void TrayIcon::update() {
    if (!enabled_) {
        if (shown_) backend_->remove();
        shown_ = false;
        return;
    }
    if (shown_) {
        backend_->modify(tip(), icon_);
    } else {
        backend_->add(tip(), icon_);
    }
    shown_ = true;
}

} // namespace tv
