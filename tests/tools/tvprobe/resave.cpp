// resave IN OUT: loads IN as the dictionary itself and saves it to OUT.
#include "store/core/SafeWrite.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

int resaveCommand(const Args& args, std::ostream&) {
    if (args.size() != 2) throw UsageError("two arguments expected");
    tv::TDictionaryList list;
    {
        tv::FileStream in(args[0], tv::FileStream::Mode::Read);
        list.LoadFromStream(in);
    }
    tv::writeFileSafely(args[1], [&](tv::Stream& file) { list.SaveToStream(file); });
    return 0;
}

TVPROBE_COMMAND("resave", "IN OUT", resaveCommand);

} // namespace
} // namespace tvprobe
