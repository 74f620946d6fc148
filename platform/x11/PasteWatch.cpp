#include "platform/x11/PasteWatch.h"

#include <QGuiApplication>
#include <QMetaObject>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/x11/X11ErrorTrap.h"

namespace tv {
namespace {

bool isTextTargetName(const std::string& name) {
    return name == "UTF8_STRING" || name == "STRING" || name == "TEXT" || name == "COMPOUND_TEXT" ||
           name.rfind("text/plain", 0) == 0;
}

} // namespace

PasteWatch::PasteWatch() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    watcher_ = openX11Connection();
    if (!watcher_) return;
    connection_ = x11->connection();
    clientBits_ = ~xcb_get_setup(connection_)->resource_id_mask;
    ownClient_ = xcb_generate_id(connection_) & clientBits_;
    clipboard_ = intern("CLIPBOARD");
    primary_ = XCB_ATOM_PRIMARY;
    app->installNativeEventFilter(this);
    installed_ = true;
}

PasteWatch::~PasteWatch() {
    if (installed_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

uint32_t PasteWatch::intern(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

bool PasteWatch::isTextTarget(uint32_t atom) {
    if (const auto known = textTargets_.find(atom); known != textTargets_.end()) return known->second;
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr);
    bool text = false;
    if (reply) {
        text = isTextTargetName(std::string(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)));
        std::free(reply);
    }
    textTargets_[atom] = text;
    return text;
}

// Our connection follows the requestor's property while a transfer in pieces runs (our own
// windows it follows anyway).
bool PasteWatch::followsProperty(uint32_t window) {
    if ((window & clientBits_) == ownClient_) return false;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    const bool follows = reply && (reply->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE);
    std::free(reply);
    return follows;
}

bool PasteWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The request (or the requestor's reading of a piece) is answered in this same dispatch: the
    // queued check runs after it.
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_SELECTION_REQUEST) {
        const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
        if ((request->selection != clipboard_ && request->selection != primary_) || !isTextTarget(request->target)) return false;
        const Transfer transfer{request->requestor, request->property ? request->property : request->target};
        // Before the answer: from now on a write of the property comes to the watcher.
        if (followed_[transfer.first]++ == 0) {
            X11ErrorTrap trap(watcher_.get());
            XSelectInput(watcher_.get(), transfer.first, PropertyChangeMask);
            XSync(watcher_.get(), False);
        }
        QMetaObject::invokeMethod(&context_, [this, transfer] { checkAnswer(transfer); }, Qt::QueuedConnection);
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        const Transfer transfer{notify->window, notify->atom};
        if (notify->state != XCB_PROPERTY_DELETE || !incremental_.count(transfer)) return false;
        QMetaObject::invokeMethod(&context_, [this, transfer] { checkPiece(transfer); }, Qt::QueuedConnection);
    }
    return false;
}

// Whether the answer wrote the requestor's property: after a round trip on the application's
// connection its write has been done, and after one on the watcher's its report has come.
bool PasteWatch::written(Transfer transfer) {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    Display* watcher = watcher_.get();
    X11ErrorTrap trap(watcher);
    XSync(watcher, False);
    XEvent event;
    while (XPending(watcher)) {
        XNextEvent(watcher, &event);
        const XPropertyEvent& property = event.xproperty;
        if (event.type == PropertyNotify && property.state == PropertyNewValue && followed_.count(property.window)) {
            written_.insert({static_cast<uint32_t>(property.window), static_cast<uint32_t>(property.atom)});
        }
    }
    if (--followed_[transfer.first] == 0) {
        followed_.erase(transfer.first);
        XSelectInput(watcher, transfer.first, NoEventMask);
        std::erase_if(written_, [&](const Transfer& seen) { return seen.first == transfer.first && seen != transfer; });
    }
    return written_.erase(transfer) > 0;
}

void PasteWatch::checkAnswer(Transfer transfer) {
    if (!written(transfer)) return;   // refused: the requestor asks again, for another target
    if (followsProperty(transfer.first)) {
        incremental_.insert(transfer);
        return;
    }
    noteAnswered(transfer.first);
}

void PasteWatch::checkPiece(Transfer transfer) {
    if (followsProperty(transfer.first)) return;
    incremental_.erase(transfer);
    noteAnswered(transfer.first);
}

void PasteWatch::noteAnswered(uint32_t requestor) {
    std::lock_guard lock(mutex_);
    answers_.push_back(requestor);
    changed_.notify_all();
}

uint64_t PasteWatch::answered() {
    std::lock_guard lock(mutex_);
    return answers_.size();
}

bool PasteWatch::waitBeyond(uint64_t seen, WindowId focus, std::chrono::milliseconds limit) {
    const uint32_t client = static_cast<uint32_t>(focus) & clientBits_;
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] {
        for (size_t i = seen; i < answers_.size(); ++i) {
            if (focus == 0 || (answers_[i] & clientBits_) == client) return true;
        }
        return false;
    });
}

} // namespace tv
