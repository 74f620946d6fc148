#include "platform/x11/PasteWatch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <X11/X.h>

namespace tv {

PasteWatch::PasteWatch() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installNativeEventFilter(this);
        installed_ = true;
    }
}

PasteWatch::~PasteWatch() {
    if (installed_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool PasteWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    // The generic event's first byte is its type; the top bit marks a sent event.
    const uint8_t type = *static_cast<const uint8_t*>(message) & 0x7F;
    if (type == SelectionRequest) {
        // The request is answered (and the answer flushed) in this same dispatch: the queued
        // call runs after it.
        QMetaObject::invokeMethod(&context_, [this] { noteAnswered(); }, Qt::QueuedConnection);
    }
    return false;
}

void PasteWatch::noteAnswered() {
    std::lock_guard lock(mutex_);
    ++answered_;
    changed_.notify_all();
}

uint64_t PasteWatch::answered() {
    std::lock_guard lock(mutex_);
    return answered_;
}

bool PasteWatch::waitBeyond(uint64_t seen, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return answered_ > seen; });
}

} // namespace tv
