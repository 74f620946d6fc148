#pragma once
// The program's icon in the notification area: a tip text, a menu on the right button and click
// events. Without a notification area (offscreen, a desktop without one) the icon keeps its state
// and shows nowhere; the events can still be raised from code.
#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace tv {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int kTipLength = 62;

    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    void setIcon(const QIcon& icon);
    // Present in the notification area while enabled; false after creation.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // The tip shows the first kTipLength characters.
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    QString tip() const { return caption_.left(kTipLength); }
    void setMenu(QMenu* menu);
    QMenu* menu() const { return menu_; }
    // Shown in a notification area at the moment.
    bool shown() const;

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // What the notification area reports: a left click, a double click (which comes after the
    // click of its first press).
    void click();
    void doubleClick();

private:
    void update();

    bool enabled_ = false;
    QString caption_;
    QIcon icon_;
    QMenu* menu_ = nullptr;
    std::unique_ptr<QSystemTrayIcon> systemIcon_;
};

} // namespace tv
