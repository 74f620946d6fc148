#pragma once
// The notification area through QSystemTrayIcon. The entry is shown whenever it is added: Qt
// places it once a notification area appears. Qt's own context menu is never set, since Qt would
// open it by itself and a menu swapped meanwhile would not take.
#include <memory>

#include "platform/TrayIconBackend.h"

class QSystemTrayIcon;

namespace tv {

class QtTrayIconBackend : public TrayIconBackend {
public:
    QtTrayIconBackend();
    ~QtTrayIconBackend() override;

    void add(const QString& tip, const QIcon& icon) override;
    void modify(const QString& tip, const QIcon& icon) override;
    void remove() override;
    void popup(QMenu& menu, QPoint at) override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace tv
