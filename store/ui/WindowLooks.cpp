/*
 * Turns stored colour values and font settings into Qt colours and fonts; both font functions
 * start from familyFont, which falls back to a system font when the family is not installed.
 */
#include "store/ui/WindowLooks.h"

#include <QFontDatabase>

namespace tv {
namespace {

QFont familyFont(const std::string& family) {
    const QString name = QString::fromStdString(family);
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) return QFont(name);
    if (family == "Courier New") return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (family == "MS Sans Serif" || name.isEmpty()) return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont font(name);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

QColor StoredColor(uint32_t stored) {
    const auto shown = static_cast<uint32_t>(colour::Applied(static_cast<int32_t>(stored), colour::SuggestionWindowDefault));
    // Red is the low byte: a shown value of 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    return QColor(shown & 0xFF, (shown >> 8) & 0xFF, (shown >> 16) & 0xFF);
}

QFont DesignFont(const std::string& family, int pixelSize, bool bold, bool italic) {
    QFont font = familyFont(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont FontOfSpec(const FontSpec& spec) {
    QFont font = familyFont(spec.family);
    // A size of 0 or less keeps the family's default size.
    if (spec.size > 0) font.setPointSize(spec.size);
    font.setBold(spec.bold);
    return font;
}

} // namespace tv
