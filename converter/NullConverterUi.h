#pragma once
// A converter interface without windows, for unattended runs in the benchmark: dialogs are
// cancelled, status lines and the hourglass go nowhere, and the end of the program is only
// recorded.
#include "converter/ConverterUi.h"

namespace tv {

class NullConverterUi : public ConverterUi {
public:
    explicit NullConverterUi(std::vector<std::string> arguments = {}) : arguments_(std::move(arguments)) {}

    std::vector<std::string> Arguments() override { return arguments_; }
    std::optional<std::string> ExecuteOpenDialog(const std::string&) override { return std::nullopt; }
    std::optional<std::string> ExecuteSaveDialog(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    bool ExecuteFileTypeDialog(const std::string&, int&) override { return false; }
    bool ExecuteAppendDialog(const std::string&, TMergeMode&) override { return false; }
    void ClearLines() override {}
    void SetLine1(const std::string&) override {}
    void SetLine2(const std::string&) override {}
    void ShowProgress() override {}
    void HideProgress() override {}
    void BeginHourglass() override {}
    void EndHourglass() override {}
    void PostStartClick() override {}
    void EndProgram(int exitStatus, const std::string& out, const std::string& err) override {
        exitStatus_ = exitStatus;
        out_ = out;
        err_ = err;
    }

    // -1 until EndProgram was called.
    int exitStatus() const { return exitStatus_; }
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    std::vector<std::string> arguments_;
    int exitStatus_ = -1;
    std::string out_, err_;
};

} // namespace tv
