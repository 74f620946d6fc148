// newdict OUT: writes the empty dictionary through the safe-write routine.
#include "store/core/SafeWrite.h"
#include "store/core/TDictionaryList.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

int newDictCommand(const Args& args, std::ostream&) {
    if (args.size() != 1) throw UsageError("one argument expected");
    const tv::TDictionaryList list;
    tv::writeFileSafely(args[0], [&](tv::Stream& file) { list.SaveToStream(file); });
    return 0;
}

TVPROBE_COMMAND("newdict", "OUT", newDictCommand);

} // namespace
} // namespace tvprobe
