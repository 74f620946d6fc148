#pragma once
// The converter's windows for a test: every dialog takes the next scripted answer, and every
// call is recorded as one line of text. A dialog that comes when its script is used up fails
// the test and is cancelled, so a test never blocks; answers left over fail it too.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "converter/ConverterUi.h"

namespace tv::test {

class ScriptedConverterUi : public ConverterUi {
public:
    struct TypeAnswer {
        int clicked;   // the button clicked before closing; 0: none (the preset stays)
        bool ok;
    };

    ~ScriptedConverterUi() override {
        const size_t left = opens.size() + saves.size() + types.size() + appends.size();
        if (left != 0) ADD_FAILURE() << left << " scripted dialog answer(s) were never used";
        if (hourglassDepth != 0) ADD_FAILURE() << "the hourglass was left on";
    }

    std::vector<std::string> arguments;
    std::deque<std::optional<std::string>> opens;   // nothing: Cancel
    std::deque<std::optional<std::string>> saves;
    std::deque<TypeAnswer> types;
    std::deque<std::optional<TMergeMode>> appends;

    std::vector<std::string> calls;     // "open DIR", "type SOURCE PRESET", "save DIR NAME", "append CAPTION PRESET"
    std::vector<std::string> line1, line2;   // since the last ClearLines
    std::vector<std::string> status;         // every status call: "clear", "1 TEXT", "2 TEXT", "show", "hide"
    int hourglassDepth = 0;
    int hourglassUses = 0;
    bool progressShown = false;
    int startClicks = 0;
    int exitStatus = -1;               // -1: the program was not ended
    std::string out, err;

    std::vector<std::string> Arguments() override { return arguments; }

    std::optional<std::string> ExecuteOpenDialog(const std::string& initialDir) override {
        calls.push_back("open " + initialDir);
        return take(opens, "open").value_or(std::nullopt);
    }
    std::optional<std::string> ExecuteSaveDialog(const std::string& initialDir, const std::string& fileName) override {
        calls.push_back("save " + initialDir + " " + fileName);
        return take(saves, "save").value_or(std::nullopt);
    }
    bool ExecuteFileTypeDialog(const std::string& sourceFile, int& fileType) override {
        calls.push_back("type " + sourceFile + " " + std::to_string(fileType));
        const std::optional<TypeAnswer> answer = take(types, "type");
        if (!answer) return false;
        if (answer->clicked != 0) fileType = answer->clicked;
        return answer->ok;
    }
    bool ExecuteAppendDialog(const std::string& caption, TMergeMode& mode) override {
        calls.push_back("append " + caption + " " + std::to_string(mode));
        const std::optional<std::optional<TMergeMode>> answer = take(appends, "append");
        if (!answer || !*answer) return false;
        mode = **answer;
        return true;
    }

    void ClearLines() override {
        line1.clear();
        line2.clear();
        status.push_back("clear");
    }
    void SetLine1(const std::string& text) override {
        line1.push_back(text);
        status.push_back("1 " + text);
    }
    void SetLine2(const std::string& text) override {
        line2.push_back(text);
        status.push_back("2 " + text);
    }
    void ShowProgress() override {
        EXPECT_FALSE(progressShown);
        progressShown = true;
        status.push_back("show");
    }
    void HideProgress() override {
        EXPECT_TRUE(progressShown);
        progressShown = false;
        status.push_back("hide");
    }
    void BeginHourglass() override {
        ++hourglassDepth;
        ++hourglassUses;
    }
    void EndHourglass() override { --hourglassDepth; }
    void PostStartClick() override { ++startClicks; }
    void EndProgram(int status, const std::string& stdoutText, const std::string& stderrText) override {
        EXPECT_EQ(exitStatus, -1) << "the program was ended twice";
        exitStatus = status;
        out = stdoutText;
        err = stderrText;
    }

private:
    template <class T>
    std::optional<T> take(std::deque<T>& script, const char* dialog) {
        if (script.empty()) {
            ADD_FAILURE() << "the " << dialog << " dialog came unscripted";
            return std::nullopt;
        }
        T answer = std::move(script.front());
        script.pop_front();
        return answer;
    }
};

} // namespace tv::test
