/*
 * Checks where a form is placed on a 1920 by 1080 screen from a saved placement, its designed
 * size, whether it can be resized and a percentage of it that must stay on the screen. Without a
 * saved place the form is centred; off-screen places are pulled back so the given share remains
 * visible.
 */
#include <gtest/gtest.h>

#include "store/core/FormPlacement.h"

using namespace tv;

TEST(FormPlacement, PlaceFormTable) {
    const ScreenExtent screen{1920, 1080};
    struct Case {
        const char* what;
        SavedPlacement saved;
        bool sizeable;
        int percent;
        FormRect want;   // designed size 400 x 300
    };
    // A saved placement is read as top, left, height, width and a FormRect as left, top, width,
    // height. For a top of 5000 at 50 percent: 1080 - 300 * 50 / 100 = 930; for a left of 1900 at
    // 25 percent: 1920 - 400 * 25 / 100 = 1820.
    const Case cases[] = {
        {"nothing saved: centred", {}, true, 50, {760, 390, 400, 300}},
        {"saved place and size", {10, 20, 500, 600}, true, 50, {20, 10, 600, 500}},
        {"top above the screen", {-50, 20, {}, {}}, true, 50, {20, 0, 400, 300}},
        {"top far below: half the height stays", {5000, 20, {}, {}}, true, 50, {20, 930, 400, 300}},
        {"a quarter of the width stays", {10, 1900, {}, {}}, true, 25, {1820, 10, 400, 300}},
        {"negative width taken as positive", {10, 20, -400, -600}, true, 50, {20, 10, 600, 400}},
        {"fixed size keeps the designed size", {10, 20, 900, 900}, false, 50, {20, 10, 400, 300}},
        {"percent over 100 counts as 100", {900, 1700, {}, {}}, true, 150, {1520, 780, 400, 300}},
        {"larger than the screen goes to 100", {10, 10, 3000, 5000}, true, 50, {100, 100, 5000, 3000}},
        {"larger than the screen but on it stays", {0, 0, 2000, 3000}, true, 50, {0, 0, 3000, 2000}},
    };
    for (const auto& c : cases) {
        // The case's text is printed with any failure to name the row.
        EXPECT_EQ(PlaceForm(screen, 400, 300, c.saved, c.sizeable, c.percent), c.want) << c.what;
    }
}

TEST(FormPlacement, CenterFormNeverStartsOffTheScreen) {
    // Halves round down: (1920 - 401) / 2 = 759.5 becomes 759, (1080 - 301) / 2 = 389.5 becomes
    // 389.
    EXPECT_EQ(CenterFormRect({1920, 1080}, 401, 301), (FormRect{759, 389, 401, 301}));
    // A form wider and taller than the screen starts at 0, 0 instead of at a negative offset.
    EXPECT_EQ(CenterFormRect({800, 600}, 1000, 700), (FormRect{0, 0, 1000, 700}));
}
