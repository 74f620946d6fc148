// datemask [--qt|--display] FORMAT: the date field's edit mask for the short date format FORMAT;
// with --qt the same mask as Qt reads it, with --display the format dates are shown in.
#include <QString>
#include <ostream>

#include "input/TDateEdit.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

int datemask(const tvprobe::Args& args, std::ostream& out) {
    std::string mode;
    size_t at = 0;
    if (!args.empty() && (args[0] == "--qt" || args[0] == "--display")) mode = args[at++];
    if (args.size() != at + 1) throw tvprobe::UsageError("one FORMAT expected");
    const QString format = QString::fromStdString(args[at]);
    QString result = tv::SetupMask(format);
    if (mode == "--qt") result = tv::QtInputMask(result, tv::DateSeparatorOf(format));
    if (mode == "--display") result = tv::DisplayFormat(format);
    out << result.toStdString() << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("datemask", "[--qt|--display] FORMAT", datemask);
