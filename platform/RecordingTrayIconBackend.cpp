/*
 * Writes each tray call as a text entry into calls_ and hands it to onCall, while report feeds
 * clicks to the activated callback.
 */
#include "platform/RecordingTrayIconBackend.h"

namespace tv {

void RecordingTrayIconBackend::record(const QString& call) {
    calls_ << call;
    if (onCall) onCall(call);
}

void RecordingTrayIconBackend::add(const QString& tip, const QIcon&) { record(QStringLiteral("add ") + tip); }

void RecordingTrayIconBackend::modify(const QString& tip, const QIcon&) { record(QStringLiteral("modify ") + tip); }

void RecordingTrayIconBackend::remove() { record(QStringLiteral("remove")); }

void RecordingTrayIconBackend::popup(QMenu& menu, QPoint) {
    // The menu is only remembered, never opened; the pointer is kept until the next popup replaces
    // it.
    lastPopup_ = &menu;
    record(QStringLiteral("popup"));
}

void RecordingTrayIconBackend::report(TrayActivation activation) {
    if (activated) activated(activation);
}

} // namespace tv
