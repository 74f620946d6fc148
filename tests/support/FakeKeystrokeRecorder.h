#pragma once
// The keystroke recorder for tests: gives back a set text (or fails with an exception) and
// records whether the watched window was visible while it "recorded".
#include <QPointer>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "dialogs/KeystrokeRecorder.h"

namespace tv::test {

class FakeKeystrokeRecorder : public KeystrokeRecorder {
public:
    std::string RecordKeystrokes() override {
        ++calls;
        watchedWasVisible = watched && watched->isVisible();
        if (fail) throw std::runtime_error("the recording failed");
        return text;
    }

    std::string text;
    bool fail = false;
    QPointer<QWidget> watched;
    int calls = 0;
    bool watchedWasVisible = false;
};

} // namespace tv::test
