#pragma once
// The boxes and file dialogs of tv_input for tests and the probe: each box that opens is recorded
// (and told to onAsk) and answered from a script in order; with the script used up a box is
// cancelled. A box refuses to open while another holds the guard, as the program's boxes do.
// duringBox runs once, while the first box is up.
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileDialogs.h"
#include "scripting/ActiveInputBox.h"
#include "scripting/ScriptInputBoxes.h"
#include "store/core/Cp1252.h"

namespace tv::test {

class ScriptedAsks : public ScriptInputBoxes, public FileDialogs {
public:
    struct Ask {
        std::string kind;     // string, date, memo, spellcheck, msg, list, list1, open or save
        std::string prompt;   // cp1252 for the boxes, UTF-8 for the file dialogs
        std::string detail;   // the default, the message, the preselection or filters TAB name
        bool operator==(const Ask&) const = default;
    };

    std::vector<Ask> asked;
    std::function<void(const Ask&)> onAsk;
    std::function<void()> duringBox;
    bool throwing = false;         // every box raises an error once it is up
    bool sessionExists = false;
    bool sessionVisible = false;
    // The boxes' texts are recorded, and their answers given, as UTF-8 rather than cp1252.
    bool utf8 = false;

    // The next box is confirmed with text (for lists the chosen indexes, blank-separated).
    ScriptedAsks& ok(std::string text = {}) {
        answers_.push_back(std::move(text));
        return *this;
    }
    ScriptedAsks& cancel() {
        answers_.push_back(std::nullopt);
        return *this;
    }

    std::optional<std::string> askString(const std::string& prompt, const std::string& value) override {
        return box("string", prompt, value);
    }
    std::optional<std::string> askDate(const std::string& prompt, const std::string& value) override {
        return box("date", prompt, value);
    }
    std::optional<std::string> askMemo(const std::string& prompt, const std::string& value, bool spellCheck) override {
        return box(spellCheck ? "spellcheck" : "memo", prompt, value);
    }
    bool showMessage(const std::string& prompt, const std::string& message) override {
        return box("msg", prompt, message).has_value();
    }
    std::optional<std::vector<int>> askList(const std::string& prompt, const std::vector<std::string>&,
                                            const std::vector<int>& selected, bool multiple) override {
        std::string preselected;
        for (const int index : selected) preselected += (preselected.empty() ? "" : " ") + std::to_string(index);
        const std::optional<std::string> answer = box(multiple ? "list" : "list1", prompt, preselected);
        if (!answer) return std::nullopt;
        std::vector<int> chosen;
        std::istringstream indexes(*answer);
        for (int index; indexes >> index;) chosen.push_back(index);
        return chosen;
    }
    bool sessionBoxExists() const override { return sessionExists; }
    bool sessionBoxVisible() const override { return sessionVisible; }
    void setSessionBoxVisible(bool visible) override { sessionVisible = visible; }

    // tv_input holds the guard itself around its file dialogs.
    std::optional<QString> run(const FileDialogRequest& request) override {
        const std::string detail =
            request.filters.join(QStringLiteral(";;")).toStdString() + "\t" + request.fileName.toStdString();
        const std::optional<std::string> answer =
            shown(request.kind == FileDialogRequest::Kind::Save ? "save" : "open", request.title.toStdString(), detail);
        if (!answer) return std::nullopt;
        return QString::fromStdString(*answer);
    }

private:
    std::optional<std::string> box(const char* kind, const std::string& prompt, const std::string& detail) {
        ActiveInputBoxScope guard;
        if (!guard.held()) return std::nullopt;
        if (!utf8) return shown(kind, prompt, detail);
        std::optional<std::string> answer = shown(kind, cp1252::toUtf8(prompt), cp1252::toUtf8(detail));
        if (answer) answer = cp1252::fromUtf8(*answer);
        return answer;
    }

    std::optional<std::string> shown(const char* kind, const std::string& prompt, const std::string& detail) {
        asked.push_back({kind, prompt, detail});
        if (onAsk) onAsk(asked.back());
        if (duringBox) std::exchange(duringBox, nullptr)();
        if (throwing) throw std::runtime_error("the box failed");
        if (answers_.empty()) return std::nullopt;
        std::optional<std::string> answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

    std::deque<std::optional<std::string>> answers_;
};

} // namespace tv::test
