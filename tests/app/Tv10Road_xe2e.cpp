// The built main program on a display of its own without a window manager, its X11 keyboard
// layer typing into the test client: a keyword and Space, the entry's shortcut, and the hot key
// with the keyword box and Return, each typed by another program through XTest (xdotool).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/app/TextTargets.h"
#include "tests/app/Tv10Program.h"
#include "tests/platform/XKeyClient.h"
#include "tests/support/Process.h"

namespace tv::test {
namespace {

constexpr uint16_t kEntryShortcut = 118;   // F7

bool mainWindowVisible() { return !xdotool({"search", "--onlyvisible", "--name", "^Tavelkorn"}).empty(); }

WindowId focusedWindow() { return std::strtoull(xdotool({"getwindowfocus"}).c_str(), nullptr, 10); }

class Tv10Road : public ::testing::TestWithParam<bool> {
protected:
    Tv10Program program;

    void startTv10(bool useClipboard) {
        ASSERT_EQ(program.start({{"btw", "by the way", kEntryShortcut}},
                                std::string("Pause=0\r\nUseClipboard=") + (useClipboard ? "1" : "0") + "\r\n"),
                  "");
    }
};

TEST_P(Tv10Road, EachRoadTypesTheExpansionIntoTheFocusedProgram) {
    XKeyClient client;
    ASSERT_NE(client.window(), 0u);
    startTv10(GetParam());
    const std::string window = std::to_string(client.window());
    xdotool({"windowfocus", "--sync", window});
    ASSERT_EQ(focusedWindow(), client.window());

    xdotool({"type", "--delay", "40", "btw "});
    EXPECT_TRUE(client.waitForText("by the way ")) << client.typedText();

    xdotool({"key", "F7"});
    EXPECT_TRUE(client.waitForText("by the way by the way")) << client.typedText();

    xdotool({"key", "F10"});
    ASSERT_TRUE(waitUntil(mainWindowVisible)) << "the hot key brings the window up";
    ASSERT_TRUE(waitUntil([&] { return focusedWindow() != client.window(); })) << "with the focus";
    xdotool({"type", "--delay", "40", "btw"});
    xdotool({"key", "Return"});
    EXPECT_TRUE(client.waitForText("by the way by the wayby the way")) << client.typedText();
    EXPECT_TRUE(waitUntil([&] { return focusedWindow() == client.window(); })) << "the client has the focus again";
    EXPECT_FALSE(mainWindowVisible());
    EXPECT_EQ(client.pastes(), GetParam() ? 3u : 0u) << "each text through the clipboard, or none";
    EXPECT_EQ(readFile(program.boxesLog()), "") << "no box";
}

// Keys that another program types at full speed pass at their own pace while the program
// watches: none lost, doubled or repeated by the server, and a keyword among them expanded once.
TEST_P(Tv10Road, KeysTypedAtFullSpeedComeOutWholeWithTheirKeywordExpanded) {
    XtermTarget xterm;
    ASSERT_TRUE(xterm.up());
    startTv10(GetParam());
    xterm.focus();
    std::string words, expected;
    for (int i = 0; i < 40; ++i) {
        const std::string chunk = "Quick, brown fox " + std::to_string(i) + ": jumps! ";
        words += chunk;
        expected += chunk;
    }
    xterm.mark();
    xdotool({"type", "--delay", "0", words + "btw " + words});
    const std::string all = expected + "by the way " + expected;
    waitUntil([&] { return xterm.received() == all; }, 20000, 500);
    EXPECT_EQ(xterm.received(), all);
}

INSTANTIATE_TEST_SUITE_P(Clipboard, Tv10Road, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pasted" : "Typed"; });

} // namespace
} // namespace tv::test
