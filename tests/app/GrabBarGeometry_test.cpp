/*
 * Tests the pure geometry behind a grab bar: the range the pointer is held to, the band drawn
 * while dragging, the bar's fit inside its parent, and the sizes given to the windows on either
 * side. GrabBarDrag is driven as a caller would use it: press with the bar and its confinement,
 * move on each pointer event, then release. The style picks the axis. Horizontal works on the
 * parent's height and y, vertical on its width and x.
 */
#include <gtest/gtest.h>

#include "app/GrabBarGeometry.h"

using namespace tv;
using namespace tv::grabbar;

namespace {

constexpr auto H = GrabBarStyle::gbHorizontal;
constexpr auto V = GrabBarStyle::gbVertical;

TEST(GrabBarGeometry, ConfinesThePointerByHalfTheThickness) {
    struct Row {
        GrabBarStyle style;
        int thickness;
        QSize parent;
        GrabBarConfinement expected;
    };
    // Low is thickness/2 and high is extent − thickness/2 + 1. For 7 over 300 that gives 3 and 300
    // − 3 + 1 = 298; for 8 it gives 4 and 297.
    const Row rows[] = {
        {H, 7, {500, 300}, {3, 298}},
        {H, 8, {500, 300}, {4, 297}},
        {V, 7, {300, 500}, {3, 298}},
        {V, 8, {300, 500}, {4, 297}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Confinement(r.style, r.thickness, r.parent), r.expected) << r.thickness;
    }
    const GrabBarConfinement c{3, 298};
    EXPECT_EQ(c.clamp(-40), 3);
    EXPECT_EQ(c.clamp(150), 150);
    // Clamping keeps values in [low, high), so 298 comes back as high − 1.
    EXPECT_EQ(c.clamp(298), 297) << "the far end is excluded";
}

TEST(GrabBarGeometry, TheBandSpansTheParentCentredOnThePoint) {
    // The band is centred on the point's axis value. For y 100 and thickness 7 it starts at 100 −
    // 3 = 97, with the parent's full width and a height of 7. For vertical thickness 8 it starts
    // at x 50 − 4 = 46.
    EXPECT_EQ(DragBand(H, 7, {50, 100}, {300, 200}), QRect(0, 97, 300, 7));
    EXPECT_EQ(DragBand(V, 8, {50, 100}, {300, 200}), QRect(46, 0, 8, 200));
}

TEST(GrabBarGeometry, FitsInsideTheParentsBevel) {
    const QRect bar(10, 50, 20, 3);
    // The bevel insets the bar on the other axis at both ends (2 and 300 − 4). The bar's own
    // position on its axis is kept, and its thickness replaces the bar's 3.
    EXPECT_EQ(FitToParent(H, 7, 2, bar, {300, 200}), QRect(2, 50, 296, 7));
    EXPECT_EQ(FitToParent(V, 7, 2, bar, {300, 200}), QRect(10, 2, 7, 196));
    EXPECT_EQ(FitToParent(H, 7, 0, bar, {300, 200}), QRect(0, 50, 300, 7));
}

TEST(GrabBarGeometry, SizesTheWindowsAndNeverBelowZero) {
    struct Row {
        const char* name;
        GrabBarStyle style;
        QRect bar;
        QRect a, b;
        QRect expectedA, expectedB;
    };
    // A ends where the bar begins: 60 − 10 = 50. B starts just past the bar (60 + 7 = 67) and
    // keeps its far edge (120 + 80 = 200), giving 133. Negative results, such as 5 − 10 or 200 −
    // 257, become 0.
    const Row rows[] = {
        {"horizontal", H, {0, 60, 300, 7}, {0, 10, 300, 100}, {0, 120, 300, 80}, {0, 10, 300, 50}, {0, 67, 300, 133}},
        {"horizontal, bar above A and below B", H, {0, 5, 300, 7}, {0, 10, 300, 100}, {0, 0, 300, 10},
         {0, 10, 300, 0}, {0, 12, 300, 0}},
        {"vertical", V, {60, 0, 7, 200}, {10, 0, 100, 200}, {120, 0, 80, 200}, {10, 0, 50, 200}, {67, 0, 133, 200}},
        {"vertical, bar past B", V, {250, 0, 7, 200}, {300, 0, 100, 200}, {120, 0, 80, 200}, {300, 0, 0, 200},
         {257, 0, 0, 200}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SizeWindowA(r.style, r.bar, r.a), r.expectedA) << r.name;
        EXPECT_EQ(SizeWindowB(r.style, 7, r.bar, r.b), r.expectedB) << r.name;
    }
}

TEST(GrabBarGeometry, ADragConfinesItsPointAndReportsOnlyChanges) {
    GrabBarDrag drag;
    EXPECT_FALSE(drag.move(H, 7, {10, 50}, {300, 300})) << "no drag without a press";
    EXPECT_FALSE(drag.release());

    const QRect bar(0, 100, 300, 7);
    drag.press(bar, Confinement(H, 7, {300, 300}));
    EXPECT_EQ(drag.band(), bar);
    // Y 103 centres to 100, the bar's own top, so the band is unchanged and nothing is reported.
    EXPECT_FALSE(drag.move(H, 7, {40, 103}, {300, 300})) << "the band is where the bar is";
    EXPECT_EQ(drag.move(H, 7, {40, 150}, {300, 300}), QRect(0, 147, 300, 7));
    EXPECT_FALSE(drag.move(H, 7, {90, 150}, {300, 300})) << "only the axis counts";
    EXPECT_EQ(drag.move(H, 7, {40, -50}, {300, 300}), QRect(0, 0, 300, 7));
    // Y 900 clamps to 297 (high − 1) and centres to 294, so the band ends at the parent's edge. Y
    // −50 clamps to 3 and gives 0.
    EXPECT_EQ(drag.move(H, 7, {40, 900}, {300, 300}), QRect(0, 294, 300, 7));
    EXPECT_EQ(drag.release(), QRect(0, 294, 300, 7));
    EXPECT_FALSE(drag.active());
    EXPECT_TRUE(drag.band().isEmpty());

    // A parent with no width gives only empty bands, which are never taken.
    drag.press(QRect(0, 10, 0, 7), Confinement(H, 7, {0, 300}));
    // The band would have width 0. An empty band is never taken, so the move reports nothing.
    EXPECT_FALSE(drag.move(H, 7, {0, 150}, {0, 300}));
}

} // namespace
