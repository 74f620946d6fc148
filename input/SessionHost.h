#pragma once
// The main window as the session's boxes see it: bringing windows forward, input-field mode,
// Type It, fonts, options and the application's error box.
#include <QFont>
#include <QString>
#include <cstdint>

class QWidget;

namespace tv {

class SessionHost {
public:
    virtual ~SessionHost() = default;
    virtual void ActivateMainWindow() = 0;
    virtual void SetInputFieldMode(bool on) = 0;
    // The form shown and put on top with the keyboard focus; without one the application is
    // brought forward.
    virtual void ActivateInputForm(QWidget* form) = 0;
    // The window takes the keyboard focus once it is on the screen (a box that is shown modally).
    virtual void FocusWhenShown(QWidget* window) = 0;
    // While blocked, Type It shows disabled and does nothing.
    virtual void BlockTypeIt(bool blocked) = 0;
    virtual void MinimizeMainWindow() = 0;
    virtual QFont EditorFont() const = 0;
    virtual int FontLineHeight(const QFont& font) const = 0;
    virtual bool NoConfirmAbort() const = 0;
    // A box of the session or a script's box is in front or takes a key: the main window sets
    // the keyboard layer's state for it.
    virtual void SessionWindowActive() = 0;
    virtual void Beep(uint32_t sound) = 0;
    virtual void HelpContext(int context) = 0;
    virtual void ShowException(const QString& message) = 0;
    // The program is closing: every wait ends.
    virtual bool Terminating() const = 0;
};

} // namespace tv
