#include <gtest/gtest.h>

#include "platform/SimWorld.h"
#include "platform/VirtualKeys.h"

using namespace tv;

namespace {

constexpr WindowId kEditor = 10;

struct Press { uint8_t key; bool up; };

std::vector<Press> tap(uint8_t key) { return {{key, false}, {key, true}}; }

std::vector<Press> operator+(std::vector<Press> a, const std::vector<Press>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(SimWorld, KeyEventsEditTheWindowText) {
    struct Case { const char* name; std::string before; std::vector<Press> events; std::string after; };
    const std::vector<Case> cases = {
        {"letters and digits", "", tap('H') + tap('I') + tap('2'), "hi2"},
        {"shift held", "", std::vector<Press>{{vk::Shift, false}} + tap('H') + tap('1') + std::vector<Press>{{vk::Shift, true}} + tap('I'), "H!i"},
        {"ctrl types nothing", "x", std::vector<Press>{{vk::Control, false}} + tap('C') + std::vector<Press>{{vk::Control, true}}, "x"},
        {"return adds cr lf", "a", tap(vk::Return) + tap('B'), "a\r\nb"},
        {"backspace takes cr lf as one", "a\r\n", tap(vk::Back), "a"},
        {"backspace takes one byte", "ab\r", tap(vk::Back) + tap(vk::Back), "a"},
        {"backspace on empty text", "", tap(vk::Back), ""},
        {"tab and space", "", tap(vk::Tab) + tap(' '), "\t "},
        {"keys without a character", "a", tap(37) + tap(112) + tap(27), "a"},
        {"oem keys with shift", "", tap(186) + std::vector<Press>{{vk::Shift, false}} + tap(222) + std::vector<Press>{{vk::Shift, true}}, ";\""},
    };
    for (const auto& c : cases) {
        SimWorld world;
        world.addWindow(SimWindow(kEditor, c.before));
        for (const Press& p : c.events) world.keyEvent(kEditor, p.key, p.up, SimKeySource::User);
        EXPECT_EQ(world.windowText(kEditor), c.after) << c.name;
    }
}

TEST(SimWorld, KeyStateAndWhatAPressTyped) {
    SimWorld world;
    world.addWindow(SimWindow(kEditor));
    EXPECT_EQ(world.keyEvent(kEditor, vk::Shift, false, SimKeySource::User), -1);
    EXPECT_TRUE(world.isKeyDown(vk::Shift));
    EXPECT_EQ(world.heldModifiers(), vk::ShiftBit);
    EXPECT_EQ(world.keyEvent(kEditor, 'Q', false, SimKeySource::Played), 'Q');
    EXPECT_EQ(world.keyEvent(kEditor, 'Q', true, SimKeySource::Played), -1);
    EXPECT_EQ(world.keyEvent(0, vk::Shift, true, SimKeySource::User), -1);   // swallowed: state only
    EXPECT_FALSE(world.isKeyDown(vk::Shift));
    EXPECT_EQ(world.keyEvent(kEditor, vk::Return, false, SimKeySource::User), '\r');

    const std::vector<SimKeyEvent> expected = {
        {kEditor, vk::Shift, vk::ShiftBit, false, -1, SimKeySource::User},
        {kEditor, 'Q', vk::ShiftBit, false, 'Q', SimKeySource::Played},
        {kEditor, 'Q', vk::ShiftBit, true, -1, SimKeySource::Played},
        {kEditor, vk::Return, 0, false, '\r', SimKeySource::User},
    };
    EXPECT_EQ(world.keyLog(), expected);

    // Lock keys toggle on each press, not on a held key's repeats.
    world.keyEvent(kEditor, vk::Capital, false, SimKeySource::User);
    world.keyEvent(kEditor, vk::Capital, false, SimKeySource::User);
    world.keyEvent(kEditor, vk::Capital, true, SimKeySource::User);
    EXPECT_TRUE(world.isKeyToggled(vk::Capital));
    world.keyEvent(kEditor, vk::Capital, false, SimKeySource::User);
    EXPECT_FALSE(world.isKeyToggled(vk::Capital));
}

TEST(SimWorld, VanishedWindowsTakeNoTextAndLoseTheFocus) {
    SimWorld world;
    world.addWindow(SimWindow(kEditor, "kept"));
    world.addWindow(SimWindow(11));
    EXPECT_TRUE(world.setFocus(kEditor));
    EXPECT_FALSE(world.setFocus(99));
    EXPECT_EQ(world.focus(), kEditor);
    world.destroyWindow(kEditor);
    EXPECT_EQ(world.focus(), 0u);
    EXPECT_FALSE(world.windowExists(kEditor));
    EXPECT_FALSE(world.setFocus(kEditor));
    world.keyEvent(kEditor, 'A', false, SimKeySource::Played);
    world.typeCharacter(kEditor, 0xE9, SimKeySource::Played);
    EXPECT_EQ(world.windowText(kEditor), "kept");
    world.typeCharacter(11, 0xE9, SimKeySource::Played);
    EXPECT_EQ(world.windowText(11), "\xE9");
}

TEST(SimWorld, OneOwnerOfTheHooksAtATime) {
    SimWorld world;
    auto* first = reinterpret_cast<SimHookBackend*>(0x1000);
    auto* second = reinterpret_cast<SimHookBackend*>(0x2000);
    EXPECT_TRUE(world.claimHooks({100, nullptr, first}));
    EXPECT_TRUE(world.claimHooks({100, nullptr, first}));   // the owner again
    EXPECT_FALSE(world.claimHooks({200, nullptr, second}));
    world.releaseHooks(second);                               // not the owner: nothing
    EXPECT_EQ(world.hookOwner().mainWindow, 100u);
    world.releaseHooks(first);
    EXPECT_EQ(world.hookOwner().mainWindow, 0u);
    EXPECT_TRUE(world.claimHooks({200, nullptr, second}));

    SimWorld other;
    other.presetHookOwner(300);
    EXPECT_FALSE(other.claimHooks({100, nullptr, first}));
    EXPECT_EQ(other.hookOwner().mainWindow, 300u);
    EXPECT_EQ(other.hookOwner().backend, nullptr);
}
