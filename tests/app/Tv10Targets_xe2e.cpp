// The built main program typing into programs we did not write, or built on Qt's own input
// stack: xterm running cat into a file, and a Qt text box. The user's keys come through XTest
// from a connection of the test's own, as the display's keyboard, at a person's pace.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/app/TextTargets.h"
#include "tests/app/Tv10Program.h"
#include "tests/platform/UserKeyboard.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

std::string expansion200() {
    std::string text;
    for (int i = 0; text.size() < 200; ++i) text += "quick brown " + std::to_string(i) + " ";
    return text.substr(0, 200);
}

struct Typing {
    const char* name;
    std::string typed;
    int gapMs;            // from one key to the next
    char held = 0;        // this key is held heldMs before it goes up
    int heldMs = 0;
    std::string expected;
};

const char* const kTyped = "UseClipboard=0\r\n";
const char* const kDefaults = "";   // the clipboard road, Pause 1000 every 40 keystrokes

class Tv10Targets : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(user.ok()) << "the display has a keyboard of its own";
        target = GetParam() ? std::unique_ptr<TextTarget>(std::make_unique<QtTextBoxTarget>()) : std::make_unique<XtermTarget>();
        ASSERT_TRUE(target->up()) << "the target program starts";
    }

    void typeAll(const std::string& preferences, const std::vector<Typing>& rows) {
        ASSERT_EQ(program.start({{"btw", "by the way"}, {"fox", expansion200()}}, preferences), "");
        target->focus();   // the program's first show took the focus
        for (const Typing& row : rows) {
            target->mark();
            user.type(row.typed, row.gapMs, row.held, row.heldMs);
            waitUntil([&] { return target->received() == row.expected; }, 3000);
            EXPECT_EQ(target->received(), row.expected) << row.name;
        }
        EXPECT_EQ(readFile(program.boxesLog()), "") << "no box";
    }

    UserKeyboard user;
    std::unique_ptr<TextTarget> target;
    Tv10Program program;
};

TEST_P(Tv10Targets, TypedTextsLandWholeAndInOrder) {
    typeAll(kTyped, {
        {"80 ms a key", "btw end\n", 80, 0, 0, "by the way end\n"},
        {"400 ms a key", "btw end\n", 400, 0, 0, "by the way end\n"},
        {"1 s a key, the trigger held 0.5 s", "btw end\n", 1000, ' ', 500, "by the way end\n"},
        {"a capital and a full stop", "Btw. ok\n", 80, 0, 0, "By the way. ok\n"},
        {"two expansions at 30 ms a key", "btw btw ", 30, 0, 0, "by the way by the way "},
    });
}

TEST_P(Tv10Targets, TheUsersKeysFollowALongText) {
    typeAll("UseClipboard=0\r\nPause=0\r\n", {
        {"200 characters at full speed", "fox and\n", 30, 0, 0, expansion200() + " and\n"},
    });
}

TEST_P(Tv10Targets, PastedTextsLandWholeAndInOrder) {
    typeAll(kDefaults, {
        {"300 ms a key", "btw end\n", 300, 0, 0, "by the way end\n"},
        {"80 ms a key, the trigger held 0.5 s", "btw end\n", 80, ' ', 500, "by the way end\n"},
    });
}

INSTANTIATE_TEST_SUITE_P(Targets, Tv10Targets, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "QtTextBox" : "Xterm"; });

} // namespace
} // namespace tv::test
