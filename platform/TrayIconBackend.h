#pragma once
// The notification area as the tray icon uses it: the icon's entry is added, changed and removed,
// a menu pops up at a point, and the area reports the user's clicks back.
#include <QIcon>
#include <QPoint>
#include <QString>
#include <functional>

class QMenu;

namespace tv {

enum class TrayActivation { Trigger, DoubleClick, Context };

class TrayIconBackend {
public:
    virtual ~TrayIconBackend() = default;
    virtual void add(const QString& tip, const QIcon& icon) = 0;
    virtual void modify(const QString& tip, const QIcon& icon) = 0;
    virtual void remove() = 0;
    virtual void popup(QMenu& menu, QPoint at) = 0;

    // Set by the icon: what the area reports.
    std::function<void(TrayActivation)> activated;
};

} // namespace tv
