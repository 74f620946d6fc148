#pragma once
// Evaluating a Tcl script as the program's callers need it (the command server, the input
// session): scripts, results and error texts are cp1252 bytes.
#include <string>
#include <utility>

namespace tv {

class TclEvaluator {
public:
    virtual ~TclEvaluator() = default;
    virtual bool HasInterpreter() const = 0;
    // True when the script ran without a Tcl error; the result (or the error message) is then
    // in GetResult().
    virtual bool Eval(const std::string& script) = 0;
    virtual std::string GetResult() const = 0;
    // The interpreter's errorInfo after a failed Eval; it replaces the result.
    virtual std::string GetErrorInfo() = 0;
    // Whether the text is a whole script that more text would not continue; an evaluator that
    // cannot tell takes every text as whole.
    virtual bool IsWholeScript(const std::string& /*script*/) const { return true; }
};

// No interpreter could be loaded: every script fails, and the error text says why.
class NoTclInterpreter : public TclEvaluator {
public:
    explicit NoTclInterpreter(std::string loadError) : loadError_(std::move(loadError)) {}
    bool HasInterpreter() const override { return false; }
    bool Eval(const std::string&) override { return false; }
    std::string GetResult() const override { return ""; }
    std::string GetErrorInfo() override { return loadError_; }

private:
    std::string loadError_;
};

} // namespace tv
