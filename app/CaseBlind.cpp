/*
 * Decodes both views as UTF-8 into QString and compares them with Qt's case-insensitive
 * comparison, so letters beyond ASCII also match across case.
 */
#include "app/CaseBlind.h"

#include <QString>

namespace tv {

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    const QString left = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString right = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

} // namespace tv
