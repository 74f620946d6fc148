#pragma once
// Colours and fonts of the hint box and the suggestion window as the settings give them.
// Colours are stored with red in the low byte; a value with its top byte set names a system
// colour of the original platform and shows as the suggestion window's default. The design
// fonts "MS Sans Serif" and "Courier New" stand for the system's sans-serif and fixed fonts
// where no font of that name is installed.
#include <cstdint>
#include <string>

#include <QColor>
#include <QFont>

#include "store/core/Looks.h"

namespace tv {

QColor StoredColor(uint32_t stored);
// A design font at a size in pixels.
QFont DesignFont(const std::string& family, int pixelSize, bool bold = false, bool italic = false);
// A font of the settings: size in points (none: the family's default size), bold or not.
QFont FontOfSpec(const FontSpec& spec);

} // namespace tv
