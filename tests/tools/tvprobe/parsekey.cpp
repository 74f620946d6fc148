// parsekey TEXT: the shortcut value a key text names on the built-in US layout, as 4 hex digits.
#include <cstdio>
#include <ostream>

#include "store/core/KeyNames.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

int parsekey(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 1) throw tvprobe::UsageError("one key text expected");
    const tv::TShortCut shortcut = tv::KeyNameToShortcut(tvprobe::parseText(args[0]), tv::usKeyboardLayout());
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(shortcut));
    out << hex << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("parsekey", "TEXT   (key text, e.g. Shift+Ins; escapes as for text arguments)", parsekey);
