#pragma once
// The answer of each field kind as a step keeps it, and the askers that work a field out, put
// it to the windows (file and Tcl fields only when they fail) and write its answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/InputSession.h"
#include "input/InputTags.h"

class QDate;

namespace tv {

struct SessionContext;
class SessionUi;
class TclEvaluator;

// Answer layouts: the text and a zero byte, then by kind
// - pick list: each chosen item that is no header as an unsigned 16-bit little-endian number;
// - date: "L" or "S" and the day number as an 8-byte little-endian double.
std::string FreeFormAnswer(const std::string& text);
std::string PickListAnswer(const std::string& output, const std::vector<PickItem>& items,
                           const std::vector<int>& chosen);
std::string DateAnswer(const std::string& text, bool longStyle, int64_t dayNumber);

// The items selected when a pick list opens: those of the last answer that are in range (with
// @SINGLE only its first); with @SINGLE the first item that is no header when none or the first
// item is selected.
std::vector<int> FirstPickSelection(const std::string& answer, const std::vector<PickItem>& items, bool single);

struct FirstDate {
    int64_t day = 0;
    bool longStyle = false;
};
// Today in the tag's style, or the date and style of the last answer; a stored value that is no
// whole day of the years 1 to 9999 gives today, its style still counts.
FirstDate FirstDateOf(const std::string& answer, QDate today, bool longOption);

// Evaluates a field's @ONSHOW script, trimmed; a failure goes to showTclError.
void RunOnShowScript(TclEvaluator& tcl, SessionUi& ui, const std::string& script);

// "<result>" CR LF "STACK TRACE:" CR LF "<errorInfo>", read in that order after a failed Eval.
std::string TclFailureText(TclEvaluator& tcl);

// The askers; each writes `answer` whatever the command.
TInputSessionCommand AskInputFreeForm(SessionContext& context, const std::string& caption,
                                      std::string prompt, std::string& answer, int fieldNo);
TInputSessionCommand AskInputPickList(SessionContext& context, const std::string& caption,
                                      std::string prompt, const std::string& tagText, int fieldNo,
                                      std::string& answer);
TInputSessionCommand AskInputDate(SessionContext& context, const std::string& caption,
                                  std::string prompt, std::string& answer, int fieldNo);
TInputSessionCommand AskInputFile(SessionContext& context, const std::string& caption,
                                  const std::string& prompt, std::string& answer, int fieldNo);
TInputSessionCommand AskInputTcl(SessionContext& context, const std::string& caption,
                                 const std::string& script, int fieldNo, std::string& answer);
TInputSessionCommand ShowInputMessage(SessionContext& context, const std::string& caption,
                                      const std::string& title, int fieldNo, const std::string& text);

// The file a @INPUTFILE prompt (options out) names, as the file system knows it: trimmed, one
// pair of quotes off, joined to the current dictionary's folder when it names no folder.
std::string InputFilePath(const std::string& fileName, const std::string& currentFile);
// The text of a file up to its first zero byte with every line break made CR LF; none when it
// cannot be read or the text would be longer than the session-text limit.
std::optional<std::string> ReadInputFileText(const std::string& path);

} // namespace tv
