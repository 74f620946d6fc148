// dictinfo PATH COUNT LINE1 LINE2 LINE3: what Dictionary Info copies, as one line of text. The
// lines are text arguments (escapes, UTF-8 through the cp1252 codec), trimmed as the labels are.
#include <QString>
#include <climits>
#include <ostream>

#include "dialogs/ReportTexts.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

int dictinfo(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 5) throw tvprobe::UsageError("a path, a count and three lines expected");
    const auto count = static_cast<int>(tvprobe::parseDecimal(args[1], INT_MIN, INT_MAX));
    const tv::InfoLines lines = {tvprobe::parseText(args[2]), tvprobe::parseText(args[3]),
                                            tvprobe::parseText(args[4])};
    const QString text = tv::DictionaryInfoText(QString::fromStdString(args[0]), count, lines);
    out << tvprobe::escapedText(text.toUtf8().toStdString()) << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("dictinfo", "PATH COUNT LINE1 LINE2 LINE3   (lines with escapes as for text arguments)", dictinfo);
