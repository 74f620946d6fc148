// crc HEX: the CRC-16 of the bytes, as 4 upper-case hex digits.
#include <cstdio>
#include <ostream>

#include "store/core/DictionaryFile.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

int crcCommand(const Args& args, std::ostream& out) {
    if (args.size() != 1) throw UsageError("one argument expected");
    const std::string bytes = parseHex(args[0]);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", tv::CalcCrc16(bytes.data(), bytes.size()));
    out << digits << "\n";
    return 0;
}

TVPROBE_COMMAND("crc", "HEX", crcCommand);

} // namespace
} // namespace tvprobe
