#pragma once
// Where the suggestion window's labels go, without widgets: the top line, the nine slotBoxes in
// one column of nine rows or three columns of three rows, the "no suggestions" label, the menu
// button and the window's fixed client height and minimum width.
#include <array>

namespace tv {

struct LabelBox {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const LabelBox&) const = default;
};

struct SuggestionLayoutInput {
    int columns = 3;          // 1, or anything else for 3
    int clientWidth = 0;
    int lineHeight = 0;       // H: the height of a line in the suggestion font
    int labelHeight = 0;      // the height the slot labels came out with
    int menuButtonWidth = 0;
    int menuButtonHeight = 0;
};

struct SuggestionLayout {
    static constexpr int kOneColumnMinimumWidth = 180;
    static constexpr int kThreeColumnMinimumWidth = 400;

    int columns = 3;
    int rows = 3;
    int clientWidth = 0;      // the width laid out: at least the minimum
    int clientHeight = 0;     // fixed: the window's minimum and maximum height
    int minimumWidth = 0;
    LabelBox description;     // the top line
    int noSuggestionsLeft = 0, noSuggestionsTop = 0;
    std::array<LabelBox, 9> slotBoxes;   // slot = row × columns + column
    LabelBox menuButton;
};

SuggestionLayout suggestionLayout(const SuggestionLayoutInput& input);

} // namespace tv
