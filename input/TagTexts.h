#pragma once
// The texts of the input tags that the tag dialogs build, and the scan for the variables that a
// text's input tags define. Texts are cp1252 bytes with CR LF line breaks.
#include <string>
#include <string_view>
#include <vector>

#include "input/TagDialogs.h"

namespace tv {

// {@INPUT(name) prompt[ @SINGLE][ @GROUP][ @AUTONUMBER][ @SEP="sep"]CR LF line CR LF ...}; the
// options and the lines only when the pick list holds a line.
std::string InputTagText(const InputTagAnswer& answer);
// {@INPUTDATE(name) prompt[ @LONG]}
std::string InputDateTagText(const InputDateTagAnswer& answer);
// {@INPUTFILE(name) file}
std::string InputFileTagText(const InputFileTagAnswer& answer);
// {@INPUTMSG message}, the message trimmed.
std::string InputMsgTagText(std::string_view message);
// {@INPUTTCL script}, the script as it stands; with lineBreakAfterName a CR LF follows the blank
// after the name (the entry editor's form).
std::string InputTclTagText(std::string_view script, bool lineBreakAfterName);

// The variable name of a masked variable box from its displayed text: the mask's blanks ('_')
// and the typed ones count alike; the name is trimmed and its inner blanks become '_'.
std::string VarNameFromMaskText(std::string_view displayText);

// The file box's text after Browse chose a file: the bare name when it lies in the dictionary's
// own folder (compared exactly, after lexical clean-up), else the chosen path; both trimmed.
std::string BrowsedFileText(std::string_view chosen, std::string_view dictionaryFile);

// The pick-list counter: "1 item", else the number of lines and " items". A line break at the
// end starts no line.
std::string LinesLabelText(std::string_view pickList);
// The pick list's lines without their line ends, counted as LinesLabelText counts them.
std::vector<std::string> PickListLines(std::string_view pickList);

// The captions "{name}" of the variables that the text's input tags name, in the order of the
// tags; a name used by several tags comes several times. Only @INPUT, @INPUTDATE and
// @INPUTFILE tags define one. A name is read from a window of the 100 bytes behind "{@INPUT"
// and never takes the window's last byte.
std::vector<std::string> InputVariableCaptions(std::string_view text);

} // namespace tv
