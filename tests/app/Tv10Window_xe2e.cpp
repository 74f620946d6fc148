// The built main program's windows on a display of its own, with openbox and without a window
// manager, xterm or the Qt text box as the program the user types in, and every key from XTest
// on another connection (xdotool): a fill-in session answered in the program's input box, the
// word typed before the hot key, a window opened after the hot key, and a start-up script's box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "tests/support/WindowManager.h"
#include "tests/app/DictionaryFileFixtures.h"
#include "tests/app/TextTargets.h"
#include "tests/app/Tv10Process.h"
#include "tests/app/Tv10Program.h"
// Xlib's None (the window watch includes Xlib) would stand for the manager kind's.
#undef None

namespace tv::test {
namespace {

std::string focusedWindowName() { return xdotool({"getwindowfocus", "getwindowname"}); }

const char* managerName(WindowManagerKind kind) { return kind == WindowManagerKind::Openbox ? "Openbox" : "NoWindowManager"; }

std::string managerTestName(const ::testing::TestParamInfo<WindowManagerKind>& info) { return managerName(info.param); }

enum class TargetKind { Xterm, QtTextBox };

std::unique_ptr<TextTarget> makeTarget(TargetKind kind) {
    if (kind == TargetKind::QtTextBox) return std::make_unique<QtTextBoxTarget>();
    return std::make_unique<XtermTarget>();
}

// Waits until a window whose name starts so has the keyboard focus.
::testing::AssertionResult focusComesTo(const std::string& start, int timeoutMs = 10000) {
    if (waitUntil([&] { return focusedWindowName().rfind(start, 0) == 0; }, timeoutMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << start << "...\" never has the focus; it has: " << focusedWindowName();
}

class Tv10Windows : public ::testing::TestWithParam<std::tuple<WindowManagerKind, TargetKind>> {
protected:
    void SetUp() override {
        if (std::get<0>(GetParam()) == WindowManagerKind::Openbox) {
            ASSERT_TRUE(manager.running()) << "openbox takes the display";
        }
        ASSERT_TRUE(target->up()) << "the target program starts";
    }

    void startTv10(const std::vector<EntrySpec>& entries) {
        ASSERT_EQ(program.start(entries, "Pause=0\r\nUseClipboard=0\r\n"), "");
        target->focus();
        target->mark();
    }

    // Types into the target, which has the focus: "sig " comes out as its expansion.
    void expectSigExpands(TextTarget& target) {
        target.mark();
        xdotool({"type", "--delay", "40", "sig "});
        EXPECT_TRUE(waitUntil([&] { return target.received() == "Best regards "; }, 5000)) << target.received();
    }

    WindowManager manager{std::get<0>(GetParam())};
    std::unique_ptr<TextTarget> target = makeTarget(std::get<1>(GetParam()));
    Tv10Program program;
};

TEST_P(Tv10Windows, AFillInSessionTakesItsAnswerInTheBoxAndTheTargetsKeywordsExpandAfter) {
    startTv10({{"dear", "Dear {@INPUT Name},"}, {"sig", "Best regards"}});
    xdotool({"type", "--delay", "40", "dear "});
    ASSERT_TRUE(focusComesTo("Tavelkorn Input Field #1")) << "the input box takes the focus";
    xdotool({"type", "--delay", "40", "Bob"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(focusComesTo("Tavelkorn  Text To Type")) << "the review window takes the focus";
    xdotool({"key", "Return"});
    EXPECT_TRUE(waitUntil([&] { return target->received() == "Dear Bob, "; })) << target->received();
    EXPECT_TRUE(waitUntil([&] { return focusedWindowName() == xdotool({"getwindowname", target->window()}); }))
        << "the focus is back in the target";
    expectSigExpands(*target);
    EXPECT_EQ(readFile(program.boxesLog()), "") << "no box";
}

TEST_P(Tv10Windows, AWordThenTheHotKeyShowsItsEntryAndEnterTypesIt) {
    startTv10({{"brb", "be right back"}, {"sig", "Best regards"}});
    xdotool({"type", "--delay", "40", "brb"});
    xdotool({"key", "F10"});
    ASSERT_TRUE(focusComesTo("Tavelkorn 10")) << "the main window takes the focus";
    xdotool({"key", "Return"});
    EXPECT_TRUE(waitUntil([&] { return target->received() == "brbbe right back"; })) << target->received();
    expectSigExpands(*target);
}

TEST_P(Tv10Windows, AfterTheHotKeyTheFirstKeywordIntoAWindowOpenedLaterExpands) {
    startTv10({{"sig", "Best regards"}});
    xdotool({"key", "F10"});
    ASSERT_TRUE(focusComesTo("Tavelkorn 10")) << "the main window takes the focus";
    const std::unique_ptr<TextTarget> later = makeTarget(std::get<1>(GetParam()));
    ASSERT_TRUE(later->up());
    // The focus and the keyword at once, as quickly as a program can: the keys may come before
    // the main window has heard that it lost the focus.
    xdotool({"windowfocus", later->window(), "type", "--delay", "40", "sig "});
    EXPECT_TRUE(waitUntil([&] { return later->received() == "Best regards "; }, 5000)) << later->received();
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagersAndTargets, Tv10Windows,
    ::testing::Combine(::testing::Values(WindowManagerKind::None, WindowManagerKind::Openbox),
                       ::testing::Values(TargetKind::Xterm, TargetKind::QtTextBox)),
    [](const ::testing::TestParamInfo<std::tuple<WindowManagerKind, TargetKind>>& info) {
        return std::string(managerName(std::get<0>(info.param))) +
               (std::get<1>(info.param) == TargetKind::QtTextBox ? "QtTextBox" : "Xterm");
    });

// A start-up script's box takes the focus and the answer typed there; the script's exit then
// closes the program without the exit confirmation.
class Tv10StartupScript : public Tv10ProcessTest, public ::testing::WithParamInterface<WindowManagerKind> {};

TEST_P(Tv10StartupScript, AsksInTheProgramsBoxAndItsExitClosesWithoutTheConfirmation) {
    const WindowManager manager(GetParam());
    if (GetParam() == WindowManagerKind::Openbox) ASSERT_TRUE(manager.running());
    const std::string answer = cfg + "/answer.txt";
    writeFile(cfg + "/Tavelkrn.tcl",
              "set f [open {" + answer + "} w]\nputs -nonewline $f [tv_input string Name]\nclose $f\n");
    writeFile(cfg + "/exit.tcl", "exit\n");
    writeFile(cfg + "/Tavelkrn.ini", "[Preferences]\r\nRunMinimized=1\r\n");
    writeDictionary(cfg + "/words.tpf", {"sig"});
    writeFile(cfg + "/PAGES.CFG", cfg + "/words.tpf\r\n");
    startTv10({"/CFG=" + cfg, "/SCRIPT=" + cfg + "/exit.tcl"}, {{"QT_QPA_PLATFORM", ""}});
    ASSERT_TRUE(focusComesTo("Tavelkorn Input Box", 20000)) << "the script's box takes the focus";
    xdotool({"type", "--delay", "40", "Bob"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(program.waitForFinished(20000)) << "the script's exit closes the program";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(readFile(answer), "Bob");
    EXPECT_EQ(readFile(dir.file("boxes.log")), "") << "no exit confirmation";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, Tv10StartupScript,
                         ::testing::Values(WindowManagerKind::None, WindowManagerKind::Openbox), managerTestName);

} // namespace
} // namespace tv::test
