#pragma once
// The main window as the input boxes see it, recording what they ask of it. ActivateInputForm
// shows the form, so that a test can drive it.
#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <string>
#include <vector>

#include "input/SessionHost.h"

namespace tv::test {

class FakeSessionHost : public SessionHost {
public:
    void ActivateMainWindow() override { calls.push_back("activate main"); }
    void SetInputFieldMode(bool on) override { calls.push_back(on ? "input mode on" : "input mode off"); }
    void ActivateInputForm(QWidget* form) override {
        calls.push_back("activate form");
        if (form) {
            form->show();
            form->activateWindow();
        }
    }
    void FocusWhenShown(QWidget* window) override { focusRequests.push_back(window); }
    void BlockTypeIt(bool blocked) override {
        typeItBlocked = blocked;
        typeItBlocks.push_back(blocked);
    }
    void MinimizeMainWindow() override { calls.push_back("minimize main"); }
    QFont EditorFont() const override { return QFont(); }
    int FontLineHeight(const QFont& font) const override { return QFontMetrics(font).height(); }
    bool NoConfirmAbort() const override { return noConfirmAbort; }
    void SessionWindowActive() override { ++windowActiveReports; }
    void Beep(uint32_t sound) override { beeps.push_back(sound); }
    void HelpContext(int context) override { helpContexts.push_back(context); }
    void ShowException(const QString& message) override { exceptions.push_back(message); }
    bool Terminating() const override { return terminating; }

    std::vector<std::string> calls;
    int windowActiveReports = 0;   // the main window decides the keyboard layer's state for each
    std::vector<QWidget*> focusRequests;
    std::vector<bool> typeItBlocks;
    bool typeItBlocked = false;
    std::vector<uint32_t> beeps;
    std::vector<int> helpContexts;
    std::vector<QString> exceptions;
    bool noConfirmAbort = false;
    bool terminating = false;
};

} // namespace tv::test
