/*
 * Checks where the hint box goes for a window, a caret answer and a screen, using a 100 by 40 box
 * on a 1000 by 800 screen. Beside a caret inside the window, the box lands 8 to the right of the
 * caret and 21 below it. Otherwise it lands 2 right of the window's left side and 2 under its
 * bottom. It stays 2 pixels inside the right and bottom screen edges, and it moves above the
 * window when the bottom would be reached, but never above the screen.
 */
#include <gtest/gtest.h>

#include "engine/HintPosition.h"

using namespace tv;

namespace {

constexpr ScreenSize kScreen{1000, 800};
constexpr HintBoxSize kBox{100, 40};
constexpr WindowRect kWindow{100, 100, 500, 400};

// screen comes last and has a default, so most cases give only the first five fields.
struct PositionCase {
    const char* name;
    std::optional<WindowRect> window;
    std::optional<CaretPos> caret;
    bool trackCaret;
    HintPoint expected;
    ScreenSize screen = kScreen;
};

TEST(HintPosition, CaretWindowAndScreenEdges) {
    // Worked example: a window bottom at 757 puts the box top at 759 and its bottom at 799, which
    // is inside the screen. At 758 the box would end at 800, so it goes above, to 500 - 40 - 2 =
    // 458. With no window and an 80 by 30 screen, the box sits at 80 - 100 - 2 = -22 and 30 - 40 -
    // 2 = -12.
    const PositionCase cases[] = {
        {"caret inside", kWindow, CaretPos{200, 150}, true, {208, 171}},
        {"caret on the right edge counts as inside", kWindow, CaretPos{500, 150}, true, {508, 171}},
        {"caret on the bottom edge counts as inside", kWindow, CaretPos{200, 400}, true, {208, 421}},
        {"caret on the top edge beside the corner", kWindow, CaretPos{101, 100}, true, {109, 121}},
        {"caret exactly at the top-left corner: below the window", kWindow, CaretPos{100, 100}, true, {102, 402}},
        {"caret outside: below the window", kWindow, CaretPos{501, 150}, true, {102, 402}},
        {"no caret answer: below the window", kWindow, std::nullopt, true, {102, 402}},
        {"without track caret the caret is ignored", kWindow, CaretPos{200, 150}, false, {102, 402}},
        {"no window", std::nullopt, CaretPos{200, 150}, true, {0, 0}},
        {"no window on a screen smaller than the box", std::nullopt, std::nullopt, false, {-22, -12}, {80, 30}},
        {"right overflow stays 2 pixels inside", WindowRect{950, 100, 1000, 300}, std::nullopt, false, {898, 302}},
        {"caret at the right: pushed back", WindowRect{100, 100, 1000, 400}, CaretPos{950, 150}, true, {898, 171}},
        {"bottom just short of the screen stays", WindowRect{100, 500, 500, 757}, std::nullopt, false, {102, 759}},
        {"bottom reached: above the window", WindowRect{100, 500, 500, 758}, std::nullopt, false, {102, 458}},
        {"caret near the bottom: above the window", WindowRect{0, 300, 1000, 800}, CaretPos{50, 760}, true, {58, 258}},
        {"maximised window with the corner answer: not above the screen", WindowRect{0, 0, 1000, 800},
         CaretPos{0, 0}, true, {2, 758}},
        {"maximised window, caret near the bottom", WindowRect{0, 0, 1000, 800}, CaretPos{50, 760}, true, {58, 758}},
    };
    for (const PositionCase& c : cases) {
        EXPECT_EQ(hintPosition(c.window, c.caret, c.trackCaret, kBox, c.screen), c.expected) << c.name;
    }
}

} // namespace
