/*
 * Builds the report texts without any window: the start-up refusal report, the text Dictionary
 * Info copies, and the System Configuration report. Report files are read whole as bytes and
 * decoded as UTF-8. If the bytes are not valid UTF-8, the whole file is decoded as cp1252 instead.
 * The text is then split at CR LF, a lone CR or a lone LF. ConfigurationReport joins three such
 * files under "=== " path headers, and only the first of them is required. The refusal test and
 * the version hint both read a SystemVersion's family and major and minor numbers.
 */
#include "dialogs/ReportTexts.h"

#include <QStringDecoder>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/core/Cp1252Qt.h"
#include "store/core/Exceptions.h"
#include "store/core/TextUtils.h"
#include "store/ui/FmtValue.h"

namespace tv {

const QString kAboutProductName = QStringLiteral("Tavelkorn for Windows");
const QString kAboutVersion = QStringLiteral("Version 10.14");

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Only Windows majors above this are refused: major 6 passes and 7 is refused, and the Linux
// family is never refused.
constexpr int kHighestAcceptedMajor = 6;

QString familyName(SystemFamily family) {
    return family == SystemFamily::Windows ? QStringLiteral("Windows") : QStringLiteral("Linux");
}

QString decoded(const std::string& bytes) {
    // The decoder keeps no state between calls, so the error flag covers this one buffer. A single
    // bad sequence anywhere sends the whole text to the cp1252 path; the two decodings are never
    // mixed.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError()) return text;
    return fromCp1252(bytes);
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            line += c;
            continue;
        }
        // A CR directly followed by LF is consumed as one break: "a\r\nb" gives "a","b", while
        // "a\n\nb" gives "a","","b".
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        lines << line;
        line.clear();
    }
    // A text ending in a break leaves line empty, so it adds no element: "a\n" gives just "a", and
    // an empty text gives an empty list.
    if (!line.isEmpty()) lines << line;
    return lines;
}

void appendPart(QStringList& report, const std::string& path, const QStringList& lines) {
    report << QStringLiteral("=== ") + QString::fromStdString(path);
    report << lines;
}

} // namespace

QString VersionHintText(const SystemVersion& version) {
    return familyName(version.family) + QStringLiteral(" Version ") + QString::number(version.major) +
           QLatin1Char('.') + QString::number(version.minor);
}

bool RefusesToStart(const SystemVersion& version) {
    return version.family == SystemFamily::Windows && version.major > kHighestAcceptedMajor;
}

QString RefusalReportText(int major, int minor) {
    // The box shows no contact lines, so none come between the product and the versions.
    QString text = QStringLiteral("ERROR: You need a newer version of Tavelkorn") + kCrLf;
    // Built from the About box's own captions, so the report names the same product and version
    // the box shows.
    text += QStringLiteral("PRODUCT: ") + kAboutProductName + QLatin1Char(' ') + kAboutVersion + kCrLf;
    text += QStringLiteral("Windows Major Version=") + QString::number(major) + kCrLf;
    text += QStringLiteral("Windows Minor Version=") + QString::number(minor) + kCrLf + kCrLf;
    text += QStringLiteral("To inquire if there is a fix for this error, please email this complete message "
                           "along with your NAME and ADDRESS to") +
            kCrLf + kCrLf;
    for (const char* line : {"Tavelkorn Technical Support", "Tavelkorn 10 for Linux",
                             "See the README for where to send this report."}) {
        text += QString::fromLatin1(line) + kCrLf;
    }
    return text;
}

QString EntriesLineText(int count) { return FormatText(QStringLiteral("Dictionary Entries = %d"), {count}); }

QString InfoLineText(const std::string& line) { return fromCp1252(TrimText(line)); }

QString DictionaryInfoText(const QString& path, int count, const InfoLines& infoLines) {
    QString text = QStringLiteral("DICTIONARY INFO FOR: ") + path + kCrLf + EntriesLineText(count) + kCrLf;
    for (const std::string& line : infoLines) text += InfoLineText(line) + kCrLf;
    return text;
}

std::optional<QStringList> ReadReportLines(const std::string& path) {
    std::error_code ec;
    // A directory counts as unreadable before any stream is opened. The error_code overload keeps
    // a failing check from throwing.
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only bad() is tested, because reaching the end of the file sets eof and fail, which is the
    // expected way for the read to stop.
    if (file.bad()) return std::nullopt;
    return splitLines(decoded(bytes));
}

QStringList ConfigurationReport(const std::string& p1, const std::string& p2, const std::string& p3) {
    const std::optional<QStringList> first = ReadReportLines(p1);
    // Only the first file is required; its absence aborts the whole report by throwing.
    if (!first) throw EFOpenError("Cannot open file " + p1);
    QStringList report;
    appendPart(report, p1, *first);
    report << QString();
    // An unreadable second or third file falls back to an empty list, leaving only its "=== "
    // header line.
    appendPart(report, p2, ReadReportLines(p2).value_or(QStringList()));
    report << QString();
    appendPart(report, p3, ReadReportLines(p3).value_or(QStringList()));
    return report;
}

} // namespace tv
