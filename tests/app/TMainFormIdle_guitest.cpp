// When the command server may run a request: the window's idle test.
#include <QDialog>
#include <QTimer>

#include "tests/app/TypingFixture.h"

namespace tv::test {
namespace {

TEST_F(TypingTest, IdleOnlyWhenNothingRunsAndNoOtherWindowIsActive) {
    start();
    ASSERT_FALSE(form->isVisible());
    EXPECT_TRUE(form->IsIdle()) << "a hidden program is idle";
    // Each case has a `set` that makes the window busy and a `reset` that undoes it.
    struct Case {
        const char* name;
        std::function<void()> set, reset;
    };
    // A second top-level window of the program, activated in one case.
    QWidget other;
    const Case cases[] = {
        {"a transfer under way", [&] { form->Typing().SetTypingPhase(TypingDriver::kInserting); },
         [&] { form->Typing().SetTypingPhase(TypingDriver::kIdle); }},
        {"still starting", [&] { form->Typing().SetTypingPhase(TypingDriver::kCreating); },
         [&] { form->Typing().SetTypingPhase(TypingDriver::kIdle); }},
        {"input-field mode", [&] { form->Activation().SetInputFieldMode(true); }, [&] { form->Activation().SetInputFieldMode(false); }},
        {"another window of the program active",
         [&] {
             other.show();
             QApplication::setActiveWindow(&other);
         },
         [&] {
             other.hide();
             QApplication::setActiveWindow(nullptr);
         }},
    };
    // Each case checks both directions: busy means not idle, and after reset the window must be
    // idle again, so one case cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_FALSE(form->IsIdle());
        c.reset();
        EXPECT_TRUE(form->IsIdle());
    }

    // The typing timer still on after the phase says idle.
    hooks.holdPlayback(true);
    form->Transfers().SetTextToType("x");
    form->Transfers().StartTyping();
    waitHandedOver();
    // The phase is forced to idle while Timer1 is still on, so Timer1 alone must make the window
    // not idle.
    form->Typing().SetTypingPhase(TypingDriver::kIdle);
    ASSERT_TRUE(form->Typing().Timer1Enabled());
    EXPECT_FALSE(form->IsIdle()) << "Timer1 on";
    // The inserting phase is restored before the playback finishes, so the transfer ends from its
    // real phase.
    form->Typing().SetTypingPhase(TypingDriver::kInserting);
    hooks.finishPlayback();
    finish();
    EXPECT_TRUE(form->IsIdle());

    form->TrayOpenOptClick();
    activateForm();
    EXPECT_TRUE(form->IsIdle()) << "the main window itself active";

    QDialog dialog(form.get());
    bool idleWithDialog = true;
    // The zero timer fires inside dialog.exec's event loop, so IsIdle is sampled while the modal
    // dialog is open; reject then ends exec.
    QTimer::singleShot(0, &dialog, [&] {
        idleWithDialog = form->IsIdle();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_FALSE(idleWithDialog) << "a modal dialog open";
}

} // namespace
} // namespace tv::test
