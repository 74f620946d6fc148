#pragma once
// The five tag dialogs for tests: each answers what the test scripted (no answer: Cancel) and
// records that it was asked, by which owner, and whether the watched timer was running then.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "input/TagDialogs.h"

namespace tv::test {

class FakeTagDialogs : public TagDialogs {
public:
    struct Call {
        std::string dialog;   // "input", "date", "file", "msg" or "tcl"
        QWidget* owner = nullptr;
        bool timerRunning = false;
    };

    std::optional<InputTagAnswer> AskInputTag(QWidget* owner) override { return ask("input", owner, inputTag); }
    std::optional<InputDateTagAnswer> AskInputDateTag(QWidget* owner) override { return ask("date", owner, dateTag); }
    std::optional<InputFileTagAnswer> AskInputFileTag(QWidget* owner) override { return ask("file", owner, fileTag); }
    std::optional<std::string> AskInputMsgTag(QWidget* owner) override { return ask("msg", owner, msgTag); }
    std::optional<std::string> AskInputTclTag(QWidget* owner) override { return ask("tcl", owner, tclTag); }

    std::optional<InputTagAnswer> inputTag;
    std::optional<InputDateTagAnswer> dateTag;
    std::optional<InputFileTagAnswer> fileTag;
    std::optional<std::string> msgTag;
    std::optional<std::string> tclTag;

    QPointer<QTimer> watchedTimer;
    std::vector<Call> calls;

private:
    template <typename Answer>
    std::optional<Answer> ask(const char* dialog, QWidget* owner, const std::optional<Answer>& answer) {
        calls.push_back({dialog, owner, watchedTimer && watchedTimer->isActive()});
        return answer;
    }
};

} // namespace tv::test
