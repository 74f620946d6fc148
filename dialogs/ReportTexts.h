#pragma once
// The texts of the About box, the Dictionary Info dialog and the report window, without the
// windows: what the refusal at start-up reports, what Dictionary Info copies, and the lines of
// the System Configuration report.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>

#include "platform/Desktop.h"

namespace tv {

// The About box's product and version captions.
extern const QString kAboutProductName;
extern const QString kAboutVersion;

// "Linux Version 6.1": the product name's hint.
QString VersionHintText(const SystemVersion& version);
// Only the other family's versions above 6 are refused.
bool RefusesToStart(const SystemVersion& version);
// The report shown instead of the splash when the start is refused; CR LF line ends.
QString RefusalReportText(int major, int minor);

// The three information lines of a dictionary header (cp1252).
using InfoLines = std::array<std::string, 3>;

// "Dictionary Entries = 3".
QString EntriesLineText(int count);
// An information line of the dictionary header as the labels show it: cp1252, trimmed.
QString InfoLineText(const std::string& line);
// What Dictionary Info copies: the path, the entries line and the three information lines,
// each line ended by CR LF.
QString DictionaryInfoText(const QString& path, int count, const InfoLines& infoLines);

// The System Configuration report: for each file a "=== " line with its path and its lines,
// the three parts parted by an empty line. Raises EFOpenError "Cannot open file <path>" when the
// first file cannot be read; a second or third one that cannot be read gives its "=== " line only.
QStringList ConfigurationReport(const std::string& p1, const std::string& p2, const std::string& p3);
// A file's lines: UTF-8, or cp1252 when it is no valid UTF-8; broken at CR LF, a lone CR or a
// lone LF, a break at the end adding no line. None when the file cannot be read.
std::optional<QStringList> ReadReportLines(const std::string& path);

} // namespace tv
