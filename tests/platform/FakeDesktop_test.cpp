/*
 * Checks that FakeDesktop answers window, focus and key-state queries from the SimWorld it wraps,
 * and that it records activations and beeps until clearRecords empties them.
 */
#include <gtest/gtest.h>

#include "platform/FakeDesktop.h"
#include "platform/VirtualKeys.h"

using namespace tv;

TEST(FakeDesktop, AnswersFromTheWorldAndRecordsActivations) {
    SimWorld world;
    // Window 1 has process id 4711 and a rectangle; window 2 is given neither a rectangle nor
    // process 4711.
    world.addWindow(SimWindow(1, "", 4711, {10, 20, 110, 220}));
    world.addWindow(SimWindow(2, "", 42));
    FakeDesktop desktop(world);

    EXPECT_TRUE(desktop.activate(1));
    EXPECT_EQ(desktop.foregroundWindow(), 1u);
    EXPECT_EQ(desktop.focusWindow(), 1u);
    EXPECT_EQ(desktop.windowRect(1), (WindowRect{10, 20, 110, 220}));
    EXPECT_EQ(desktop.windowProcessId(1), 4711u);

    world.destroyWindow(2);
    // Activating the destroyed window fails but is still recorded, as the activations list below
    // shows, while focus stays on window 1.
    EXPECT_FALSE(desktop.activate(2));
    EXPECT_FALSE(desktop.setFocus(2));
    EXPECT_FALSE(desktop.windowExists(2));
    EXPECT_EQ(desktop.windowProcessId(2), 0u);
    // Unknown window ids give process id 0 and an empty rectangle.
    EXPECT_EQ(desktop.windowProcessId(77), 0u);
    EXPECT_EQ(desktop.windowRect(77), WindowRect{});
    EXPECT_EQ(desktop.focusWindow(), 1u);
    EXPECT_EQ(desktop.activations(), (std::vector<WindowId>{1, 2}));

    desktop.beep(0x30);
    desktop.beep(0xFFFFFFFFu);
    EXPECT_EQ(desktop.beeps(), (std::vector<uint32_t>{0x30, 0xFFFFFFFFu}));
    desktop.clearRecords();
    EXPECT_TRUE(desktop.beeps().empty());
    EXPECT_TRUE(desktop.activations().empty());
}

TEST(FakeDesktop, KeyStateIsTheWorlds) {
    SimWorld world;
    FakeDesktop desktop(world);
    // The key events go into the world, and the desktop reports held and toggled keys from it.
    world.keyEvent(0, vk::Control, false, SimKeySource::User);
    world.keyEvent(0, vk::NumLock, false, SimKeySource::User);
    EXPECT_TRUE(desktop.isKeyDown(vk::Control));
    EXPECT_FALSE(desktop.isKeyDown(vk::Shift));
    EXPECT_TRUE(desktop.isKeyToggled(vk::NumLock));
    EXPECT_FALSE(desktop.isKeyToggled(vk::Capital));
}
