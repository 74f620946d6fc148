// The main window's typing role on the simulated platform: the focus services around a
// transfer. The way back to the target leaves a program that the user has gone to meanwhile
// alone, as the desktop itself would: a program that another one is in front of takes no focus.
#include <QLineEdit>

#include "tests/app/TypingFixture.h"

namespace tv::test {
namespace {

constexpr WindowId kOther = 200;
constexpr uint32_t kOtherProcess = 4343;
constexpr uint32_t kOwnProcess = 4444;
constexpr WindowId kOwnBox = 300;

class TypingRoleTest : public TypingTest {
protected:
    void SetUp() override {
        TypingTest::SetUp();
        world.addWindow(SimWindow(kOther, "", kOtherProcess, WindowRect{0, 0, 800, 600}));
        world.addWindow(SimWindow(kOwnBox, "", kOwnProcess));
        world.setFocus(kTarget);
    }
};

TEST_F(TypingRoleTest, TheWayBackToTheTargetTakesTheFocusOnlyFromTheProgramItselfOrNothing) {
    struct Case {
        const char* what;
        WindowId front;   // where the focus is when the way back runs
        WindowId after;
    };
    const Case cases[] = {
        {"another program", kOther, kOther},
        {"a window of the program's own", kOwnBox, kTarget},
        {"no window", 0, kTarget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.setFocus(kTarget);
        start();
        world.addWindow(SimWindow(form->WindowHandle(), "", kOwnProcess));
        hooks.typeKey(kF10);
        pump();
        ASSERT_EQ(form->Transfers().TargetFocus(), kTarget);
        world.setFocus(c.front);
        form->Transfers().ReturnToTarget();
        EXPECT_EQ(world.focus(), c.after);
        form.reset();
    }
}

// The hot key brings the window up; the user goes to another program instead and types a
// keyword there. Its hint box puts the window away, and the focus stays where the user types.
TEST_F(TypingRoleTest, AKeywordTypedInAnotherProgramAfterTheHotKeyExpandsThere) {
    start("UseClipboard=0\r\n", {{"sig", "Best regards"}});
    hooks.typeKey(kF10);
    pump();
    ASSERT_TRUE(form->isVisible());
    world.setFocus(kOther);
    form->ApplicationDeactivate();   // as the toolkit reports that the program lost the focus
    hooks.typeText("sig ");
    pump();
    finish();
    EXPECT_EQ(world.windowText(kOther), "Best regards ");
    EXPECT_EQ(targetText(), "");
    EXPECT_EQ(world.focus(), kOther);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace tv::test
