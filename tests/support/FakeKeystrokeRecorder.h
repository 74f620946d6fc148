#pragma once
// The keystroke recorder for tests: gives back a set text and records whether the watched
// window was visible while it "recorded".
#include <QPointer>
#include <QWidget>
#include <string>

#include "dialogs/KeystrokeRecorder.h"

namespace tv::test {

class FakeKeystrokeRecorder : public KeystrokeRecorder {
public:
    std::string RecordKeystrokes() override {
        ++calls;
        watchedWasVisible = watched && watched->isVisible();
        return text;
    }

    std::string text;
    QPointer<QWidget> watched;
    int calls = 0;
    bool watchedWasVisible = false;
};

} // namespace tv::test
