#include <gtest/gtest.h>

#include <vector>

#include "dialogs/KeyRecorder.h"
#include "store/core/KeyboardLayout.h"

using namespace tv;

namespace {

struct Event {
    uint16_t shortcut;
    bool up;
    uint32_t tick;
    WindowId window = 1;
};

constexpr bool D = false, U = true;

struct Case {
    const char* name;
    std::vector<Event> events;
    std::string text;
    uint32_t keys;
};

class KeyRecorderTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyRecorderTable, RecordsTheEventsAsMacroText) {
    const Case& c = GetParam();
    KeyRecorder recorder;
    for (const Event& e : c.events) recorder.onKey(e.shortcut, e.up, e.tick, e.window);
    EXPECT_EQ(recorder.toMacroText(usKeyboardLayout()), c.text);
    EXPECT_EQ(recorder.keyCount(), c.keys);
    EXPECT_EQ(recorder.keysRecorded(), c.keys > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRecorderTable,
    ::testing::Values(
        Case{"capital H, small i and Enter",
             {{0x2010, D, 1000}, {0x2048, D, 1100}, {0x2048, U, 1150}, {0x0010, U, 1200},
              {0x0049, D, 1300}, {0x0049, U, 1350}, {0x000D, D, 1400}},
             "{@KEYDOWN Shift}h{@KEYUP Shift}i{@KEY Enter}", 5},
        Case{"Alt+Tab to another window, then x",
             {{0x8012, D, 1000, 1}, {0x8009, D, 1100, 1}, {0x8009, U, 1150, 1}, {0x0012, U, 1300, 2},
              {0x0058, D, 1400, 2}, {0x0058, U, 1450, 2}},
             "{@KEYDOWN Alt}{@KEY Tab}{@PAUSE}{@KEYUP Alt}x", 4},
        Case{"NumLock leaves no trace", {{0x0090, D, 1000}, {0x0090, U, 1050}, {0x0041, D, 1100}}, "a", 2},
        Case{"a press 5 ms after a press is dropped", {{0x0041, D, 1000}, {0x0042, D, 1005}}, "a", 1},
        Case{"a letter's release between two presses leaves the tick alone",
             {{0x0041, D, 1000}, {0x0041, U, 1005}, {0x0042, D, 1010}}, "ab", 2},
        Case{"the tick wraps", {{0x0041, D, 4294967290u}, {0x0042, D, 4}, {0x0043, D, 9}}, "ab", 2},
        Case{"Space is a blank", {{0x0041, D, 1000}, {0x0020, D, 1100}, {0x0042, D, 1200}}, "a b", 3},
        Case{"F5 is a tag", {{0x0074, D, 1000}}, "{@KEY F5}", 1},
        Case{"a letter's release alone", {{0x0041, U, 1000}}, "", 0},
        Case{"Ctrl held gives the plain name",
             {{0x4011, D, 1000}, {0x4043, D, 1100}, {0x4043, U, 1150}, {0x0011, U, 1200}},
             "{@KEYDOWN Ctrl}c{@KEYUP Ctrl}", 3},
        Case{"a dropped Ctrl press keeps the prefix",
             {{0x0041, D, 1000}, {0x4011, D, 1005}, {0x4043, D, 1100}, {0x0011, U, 1200}},
             "a{@KEY Ctrl+C}{@KEYUP Ctrl}", 3},
        Case{"a fast Shift release is kept and still sets the tick",
             {{0x2010, D, 1000}, {0x2048, D, 1100}, {0x0010, U, 1103}, {0x0049, D, 1108}, {0x004A, D, 1200}},
             "{@KEYDOWN Shift}h{@KEYUP Shift}j", 4},
        Case{"the first key gives no pause mark; a later switch does",
             {{0x0041, D, 1000, 5}, {0x0042, D, 1100, 5}, {0x0043, D, 1200, 6}}, "ab{@PAUSE}c", 3},
        Case{"a Tab mark after an Alt whose own event was dropped",
             {{0x0041, D, 1000, 1}, {0x8012, D, 1005, 1}, {0x0012, U, 1200, 2}},
             "a{@KEY Tab}{@PAUSE}{@KEYUP Alt}", 2},
        Case{"a key without a name appends nothing", {{0x0007, D, 1000}, {0x0041, D, 1100}}, "a", 2},
        Case{"no events", {}, "", 0}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

} // namespace
