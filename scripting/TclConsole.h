#pragma once
// The script console as scripts reach it: tv_debug msg writes into its result box, and only
// while its Eval runs a script; the main window stays hidden meanwhile.
#include <QString>

namespace tv {

class TclConsoleSink {
public:
    virtual ~TclConsoleSink() = default;
    virtual void AddResultLine(const QString& text) = 0;
    virtual void ClearResult() = 0;
};

namespace detail {
inline TclConsoleSink* activeTclTagDlg = nullptr;
inline bool tclConsoleEvaluating = false;
} // namespace detail

// The open Tcl tag dialog or console, null when none is open.
inline TclConsoleSink* ActiveTclTagDlg() { return detail::activeTclTagDlg; }
inline void SetActiveTclTagDlg(TclConsoleSink* dialog) { detail::activeTclTagDlg = dialog; }
// True while the console's Eval runs a script.
inline bool TclConsoleEvaluating() { return detail::tclConsoleEvaluating; }
inline void SetTclConsoleEvaluating(bool evaluating) { detail::tclConsoleEvaluating = evaluating; }

} // namespace tv
