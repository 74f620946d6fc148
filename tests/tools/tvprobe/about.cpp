// about hint FAMILY MAJOR MINOR | startup FAMILY MAJOR MINOR: the product name's hint, and what
// the start-up call does on that system: "splash", or "refuse " and the report as one line.
#include <QString>
#include <climits>
#include <ostream>

#include "dialogs/ReportTexts.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

tv::SystemFamily parseFamily(const std::string& text) {
    if (text == "linux") return tv::SystemFamily::Linux;
    if (text == "windows") return tv::SystemFamily::Windows;
    throw tvprobe::UsageError("family must be linux or windows");
}

int about(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 4 || (args[0] != "hint" && args[0] != "startup")) {
        throw tvprobe::UsageError("hint or startup with a family and two numbers expected");
    }
    tv::SystemVersion version;
    version.family = parseFamily(args[1]);
    version.major = static_cast<int>(tvprobe::parseDecimal(args[2], INT_MIN, INT_MAX));
    version.minor = static_cast<int>(tvprobe::parseDecimal(args[3], INT_MIN, INT_MAX));
    QString text;
    if (args[0] == "hint") {
        text = tv::VersionHintText(version);
    } else if (tv::RefusesToStart(version)) {
        text = QStringLiteral("refuse ") + tv::RefusalReportText(version.major, version.minor);
    } else {
        text = QStringLiteral("splash");
    }
    out << tvprobe::escapedText(text.toUtf8().toStdString()) << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("about", "hint FAMILY MAJOR MINOR | startup FAMILY MAJOR MINOR   (FAMILY linux or windows)", about);
