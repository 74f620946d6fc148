// sysconfig P1 P2 P3: the System Configuration report's lines joined by CR LF, as one line of
// text; exit 1 when P1 cannot be read.
#include <QString>
#include <QStringList>
#include <ostream>

#include "dialogs/ReportTexts.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

int sysconfig(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 3) throw tvprobe::UsageError("three paths expected");
    const QStringList lines = tv::ConfigurationReport(args[0], args[1], args[2]);
    out << tvprobe::escapedText(lines.join(QStringLiteral("\r\n")).toUtf8().toStdString()) << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("sysconfig", "P1 P2 P3", sysconfig);
