// recorder EVENT...: a fresh keystroke recorder takes the key events in order; Stop's macro text
// on the built-in US layout, as one escaped line. EVENT is SHORTCUT,DIR,TICK,WINDOW: the
// shortcut in hex, d (down) or u (up), the tick in decimal, the foreground window in decimal.
#include <ostream>

#include "dialogs/KeyRecorder.h"
#include "store/core/KeyboardLayout.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

struct KeyEvent {
    uint16_t shortcut;
    bool up;
    uint32_t tick;
    tv::WindowId window;
};

KeyEvent parseEvent(const std::string& text) {
    const std::vector<std::string> fields = splitFields(text, ',');
    if (fields.size() != 4) throw UsageError("EVENT is SHORTCUT,DIR,TICK,WINDOW: " + text);
    if (fields[1] != "d" && fields[1] != "u") throw UsageError("DIR is d or u: " + text);
    return {static_cast<uint16_t>(parseHexNumber(fields[0], 4)), fields[1] == "u",
            static_cast<uint32_t>(parseDecimal(fields[2], 0, 4294967295LL)),
            static_cast<tv::WindowId>(parseDecimal(fields[3], 0, 999999999999999999LL))};
}

int recorderCommand(const Args& args, std::ostream& out) {
    std::vector<KeyEvent> events;
    for (const std::string& arg : args) events.push_back(parseEvent(arg));
    tv::KeyRecorder recorder;
    for (const KeyEvent& e : events) recorder.onKey(e.shortcut, e.up, e.tick, e.window);
    out << escapedText(recorder.toMacroText(tv::usKeyboardLayout())) << "\n";
    return 0;
}

TVPROBE_COMMAND("recorder", "SHORTCUT,DIR,TICK,WINDOW...", recorderCommand);

} // namespace
} // namespace tvprobe
