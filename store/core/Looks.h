#pragma once
// Fonts and colours as the settings file keeps them, for the windows that show them and the
// dialog that changes them.
#include <cstdint>
#include <string>

namespace tv {

// A font as the settings keep it: the style is bold or nothing.
struct FontSpec {
    int size = 0;
    std::string family;
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

// Colours are stored as integers, red in the low byte. A value with its top byte set names a
// system colour of the original platform: it is kept, but the key's default is shown.
namespace colour {
constexpr int32_t BackgroundDefault = 16777088;        // red 128, green 255, blue 255
constexpr int32_t KeywordDefault = 255;                // pure red
constexpr int32_t LinkedKeywordDefault = 0;            // 0: the keyword colour
constexpr int32_t SuggestionWindowDefault = 8454143;   // red 255, green 255, blue 128

constexpr int32_t Applied(int32_t stored, int32_t defaultColour) {
    return (static_cast<uint32_t>(stored) >> 24) != 0 ? defaultColour : stored;
}
} // namespace colour

} // namespace tv
