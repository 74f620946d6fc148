/*
 * Checks TGrabBar, a bar that splits a parent between a window above it and one below it. Presses
 * and drags are sent in parent coordinates through the MouseDrag helpers: during a drag only a
 * rubber band moves, and the bar and both windows are placed at the release, when OnMove fires.
 * Other tests cover following the parent's size, swapping the axis by style, forgetting a deleted
 * window, refusing a negative thickness or the bar itself as a window, and the painted colours
 * with and without Ctl3D. The fixture shows its parent and waits until it is exposed before any
 * test sends input.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QRubberBand>
#include <QTest>
#include <memory>

#include "app/TGrabBar.h"
#include "tests/app/MouseDrag.h"

using namespace tv;

namespace {

// A parent of 300 x 300 with window A above a bar of thickness 7 at y 100 and window B below.
class GrabBarTest : public ::testing::Test {
protected:
    // The parent owns a, b and the bar as Qt children, so destroying it deletes all three.
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
    QWidget* a = new QWidget(parent.get());
    QWidget* b = new QWidget(parent.get());
    TGrabBar* bar = new TGrabBar(parent.get());
    int moves = 0;

    GrabBarTest() {
        parent->resize(300, 300);
        a->setGeometry(0, 0, 300, 100);
        // B starts at 107, just under the bar's 100 + 7, and its height 193 fills the parent to
        // 300.
        b->setGeometry(0, 107, 300, 193);
        bar->SetThickness(7);
        bar->SetBounds(QRect(0, 100, 300, 7));
        bar->SetWindowA(a);
        bar->SetWindowB(b);
        // Counts OnMove calls so tests can tell when the bar reported a move.
        bar->OnMove = [this] { ++moves; };
        parent->show();
        // Waiting for exposure lets the synthesized mouse events reach a mapped window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
    }

    // Pointer positions in the parent's coordinates.
    void press(QPoint at) { test::pressInParent(bar, at); }
    void moveTo(QPoint at) { test::dragInParent(bar, at); }
    void release(QPoint at) { test::releaseInParent(bar, at); }
};

TEST_F(GrabBarTest, ADragShowsTheBandAndMovesTheWindowsAtTheRelease) {
    // y 103 lies inside the bar, which spans 100 to 106, so the press starts a drag.
    press({20, 103});
    ASSERT_NE(bar->DragBand(), nullptr);
    EXPECT_TRUE(bar->DragBand()->isVisible());
    EXPECT_EQ(bar->DragBand()->geometry(), QRect(0, 100, 300, 7));
    moveTo({20, 150});
    // The pointer moved 47 down, from 103 to 150, so the band top moves from 100 to 147.
    EXPECT_EQ(bar->DragBand()->geometry(), QRect(0, 147, 300, 7));
    EXPECT_EQ(a->height(), 100) << "the windows wait for the release";
    moveTo({20, 400});
    // The band top is held at 294 = 300 - 7 so the band stays inside the parent.
    EXPECT_EQ(bar->DragBand()->geometry(), QRect(0, 294, 300, 7)) << "the point stays in the parent";
    moveTo({20, 150});
    EXPECT_EQ(moves, 0);
    release({20, 150});
    EXPECT_FALSE(bar->DragBand()->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(0, 147, 300, 7));
    EXPECT_EQ(a->geometry(), QRect(0, 0, 300, 147));
    // A now ends at 147, and B starts at 154 = 147 + 7 with height 146 = 300 - 154.
    EXPECT_EQ(b->geometry(), QRect(0, 154, 300, 146));
    EXPECT_EQ(moves, 1);
}

TEST_F(GrabBarTest, AClickFiresOnMoveAndKeepsTheSizes) {
    // A press and release without movement still fires OnMove once while every geometry stays as
    // it was.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(40, 2));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(bar->geometry(), QRect(0, 100, 300, 7));
    EXPECT_EQ(a->geometry(), QRect(0, 0, 300, 100));
    EXPECT_EQ(b->geometry(), QRect(0, 107, 300, 193));
    // Other buttons do not drag.
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(40, 2));
    EXPECT_EQ(moves, 1);
}

TEST_F(GrabBarTest, FollowsTheParentsSizeButNotWhileMinimised) {
    a->resize(300, 50);
    parent->resize(400, 350);
    // The bar stretches to the new 400 width, and A is sized back to the bar's top of 100, undoing
    // the manual height of 50.
    EXPECT_EQ(bar->geometry(), QRect(0, 100, 400, 7));
    EXPECT_EQ(a->height(), 100) << "the windows were sized again";

    // While minimised the parent's resize is not followed: the bar keeps 400 and A keeps 50.
    parent->setWindowState(Qt::WindowMinimized);
    a->resize(300, 50);
    parent->resize(200, 350);
    EXPECT_EQ(bar->width(), 400);
    EXPECT_EQ(a->height(), 50);
}

TEST_F(GrabBarTest, TheStyleSwapsTheAxisTheThicknessAndTheCursor) {
    EXPECT_EQ(bar->cursor().shape(), Qt::SplitVCursor);
    bar->SetWindowA(nullptr);
    bar->SetWindowB(nullptr);
    bar->SetStyle(GrabBarStyle::gbVertical);
    EXPECT_EQ(bar->cursor().shape(), Qt::SplitHCursor);
    // Vertical style lays the bar across the parent's full height of 300 with width 7.
    EXPECT_EQ(bar->width(), 7);
    EXPECT_EQ(bar->height(), 300);
    bar->SetStyle(GrabBarStyle::gbHorizontal);
    EXPECT_EQ(bar->cursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(bar->size(), QSize(300, 7));
}

TEST_F(GrabBarTest, ADeletedWindowIsForgotten) {
    delete b;
    EXPECT_EQ(bar->WindowB(), nullptr);
    bar->SetBounds(QRect(0, 120, 300, 7));
    EXPECT_EQ(a->height(), 120);
}

TEST_F(GrabBarTest, EqualOrNegativeThicknessIsIgnored) {
    bar->SetThickness(-3);
    // A negative thickness leaves the earlier 7 in place.
    EXPECT_EQ(bar->Thickness(), 7);
    EXPECT_EQ(bar->height(), 7);
    bar->SetThickness(10);
    EXPECT_EQ(bar->height(), 10);
    // At thickness 10 B starts at 110 = 100 + 10 and its height shrinks to 190.
    EXPECT_EQ(b->geometry(), QRect(0, 110, 300, 190)) << "B starts after the thicker bar";
    bar->SetWindowA(bar);
    EXPECT_EQ(bar->WindowA(), a) << "the bar is never its own window";
}

TEST_F(GrabBarTest, PaintsTheBevelOnlyWithCtl3D) {
    // Renders the bar into an image and collects each distinct pixel colour.
    auto colours = [&] {
        QImage image(bar->size(), QImage::Format_RGB32);
        bar->render(&image);
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
        }
        return seen;
    };
    const QRgb fill = bar->palette().color(QPalette::Window).rgb();
    const QRgb frame = bar->palette().color(QPalette::WindowText).rgb();
    EXPECT_TRUE(bar->Ctl3D());
    const QSet<QRgb> bevelled = colours();
    EXPECT_TRUE(bevelled.contains(qRgb(255, 255, 255)));
    // With Ctl3D on, the bevel adds white and mid-grey pixels.
    EXPECT_TRUE(bevelled.contains(qRgb(128, 128, 128)));

    bar->SetCtl3D(false);
    // Without Ctl3D only the fill and frame colours remain, and with no border only the fill.
    EXPECT_EQ(colours(), (QSet<QRgb>{fill, frame}));
    bar->SetBorderStyle(TGrabBar::bsNone);
    EXPECT_EQ(colours(), QSet<QRgb>{fill});
}

TEST(GrabBarParent, ABevelledFrameInsetsTheBar) {
    QFrame frame;
    frame.setFrameStyle(QFrame::Box | QFrame::Plain);
    frame.setLineWidth(2);
    frame.resize(200, 100);
    TGrabBar bar(&frame);
    EXPECT_EQ(bar.ParentBevel(), 2);
    // A frame line width of 2 insets the bar by 2 at both sides: x 2 and width 200 - 4 = 196.
    EXPECT_EQ(bar.geometry(), QRect(2, 0, 196, TGrabBar::kDefaultThickness));
}

} // namespace
