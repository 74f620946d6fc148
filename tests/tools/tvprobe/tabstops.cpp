// tabstops STRING: a pick list's TabStops set to STRING; prints what TabStops reads back. A piece
// that is no integer also fails with its message.
#include <QString>
#include <ostream>

#include "input/TPickList.h"
#include "store/core/Exceptions.h"
#include "tests/tools/tvprobe/OffscreenApplication.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

int tabstops(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 1) throw tvprobe::UsageError("one STRING expected");
    tvprobe::OffscreenApplication app;
    tv::TPickList list;
    try {
        list.SetTabStops(QString::fromStdString(args[0]));
    } catch (const tv::Exception&) {
        out << list.GetTabStops().toStdString() << "\n";
        throw;
    }
    out << list.GetTabStops().toStdString() << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("tabstops", "STRING", tabstops);
