// stats saved AUTOKEYS CPM | typed AUTOKEYS USERKEYS | join TOTAL AUTO CLIP STOREDAUTO STOREDUSER:
// the statistics dialog's time-saved and typed labels, and the joined counts ("reset" when
// they reset). TOTAL and AUTO are unsigned 32-bit, the others signed 32-bit.
#include <cstdint>
#include <ostream>

#include "dialogs/KeyStatistics.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

int64_t signed32(const std::string& text) { return tvprobe::parseDecimal(text, INT32_MIN, INT32_MAX); }
int64_t unsigned32(const std::string& text) { return tvprobe::parseDecimal(text, 0, UINT32_MAX); }

void printText(std::ostream& out, const QString& text) {
    out << tvprobe::escapedText(text.toUtf8().toStdString()) << "\n";
}

int stats(const tvprobe::Args& args, std::ostream& out) {
    const std::string what = args.empty() ? std::string() : args[0];
    if (what == "saved" && args.size() == 3) {
        printText(out, tv::TimeSavedLblText(static_cast<int32_t>(signed32(args[1])),
                                            static_cast<int32_t>(signed32(args[2]))));
        return 0;
    }
    if (what == "typed" && args.size() == 3) {
        printText(out, tv::AutoLblText(signed32(args[1]), signed32(args[2])));
        return 0;
    }
    if (what == "join" && args.size() == 6) {
        const auto joined = tv::JoinKeyStatistics(unsigned32(args[1]), unsigned32(args[2]), signed32(args[3]),
                                                  signed32(args[4]), signed32(args[5]));
        if (joined) {
            out << joined->autoKeys << " " << joined->userKeys << "\n";
        } else {
            out << "reset\n";
        }
        return 0;
    }
    throw tvprobe::UsageError("saved, typed or join with their numbers expected");
}

} // namespace

TVPROBE_COMMAND("stats",
                "saved AUTOKEYS CPM | typed AUTOKEYS USERKEYS | join TOTAL AUTO CLIP STOREDAUTO STOREDUSER", stats);
