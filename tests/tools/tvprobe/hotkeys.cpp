// hotkeys DICT [--lookup HEX]...: the hot-key table, one row a line (ROW HHHH KEYWORD), then each
// lookup (lookup HHHH ROW, -1 for none).
#include <ostream>

#include "tests/tools/tvprobe/EntryProbe.h"

namespace tvprobe {
namespace {

int hotkeysCommand(const Args& args, std::ostream& out) {
    std::vector<uint16_t> lookups;
    const DictOptions options = parseDictOptions(args, [&lookups](const Args& a, size_t at) -> size_t {
        if (a[at] != "--lookup") return 0;
        needArguments(a, at, 1);
        lookups.push_back(static_cast<uint16_t>(parseHexNumber(a[at + 1], 4)));
        return 2;
    });
    if (!options.positional.empty()) throw UsageError("no positional arguments expected");
    auto scene = makeEntryScene(options);
    const tv::HotKeyTable& table = scene->hotKeys;
    const std::vector<tv::TShortCut> shortcuts = table.Shortcuts();
    for (int row = 0; row < table.Count(); ++row) {
        printFields(out, std::to_string(row), hexWord(shortcuts[row]), escapedText(table.Keyword(row)));
    }
    for (uint16_t key : lookups) printFields(out, "lookup", hexWord(key), std::to_string(table.Row(key)));
    return 0;
}

TVPROBE_COMMAND("hotkeys", "DICT [--lookup HEX]...", hotkeysCommand);

} // namespace
} // namespace tvprobe
