// keyname HEX: the display name of a shortcut value on the built-in US layout.
#include <ostream>

#include "store/core/Cp1252.h"
#include "store/core/KeyNames.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

int keyname(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 1) throw tvprobe::UsageError("one shortcut value expected");
    const auto shortcut = static_cast<tv::TShortCut>(tvprobe::parseHexNumber(args[0], 4));
    out << tv::cp1252::toUtf8(tv::ShortcutToKeyName(shortcut, tv::usKeyboardLayout())) << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("keyname", "HEX   (shortcut value, 1-4 hex digits)", keyname);
