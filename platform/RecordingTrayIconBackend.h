#pragma once
// A notification area that writes down what the icon asks of it ("add TIP", "modify TIP",
// "remove", "popup") and lets a test report clicks as the area would.
#include <QStringList>

#include "platform/TrayIconBackend.h"

namespace tv {

class RecordingTrayIconBackend : public TrayIconBackend {
public:
    void add(const QString& tip, const QIcon& icon) override;
    void modify(const QString& tip, const QIcon& icon) override;
    void remove() override;
    void popup(QMenu& menu, QPoint at) override;

    // What the area reports: a click, the second press of a double click, the right button.
    void report(TrayActivation activation);

    const QStringList& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    QMenu* lastPopup() const { return lastPopup_; }
    // Called after each entry is written down (the probe prints it at once).
    std::function<void(const QString& call)> onCall;

private:
    void record(const QString& call);

    QStringList calls_;
    QMenu* lastPopup_ = nullptr;
};

} // namespace tv
