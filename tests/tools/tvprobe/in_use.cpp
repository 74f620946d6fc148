// in-use DICT shortcut KEYWORD HEX | in-use DICT keyword INDEX KEYWORD: "in use" with the box the
// check shows, or "free". INDEX -1 stands for a new entry.
#include <ostream>
#include <sstream>

#include "tests/tools/tvprobe/EntryProbe.h"

namespace tvprobe {
namespace {

int inUseCommand(const Args& args, std::ostream& out) {
    const DictOptions options = parseDictOptions(args);
    const Args& what = options.positional;
    if (what.size() != 3 || (what[0] != "shortcut" && what[0] != "keyword")) {
        throw UsageError("shortcut KEYWORD HEX or keyword INDEX KEYWORD expected");
    }
    auto scene = makeEntryScene(options);
    std::ostringstream unused;
    PrintingPresenter boxes(unused);
    boxes.print = false;
    bool inUse = false;
    if (what[0] == "shortcut") {
        const auto shortcut = static_cast<uint16_t>(parseHexNumber(what[2], 4));
        inUse = scene->commands->ShortcutInUse(parseText(what[1]), shortcut, true);
    } else {
        inUse = scene->commands->KeywordInUse(parseInteger(what[1]), parseText(what[2]), true);
    }
    if (inUse) {
        printFields(out, "in use", escapedText(boxes.lastText));
    } else {
        out << "free\n";
    }
    return 0;
}

TVPROBE_COMMAND("in-use", "DICT shortcut KEYWORD HEX | DICT keyword INDEX KEYWORD", inUseCommand);

} // namespace
} // namespace tvprobe
