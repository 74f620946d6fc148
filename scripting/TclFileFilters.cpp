/*
 * Turns a script's '|'-separated filter into Qt name filters. The parts are read in pairs, a
 * description followed by its ';'-separated patterns, and a pair whose patterns are all blank is
 * dropped.
 */
#include "scripting/TclFileFilters.h"

#include <QRegularExpression>

namespace tv {

namespace {

// A trailing parenthesised group is removed because the patterns are appended again, so "Text
// files (*.txt)" becomes "Text files" rather than repeating the list.
QString description(QString text) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\([^()]*\\)\\s*$"));
    text = text.trimmed();
    text.remove(trailingPatterns);
    return text.trimmed();
}

QStringList patterns(const QString& text) {
    QStringList all;
    const auto add = [&all](const QString& pattern) {
        if (!all.contains(pattern)) all << pattern;
    };
    // Each pattern adds itself and its lower- and upper-case forms, skipping duplicates, so
    // "*.TXT" yields "*.TXT *.txt". "*.*" becomes "*".
    for (QString pattern : text.split(';')) {
        pattern = pattern.trimmed();
        if (pattern.isEmpty()) continue;
        if (pattern == QStringLiteral("*.*")) {
            add(QStringLiteral("*"));
            continue;
        }
        add(pattern);
        add(pattern.toLower());
        add(pattern.toUpper());
    }
    return all;
}

} // namespace

QStringList QtNameFilters(std::string_view filter) {
    const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split('|');
    QStringList filters;
    // A final part with no partner is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList matching = patterns(parts[i + 1]);
        if (matching.isEmpty()) continue;
        filters << description(parts[i]) + QStringLiteral(" (") + matching.join(' ') + QStringLiteral(")");
    }
    return filters;
}

} // namespace tv
