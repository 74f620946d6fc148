#include "engine/SuggestionLayout.h"

#include <algorithm>

namespace tv {
namespace {

constexpr int kLeft = 4;
constexpr int kTop = 2;
constexpr int kGap = 2;
constexpr int kDescriptionMargin = 8;   // of the width the top line leaves beside the menu button
constexpr int kColumnGap = 8;

} // namespace

SuggestionLayout suggestionLayout(const SuggestionLayoutInput& input) {
    SuggestionLayout layout;
    layout.columns = input.columns == 1 ? 1 : 3;
    layout.rows = 9 / layout.columns;
    layout.minimumWidth = layout.columns == 1 ? SuggestionLayout::kOneColumnMinimumWidth
                                              : SuggestionLayout::kThreeColumnMinimumWidth;
    const int width = std::max(input.clientWidth, layout.minimumWidth);
    layout.clientWidth = width;

    layout.menuButton = {width - input.menuButtonWidth, 0, input.menuButtonWidth, input.menuButtonHeight};
    layout.description = {kLeft, kTop, width - input.menuButtonWidth - kDescriptionMargin, input.lineHeight};

    const int rowsTop = layout.description.top + input.lineHeight + kGap;
    layout.noSuggestionsLeft = kLeft;
    layout.noSuggestionsTop = rowsTop;

    const int columnWidth = width / layout.columns;
    int top = rowsTop;
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            const int left = layout.description.left + column * columnWidth;
            const bool lastColumn = column == layout.columns - 1;
            const int slotWidth = lastColumn ? width - left : columnWidth - kColumnGap;
            layout.slotBoxes[row * layout.columns + column] = {left, top, slotWidth, input.lineHeight};
        }
        top += input.labelHeight + kGap;
    }
    layout.clientHeight = std::max(top, layout.menuButton.bottom()) + kGap;
    return layout;
}

} // namespace tv
