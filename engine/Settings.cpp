/*
 * Implements the setters that switch one bit of either option word, the colour getters that pass
 * each stored colour through colour::Applied with that key's default, and the defaults built from
 * a window's fonts.
 */
#include "engine/Settings.h"

namespace tv {

void Settings::setOption(uint16_t bit, bool on) {
    // The cast is needed because | and ~ promote to int; ~bit also sets the upper int bits, which
    // the cast drops again.
    options = static_cast<uint16_t>(on ? options | bit : options & ~bit);
}

void Settings::setReplaceOption(uint16_t bit, bool on) {
    replaceOptions = static_cast<uint16_t>(on ? replaceOptions | bit : replaceOptions & ~bit);
}

int32_t Settings::appliedBackgroundColor() const {
    return colour::Applied(backgroundColor, colour::BackgroundDefault);
}

int32_t Settings::appliedKeywordColor() const { return colour::Applied(keywordColor, colour::KeywordDefault); }

int32_t Settings::appliedLinkedKeywordColor() const {
    const int32_t linked = colour::Applied(linkedKeywordColor, colour::LinkedKeywordDefault);
    // An applied linked colour of 0 falls back to the keyword colour.
    return linked == 0 ? appliedKeywordColor() : linked;
}

int32_t Settings::appliedSuggestionWindowColor() const {
    return colour::Applied(suggestionWindowColor, colour::SuggestionWindowDefault);
}

Settings DefaultSettings(const FontSpec& formFont, const FontSpec& gridFont) {
    Settings settings;
    settings.editorFont = formFont;
    settings.gridFont = gridFont;
    // Size and family follow the form font; bold is off.
    settings.suggestionFont = {formFont.size, formFont.family, false};
    return settings;
}

} // namespace tv
