// inputvars TEXT: the Insert Variable items of the entry editor's tag menu for TEXT: their number,
// then each caption escaped in double quotes (a double quote in it as \"), one blank apart.
#include <ostream>

#include "input/TagTexts.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

std::string quoted(const std::string& caption) {
    std::string out = "\"";
    for (const char c : tvprobe::escapedText(caption)) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

int inputvars(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 1) throw tvprobe::UsageError("one text expected");
    const std::vector<std::string> captions = tv::InputVariableCaptions(tvprobe::parseText(args[0]));
    out << captions.size();
    for (const std::string& caption : captions) out << " " << quoted(caption);
    out << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("inputvars", "TEXT   (escapes as for text arguments)", inputvars);
