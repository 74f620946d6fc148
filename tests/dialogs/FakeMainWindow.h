#pragma once
// The main window as a dialog's host interface sees it: shown or hidden, with every hide and
// show recorded. Host is the dialog's interface (each declares these three).
#include <string>
#include <vector>

namespace tv::test {

template <class Host>
class FakeMainWindow : public Host {
public:
    bool visible = false;
    std::vector<std::string> calls;

    bool MainWindowVisible() const override { return visible; }
    void HideMainWindow() override {
        calls.push_back("hide");
        visible = false;
    }
    void ShowMainWindowAgain() override {
        calls.push_back("show");
        visible = true;
    }
};

} // namespace tv::test
