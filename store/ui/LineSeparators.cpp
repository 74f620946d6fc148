#include "store/ui/LineSeparators.h"

namespace tv {
namespace {

bool onlyBlanks(const QString& text) {
    for (QChar c : text) {
        if (c != u' ' && c != u'\t') return false;
    }
    return true;
}

} // namespace

QString ReplaceLineSeparators(const QString& text, const QString& separator) {
    // An empty or blank separator means none, so the text is returned unchanged.
    if (onlyBlanks(separator)) return text;
    QString out = text;
    out.replace(separator, QStringLiteral("\n"));
    return out;
}

} // namespace tv
