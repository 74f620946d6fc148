/*
 * Adapts TTclInterface to TclEvaluator by forwarding each call. Scripts are converted from cp1252
 * to UTF-8 on the way in, and results and error info from UTF-8 to cp1252 on the way out.
 */
#include "app/TclScriptEvaluator.h"

#include "scripting/TTclInterface.h"
#include "store/core/Cp1252.h"

namespace tv {

bool TclScriptEvaluator::HasInterpreter() const { return tcl_.HasInterpreter(); }
bool TclScriptEvaluator::Eval(const std::string& script) { return tcl_.Eval(cp1252::toUtf8(script)); }
std::string TclScriptEvaluator::GetResult() const { return cp1252::fromUtf8(tcl_.GetResult()); }
std::string TclScriptEvaluator::GetErrorInfo() { return cp1252::fromUtf8(tcl_.GetErrorInfo()); }
bool TclScriptEvaluator::IsWholeScript(const std::string& script) const {
    return tcl_.IsCommandComplete(cp1252::toUtf8(script));
}

} // namespace tv
