/*
 * Two SimHookBackend instances share one SimWorld and compete to own the hooks. The first
 * InitHooksDll to succeed makes its instance the owner. Later calls return nonzero and only learn
 * the owner's main window, which PostShowMainWindow can ask to show itself. Keys typed through
 * either backend are reported to the owner's sink, and ownership passes on only after the owner
 * uninstalls or is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HookRecorders.h"
#include "platform/FakeClock.h"
#include "platform/SimHookBackend.h"

using namespace tv;
using tv::test::RecordingHookSink;

namespace {

constexpr WindowId kFirstMain = 1;
constexpr WindowId kSecondMain = 2;
constexpr WindowId kEditor = 10;

using Calls = std::vector<std::string>;

struct TwoInstances {
    SimWorld world;
    FakeClock clock;
    SimHookBackend first{world, clock};
    SimHookBackend second{world, clock};
    RecordingHookSink firstSink, secondSink;

    TwoInstances() {
        world.addWindow(SimWindow(kFirstMain));
        world.addWindow(SimWindow(kSecondMain));
        world.addWindow(SimWindow(kEditor));
        world.setFocus(kEditor);
    }
};

} // namespace

TEST(SimHookOwnership, ASecondInstanceHandsOverAndLaterTakesOver) {
    TwoInstances desk;
    EXPECT_EQ(desk.first.InitHooksDll(kFirstMain, &desk.firstSink), 0);
    desk.first.InstallKeyboardFilter(1);
    desk.first.SetFSMState(FSM_WATCHING);

    // A nonzero result means another instance already owns the hooks.
    EXPECT_NE(desk.second.InitHooksDll(kSecondMain, &desk.secondSink), 0);
    EXPECT_EQ(desk.second.GetMainWindow(), kFirstMain);
    EXPECT_TRUE(desk.second.PostShowMainWindow());
    // The show request reaches the owner's sink, not the caller's.
    EXPECT_EQ(desk.firstSink.calls, Calls{"show"});
    // The user's keys still go to the owner, whichever backend the test types through.
    desk.second.typeKey('A');
    EXPECT_EQ(desk.firstSink.calls, (Calls{"show", "decide 0041", "char 61", "hint 0041"}));
    EXPECT_TRUE(desk.secondSink.calls.empty());
    desk.second.UninstallHooksDll(kSecondMain);   // not the owner: changes nothing
    EXPECT_EQ(desk.second.GetMainWindow(), kFirstMain);

    // Shutdown releases twice.
    for (int i = 0; i < 2; ++i) {
        desk.first.InstallKeyboardFilter(0);
        desk.first.UninstallHooksDll(kFirstMain);
    }
    EXPECT_EQ(desk.second.GetMainWindow(), 0u);
    EXPECT_FALSE(desk.second.PostShowMainWindow());
    desk.first.typeKey('B');   // nobody watches: the key only reaches the editor
    // These are still the four calls from before.
    EXPECT_EQ(desk.firstSink.calls.size(), 4u);
    EXPECT_EQ(desk.world.windowText(kEditor), "ab");

    // With no owner left, the second instance can take over, and now the first gets the nonzero
    // answer.
    EXPECT_EQ(desk.second.InitHooksDll(kSecondMain, &desk.secondSink), 0);
    desk.second.InstallKeyboardFilter(1);
    desk.second.SetFSMState(FSM_WATCHING);
    desk.first.typeKey('C');
    EXPECT_EQ(desk.secondSink.calls, (Calls{"decide 0043", "char 63", "hint 0043"}));
    EXPECT_NE(desk.first.InitHooksDll(kFirstMain, &desk.firstSink), 0);
    EXPECT_EQ(desk.first.GetMainWindow(), kSecondMain);
}

TEST(SimHookOwnership, AnOwnerWithoutItsFilterReportsNothing) {
    TwoInstances desk;
    EXPECT_EQ(desk.first.InitHooksDll(kFirstMain, &desk.firstSink), 0);
    // There is no InstallKeyboardFilter here: owning the hooks alone reports neither keys nor
    // clicks.
    desk.first.SetFSMState(FSM_WATCHING);
    desk.first.typeKey('A');
    desk.first.click();
    EXPECT_TRUE(desk.firstSink.calls.empty());
    EXPECT_EQ(desk.world.windowText(kEditor), "a");
    EXPECT_EQ(desk.first.GetTotalKeyCount(), 0u);
}

TEST(SimHookOwnership, AnotherProgramPresetAsOwner) {
    for (bool answers : {true, false}) {
        TwoInstances desk;
        RecordingHookSink elsewhere;
        // Makes window 77 the owner before either instance starts; with a null sink that owner
        // never answers, so PostShowMainWindow returns false.
        desk.world.presetHookOwner(77, answers ? &elsewhere : nullptr);
        EXPECT_NE(desk.first.InitHooksDll(kFirstMain, &desk.firstSink), 0);
        EXPECT_EQ(desk.first.GetMainWindow(), 77u);
        EXPECT_EQ(desk.first.PostShowMainWindow(), answers);
        EXPECT_EQ(elsewhere.calls, answers ? Calls{"show"} : Calls{});
        // An instance that never owned the hooks cannot free them, so 77 stays the owner.
        desk.first.UninstallHooksDll(kFirstMain);
        EXPECT_EQ(desk.first.GetMainWindow(), 77u);
    }
}

TEST(SimHookOwnership, ADestroyedOwnerFreesTheHooks) {
    SimWorld world;
    FakeClock clock;
    RecordingHookSink sink;
    auto owner = std::make_unique<SimHookBackend>(world, clock);
    EXPECT_EQ(owner->InitHooksDll(kFirstMain, &sink), 0);
    EXPECT_EQ(owner->InitHooksDll(kFirstMain, &sink), 0);   // again: still the owner
    // Destroying the owner without UninstallHooksDll must still free the hooks for the next
    // instance.
    owner.reset();
    SimHookBackend next(world, clock);
    EXPECT_EQ(next.GetMainWindow(), 0u);
    EXPECT_EQ(next.InitHooksDll(kSecondMain, &sink), 0);
}
