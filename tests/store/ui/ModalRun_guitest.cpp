/*
 * Drives RunModal with real dialogs from the event loop. whenModalShows registers a callback that
 * runs once a modal window with the given title appears. Here that callback hides the dialog,
 * shows it again and then finishes it, each step on a timer. The tests expect the result of
 * accept, reject or done to come back and the dialog to end hidden with its own modality restored.
 * A dialog deleted while it runs should end the loop with Rejected.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "store/ui/ModalRun.h"
#include "tests/support/ModalDriver.h"

using namespace tv;

namespace {

// Sets the title before RunModal sees the dialog, because whenModalShows finds the window by its
// title. Returns the same dialog so the call can be written inline.
QDialog* titled(QDialog& dialog, const char* title) {
    dialog.setWindowTitle(title);
    return &dialog;
}

} // namespace

// The reason for RunModal: a dialog that hides itself while something else is up (and shows
// again) keeps running, where QDialog::exec() would already have returned.
TEST(RunModal, SurvivesHideAndShowAndReturnsTheResult) {
    struct Case {
        const char* name;
        std::function<void(QDialog*)> finish;
        int expected;
    };
    const std::vector<Case> cases = {
        {"accepted", [](QDialog* d) { d->accept(); }, QDialog::Accepted},
        {"rejected", [](QDialog* d) { d->reject(); }, QDialog::Rejected},
        {"done 7", [](QDialog* d) { d->done(7); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        bool sawHidden = false;
        // The nested 20 ms timers put the hide, the visibility check and the finish on separate
        // event-loop turns. RunModal therefore has to keep running through a stretch in which the
        // dialog is not visible.
        test::whenModalShows("Hide and show", [&](QWidget*) {
            dialog.hide();
            QTimer::singleShot(20, &dialog, [&] {
                sawHidden = !dialog.isVisible();
                dialog.show();
                QTimer::singleShot(20, &dialog, [&] { c.finish(&dialog); });
            });
        });
        EXPECT_EQ(RunModal(*titled(dialog, "Hide and show")), c.expected);
        EXPECT_TRUE(sawHidden);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.windowModality(), Qt::NonModal) << "the dialog's own modality is put back";
    }
}

TEST(RunModal, ADialogDestroyedWhileItRunsEndsTheLoop) {
    auto* dialog = new QDialog;
    // deleteLater destroys the dialog on a later loop turn, while RunModal is still running it.
    // For that path the expected result is Rejected.
    test::whenModalShows("Going", [&](QWidget*) { dialog->deleteLater(); });
    EXPECT_EQ(RunModal(*titled(*dialog, "Going")), QDialog::Rejected);
}
