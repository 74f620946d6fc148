#pragma once
// The one modal box or file dialog a script has open. While it is held every further request
// (from a nested loop: a file shortcut, the command server, a timer) is refused, and the main
// window treats its hook state as the box's.
#include <QObject>
#include <QPointer>

namespace tv {

namespace detail {
inline bool activeInputBoxHeld = false;
inline QPointer<QObject> activeInputBox;
} // namespace detail

// True while a scope holds the guard.
inline bool ActiveInputBoxSet() { return detail::activeInputBoxHeld; }
// The box or dialog itself once its scope named it; null before and after.
inline QObject* ActiveInputBoxWindow() { return detail::activeInputBox.data(); }

// Takes the guard when it is free; held() is false when another box already has it, and the
// caller then refuses. Freed when the scope ends, also by an exception.
class ActiveInputBoxScope {
public:
    ActiveInputBoxScope() : held_(!detail::activeInputBoxHeld) {
        if (held_) detail::activeInputBoxHeld = true;
    }
    ~ActiveInputBoxScope() {
        if (!held_) return;
        detail::activeInputBoxHeld = false;
        detail::activeInputBox = nullptr;
    }
    ActiveInputBoxScope(const ActiveInputBoxScope&) = delete;
    ActiveInputBoxScope& operator=(const ActiveInputBoxScope&) = delete;

    bool held() const { return held_; }
    void setBox(QObject* box) {
        if (held_) detail::activeInputBox = box;
    }

private:
    bool held_;
};

} // namespace tv
