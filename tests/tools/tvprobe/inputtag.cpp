// inputtag KIND ...: the text of an input tag as the tag dialogs' answers build it, escaped.
//   input [--name T] [--prompt T] [--multi 0|1] [--group 0|1] [--autonumber 0|1] [--sep T] [--line T]...
//   date [--name T] [--prompt T] [--long 0|1]
//   file [--name T] [--file T]
//   msg TEXT
//   tcl [--nested] TEXT       (--nested: no line break after the name)
// Option values take the escapes of text arguments; defaults are those the dialogs start with.
#include <functional>
#include <map>
#include <ostream>

#include "input/TagTexts.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

using tvprobe::UsageError;

bool parseFlag(const std::string& value) {
    if (value == "0") return false;
    if (value == "1") return true;
    throw UsageError("a flag is 0 or 1: " + value);
}

// Each option takes one value; the setters decide what it means.
void parseOptions(const tvprobe::Args& args, size_t from,
                  const std::map<std::string, std::function<void(const std::string&)>>& options) {
    for (size_t i = from; i < args.size(); i += 2) {
        const auto option = options.find(args[i]);
        if (option == options.end()) throw UsageError("unknown option " + args[i]);
        if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
        option->second(args[i + 1]);
    }
}

std::string inputTag(const tvprobe::Args& args) {
    tv::InputTagAnswer a;
    auto text = [](std::string& field) { return [&field](const std::string& v) { field = tvprobe::parseText(v); }; };
    auto flag = [](bool& field) { return [&field](const std::string& v) { field = parseFlag(v); }; };
    parseOptions(args, 1,
                 {{"--name", text(a.varName)},
                  {"--prompt", text(a.prompt)},
                  {"--multi", flag(a.multiSelect)},
                  {"--group", flag(a.useGroups)},
                  {"--autonumber", flag(a.autonumber)},
                  {"--sep", text(a.separator)},
                  {"--line", [&a](const std::string& v) { a.pickList.push_back(tvprobe::parseText(v)); }}});
    return tv::InputTagText(a);
}

std::string dateTag(const tvprobe::Args& args) {
    tv::InputDateTagAnswer a;
    parseOptions(args, 1,
                 {{"--name", [&a](const std::string& v) { a.varName = tvprobe::parseText(v); }},
                  {"--prompt", [&a](const std::string& v) { a.prompt = tvprobe::parseText(v); }},
                  {"--long", [&a](const std::string& v) { a.longFormat = parseFlag(v); }}});
    return tv::InputDateTagText(a);
}

std::string fileTag(const tvprobe::Args& args) {
    tv::InputFileTagAnswer a;
    parseOptions(args, 1,
                 {{"--name", [&a](const std::string& v) { a.varName = tvprobe::parseText(v); }},
                  {"--file", [&a](const std::string& v) { a.fileName = tvprobe::parseText(v); }}});
    return tv::InputFileTagText(a);
}

std::string msgTag(const tvprobe::Args& args) {
    if (args.size() != 2) throw UsageError("msg takes one text");
    return tv::InputMsgTagText(tvprobe::parseText(args[1]));
}

std::string tclTag(const tvprobe::Args& args) {
    const bool nested = args.size() == 3 && args[1] == "--nested";
    if (args.size() != 2 && !nested) throw UsageError("tcl takes [--nested] and one text");
    return tv::InputTclTagText(tvprobe::parseText(args.back()), !nested);
}

int inputtag(const tvprobe::Args& args, std::ostream& out) {
    if (args.empty()) throw UsageError("a kind expected");
    const std::map<std::string, std::string (*)(const tvprobe::Args&)> kinds = {
        {"input", inputTag}, {"date", dateTag}, {"file", fileTag}, {"msg", msgTag}, {"tcl", tclTag}};
    const auto kind = kinds.find(args[0]);
    if (kind == kinds.end()) throw UsageError("unknown kind " + args[0]);
    out << tvprobe::escapedText(kind->second(args)) << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("inputtag", "input|date|file|msg|tcl OPTIONS... (see inputtag.cpp)", inputtag);
