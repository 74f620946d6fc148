// datekey [--format F] [--today YYYY-MM-DD] DATE KEYS: the date field's key arithmetic from DATE
// for each character of KEYS in turn: the date after it, or "pass" when the key is not a date key.
// F (default M/d/yy) gives the date separator.
#include <QDate>
#include <QString>
#include <ostream>

#include "input/TDateEdit.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

QDate isoDate(const std::string& text) {
    const QDate date = QDate::fromString(QString::fromStdString(text), Qt::ISODate);
    if (!date.isValid() || text.size() != 10) throw tvprobe::UsageError("YYYY-MM-DD expected: " + text);
    return date;
}

int datekey(const tvprobe::Args& args, std::ostream& out) {
    QString format = QStringLiteral("M/d/yy");
    QDate today = QDate::currentDate();
    size_t at = 0;
    for (; at < args.size() && args[at].rfind("--", 0) == 0; at += 2) {
        tvprobe::needArguments(args, at, 1);
        if (args[at] == "--format") format = QString::fromStdString(args[at + 1]);
        else if (args[at] == "--today") today = isoDate(args[at + 1]);
        else throw tvprobe::UsageError("unknown option " + args[at]);
    }
    if (args.size() != at + 2) throw tvprobe::UsageError("DATE and KEYS expected");
    QDate date = isoDate(args[at]);
    const QString keys = QString::fromStdString(args[at + 1]);
    const auto separator = tv::DateSeparatorOf(format);
    std::string line;
    for (QChar key : keys) {
        const auto after = tv::DateAfterKey(date, key, today, separator);
        if (after) date = *after;
        line += (line.empty() ? "" : " ") + (after ? date.toString(Qt::ISODate).toStdString() : std::string("pass"));
    }
    out << line << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("datekey", "[--format F] [--today YYYY-MM-DD] DATE KEYS", datekey);
