#pragma once
// The program's icon in the notification area: a tip text, a menu on the right button and click
// events. The area itself is a backend: Qt's system tray icon in the program, a recording one in
// tests. Without a notification area the icon keeps its state and shows nowhere; the events can
// still be raised from code.
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/TrayIconBackend.h"


namespace tv {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int kTipLength = 62;

    // Null: the Qt backend.
    explicit TrayIcon(std::unique_ptr<TrayIconBackend> backend = nullptr, QObject* parent = nullptr);
    // Removes a shown entry.
    ~TrayIcon() override;

    void setIcon(const QIcon& icon);
    // Present in the notification area while enabled; false after creation.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // The tip shows the first kTipLength characters.
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    QString tip() const { return caption_.left(kTipLength); }
    // The right button's menu; none: the right button does nothing.
    void setMenu(QMenu* menu) { menu_ = menu; }
    QMenu* menu() const { return menu_; }
    // The entry has been added to the notification area.
    bool shown() const { return shown_; }

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // What the notification area reports. A double click comes after the click of its first
    // press and fires OnDblClick, then OnClick again; the right button opens the menu at the
    // pointer.
    void click();
    void doubleClick();
    void contextClick();

private:
    void update();

    std::unique_ptr<TrayIconBackend> backend_;
    bool enabled_ = false;
    bool shown_ = false;
    QString caption_;
    QIcon icon_;
    QPointer<QMenu> menu_;
};

} // namespace tv
