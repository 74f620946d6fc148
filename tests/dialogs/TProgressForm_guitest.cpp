/*
 * Checks the progress form as a non-modal, centred window without border icons that only its owner
 * can close, and as the ProgressSink through which readers report range and position and keep
 * events flowing.
 */
#include "dialogs/TProgressForm.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include "store/core/ProgressSink.h"

namespace tv {
namespace {

TEST(TProgressForm, ShowsNotModalCentredWithoutBorderIcons) {
    TProgressForm form;
    form.setPosition(0);
    form.SetLabel("Loading MYDICT.TPF...");
    form.ShowProgress();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.windowTitle(), "Tavelkorn");
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The frame is centred on the primary screen, with 3 pixels of tolerance.
    EXPECT_NEAR(form.frameGeometry().center().x(), screen.center().x(), 3);   // give or take the frame
    EXPECT_NEAR(form.frameGeometry().center().y(), screen.center().y(), 3);
    EXPECT_EQ(form.Label1->text(), "Loading MYDICT.TPF...");
    EXPECT_TRUE(form.Label1->wordWrap());
    EXPECT_TRUE(form.Label1->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_GT(form.Label1->geometry().top(), form.ProgressBar->geometry().bottom());   // the label is below

    form.close();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Neither close() nor Escape hides the form.
    QCoreApplication::sendEvent(&form, &escape);
    EXPECT_TRUE(form.isVisible());   // only its owner ends it
}

TEST(TProgressForm, IsTheReadersProgressSinkAndPumpsEvents) {
    TProgressForm form;
    // Driven through the base interface, as a reader sees it.
    ProgressSink& sink = form;
    sink.setRange(0, 10);
    sink.setPosition(7);
    EXPECT_EQ(form.ProgressBar->minimum(), 0);
    EXPECT_EQ(form.ProgressBar->maximum(), 10);
    EXPECT_EQ(form.ProgressBar->value(), 7);
    bool ran = false;
    // A zero-delay timer is queued as an event, so it runs only when events are processed.
    QTimer::singleShot(0, [&] { ran = true; });
    sink.processEvents();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace tv
