#pragma once
// The program's interpreter for callers that hold cp1252 text (the command server, the input
// session): scripts go to Tcl as UTF-8, results come back through the same codec, a character
// without a cp1252 byte becoming '?'.
#include "scripting/TclEvaluator.h"

namespace tv {

class TTclInterface;

class TclScriptEvaluator : public TclEvaluator {
public:
    explicit TclScriptEvaluator(TTclInterface& tcl) : tcl_(tcl) {}
    bool HasInterpreter() const override;
    bool Eval(const std::string& script) override;
    std::string GetResult() const override;
    std::string GetErrorInfo() override;
    bool IsWholeScript(const std::string& script) const override;

private:
    TTclInterface& tcl_;
};

} // namespace tv
