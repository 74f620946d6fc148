#pragma once
// The modal boxes tv_input opens, and the session's input box it shows and hides. Texts are
// cp1252 bytes; none is a cancel, a refusal (another box is up) or an error while the box was up.
#include <optional>
#include <string>
#include <vector>

namespace tv {

class ScriptInputBoxes {
public:
    virtual ~ScriptInputBoxes() = default;
    virtual std::optional<std::string> askString(const std::string& prompt, const std::string& value) = 0;
    // value and answer as mm/dd/yyyy.
    virtual std::optional<std::string> askDate(const std::string& prompt, const std::string& value) = 0;
    virtual std::optional<std::string> askMemo(const std::string& prompt, const std::string& value,
                                               bool spellCheck) = 0;
    // False when the message was cancelled or refused.
    virtual bool showMessage(const std::string& prompt, const std::string& message) = 0;
    // The chosen item indexes in item order; with multiple false at most one.
    virtual std::optional<std::vector<int>> askList(const std::string& prompt,
                                                    const std::vector<std::string>& items,
                                                    const std::vector<int>& selected, bool multiple) = 0;
    // The input box of a running session.
    virtual bool sessionBoxExists() const = 0;
    virtual bool sessionBoxVisible() const = 0;
    virtual void setSessionBoxVisible(bool visible) = 0;
};

// No boxes can be shown: every box is cancelled and no session box exists.
class NoScriptInputBoxes : public ScriptInputBoxes {
public:
    std::optional<std::string> askString(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> askDate(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> askMemo(const std::string&, const std::string&, bool) override { return {}; }
    bool showMessage(const std::string&, const std::string&) override { return false; }
    std::optional<std::vector<int>> askList(const std::string&, const std::vector<std::string>&,
                                            const std::vector<int>&, bool) override {
        return {};
    }
    bool sessionBoxExists() const override { return false; }
    bool sessionBoxVisible() const override { return false; }
    void setSessionBoxVisible(bool) override {}
};

} // namespace tv
