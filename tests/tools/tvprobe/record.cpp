// record KEYWORD DESC TEXT SHORTCUT FLAGS: the bytes of the entry's record. Keyword and
// description are set as an entry sets them (trimmed; the keyword lower-cased), the text as given.
#include <ostream>

#include "store/core/Exceptions.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryItem.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

int recordCommand(const Args& args, std::ostream& out) {
    if (args.size() != 5) throw UsageError("five arguments expected");
    tv::TDictionaryItem item;
    item.SetKeyword(parseText(args[0]));
    item.SetDescription(parseText(args[1]));
    item.SetText(parseText(args[2]));
    item.SetShortCut(static_cast<uint16_t>(parseHexNumber(args[3], 4)));
    item.SetFlags(static_cast<uint16_t>(parseHexNumber(args[4], 4)));
    tv::MemoryStream stream;
    if (!item.WriteToStream(stream)) throw tv::Exception("Error writing to file");
    out << hexBytes(stream.data()) << "\n";
    return 0;
}

TVPROBE_COMMAND("record", "KEYWORD DESC TEXT SHORTCUT FLAGS", recordCommand);

} // namespace
} // namespace tvprobe
