#pragma once
// The main window's internal messages. A posted message is an event on the window's own queue,
// carrying a copy of its data, so posted messages run in the order they were posted and after
// the code that posted them has returned; a sent message is a direct call.
#include <QByteArray>
#include <QEvent>
#include <cstdint>

namespace tv {

enum InternalMsg : unsigned {
    WM_CLOSE = 0x0010,               // a close request, queued with the others
    WM_RUNFILESHORTCUT = 0x4C8,      // wParam: shortcut; lParam: 0 key road, 1 Shortcuts menu
    WM_TYPEIT = 0x4CA,
    WM_STARTTYPING = 0x4CB,          // the input session finished
    WM_APPMINIMIZED = 0x4CC,         // nothing
    WM_SHOWHIDEMAIN = 0x4CD,         // wParam 0 hide, else show
    WM_FIRSTSHOW = 0x4CE,
    WM_RESTORETARGETFOCUS = 0x4CF,
    WM_APPDEACTIVATE = 0x4D0,
    WM_TCLBUSYINC = 0x4D1,           // sent
    WM_TCLBUSYDEC = 0x4D2,
    WM_APPRESTORE = 0x4D3,
};
// The hand-over of a second instance, 0x40E, is WM_SHOWMAINWINDOW of the hook library.

class InternalMessageEvent : public QEvent {
public:
    InternalMessageEvent(unsigned message, uintptr_t wParam, intptr_t lParam, QByteArray data = {})
        : QEvent(eventType()), message(message), wParam(wParam), lParam(lParam), data(std::move(data)) {}

    static QEvent::Type eventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    const unsigned message;
    const uintptr_t wParam;
    const intptr_t lParam;
    const QByteArray data;   // the receiver's own copy
};

} // namespace tv
