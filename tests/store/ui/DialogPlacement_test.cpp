/*
 * Tests PlaceDialogBox, which centres a box over its owner's frame and then moves it back onto the
 * screen. It returns a default DialogPoint when the owner is missing, hidden or minimised, or when
 * the position mode leaves placement to the box.
 */
#include <gtest/gtest.h>

#include "store/ui/DialogPlacement.h"

using namespace tv;

TEST(DialogPlacement, CentresOnTheShownOwnerAndStaysOnTheScreen) {
    const ScreenSize screen{1024, 768};
    // Every case uses a 200 by 100 box on a 1024 by 768 screen. The owner frame is given as left,
    // top, right, bottom.
    auto input = [&](TMsgDlgPosition position, WindowRect owner, bool visible = true, bool minimised = false) {
        DialogPlacementInput in;
        in.position = position;
        in.hasOwner = true;
        in.ownerVisible = visible;
        in.ownerMinimised = minimised;
        in.ownerFrame = owner;
        in.boxWidth = 200;
        in.boxHeight = 100;
        in.screen = screen;
        return in;
    };
    struct Case {
        const char* what;
        DialogPlacementInput in;
        DialogPoint expected;
    };
    DialogPlacementInput noOwner = input(poParentCenter, {100, 100, 500, 400});
    noOwner.hasOwner = false;
    DialogPlacementInput tooWide = input(poParentCenter, {100, 100, 500, 400});
    tooWide.boxWidth = 1200;
    DialogPlacementInput designed = input(poDesigned, {100, 100, 500, 400});
    designed.positionLeft = 50;
    // Centring gives x = 100 + (400 - 200) / 2 = 200 and y = 100 + (300 - 100) / 2 = 200, and the
    // odd frame gives 101 + 201 / 2 = 201. The left edge is clamped first and the right edge after
    // it. A box 1200 wide starts at -300, is moved to 0, and is then pulled back to 1024 - 1200 =
    // -176. A designed position sets the left and expects -1 for the top, which it leaves alone.
    const Case cases[] = {
        {"centred", input(poParentCenter, {100, 100, 500, 400}), {200, 200}},
        {"odd sizes round toward zero", input(poParentCenter, {101, 100, 502, 401}), {201, 200}},
        {"off the left edge starts at 0", input(poParentCenter, {-300, 100, 100, 400}), {0, 200}},
        {"off the right edge ends at the screen's edge", input(poParentCenter, {900, 100, 1300, 400}), {824, 200}},
        {"off the bottom", input(poParentCenter, {100, 600, 500, 1000}), {200, 668}},
        {"off the top", input(poParentCenter, {100, -500, 500, -100}), {200, 0}},
        {"wider than the screen keeps its left edge off", tooWide, {-176, 200}},
        {"owner minimised: the box's own place", input(poParentCenter, {100, 100, 500, 400}, true, true), {}},
        {"owner hidden", input(poParentCenter, {100, 100, 500, 400}, false), {}},
        {"no owner", noOwner, {}},
        {"screen centre leaves it to the box", input(poScreenCenter, {100, 100, 500, 400}), {}},
        {"designed, top left alone", designed, {50, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceDialogBox(c.in), c.expected) << c.what;
    }
}
