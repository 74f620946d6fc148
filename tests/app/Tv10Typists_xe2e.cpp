// The built main program as a user meets it in programs we did not write: xterm, zenity's GTK 3
// boxes and a Qt text box, with a window manager (openbox) and without one. Keys come from the
// display's keyboard, as a person's do, and from xdotool, which injects them with XTest from a
// connection of its own, as on-screen keyboards and remote desktops do. Every line comes out as
// typed and expanded, on the clipboard road (the defaults) and key by key.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/Cp1252Letters.h"
#include "tests/support/WindowManager.h"
#include "tests/app/TextTargets.h"
// X11's headers last: their macros (None, KeyPress) clash with the names above.
#include "tests/app/Tv10Program.h"
#include "tests/platform/UserKeyboard.h"

namespace tv::test {
namespace {

enum class Kind { Xterm, QtText, ZenityEntry, ZenityText };

std::unique_ptr<TextTarget> startTarget(Kind kind) {
    switch (kind) {
    case Kind::Xterm: return std::make_unique<XtermTarget>();
    case Kind::QtText: return std::make_unique<QtTextBoxTarget>();
    case Kind::ZenityEntry: return std::make_unique<ZenityTarget>(ZenityTarget::Box::Entry);
    case Kind::ZenityText: return std::make_unique<ZenityTarget>(ZenityTarget::Box::Text);
    }
    return nullptr;
}

std::string today() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(); }

// cp1252, as the dictionary holds them.
const std::vector<EntrySpec> kEntries = {
    {"addr", "12 Main Street"},
    {"sig", "Best regards,\r\nSam"},
    {"dt", "Today is {@SHORTDATE}"},
    {"btw", "by the way"},
    {"cafe", "caf\xE9 \x96 na\xEFve"},
};

const char* const kPasted = "";   // the defaults: through the clipboard
const char* const kTyped = "UseClipboard=0\r\n";

struct Line {
    std::string typed;
    std::string expected;   // UTF-8
};

// What a person types in one go; a one-line box gets no line break, so its second line ends in
// a keyword whose expansion has none.
std::vector<Line> lines(Kind kind) {
    const std::string date = today();
    const bool oneLine = kind == Kind::ZenityEntry;
    return {
        {"xx addr yy ", "xx 12 Main Street yy "},
        oneLine ? Line{"cafe dt BTW. ", "café – naïve Today is " + date + " BY THE WAY. "}
                : Line{"cafe dt SIG. ", "café – naïve Today is " + date + " BEST REGARDS,\nSAM. "},
        {"btw btw x ", "by the way by the way x "},
    };
}

struct Setup {
    Kind target;
    WindowManagerKind manager;
};

std::string setupName(const ::testing::TestParamInfo<Setup>& info) {
    const char* const targets[] = {"Xterm", "QtText", "ZenityEntry", "ZenityText"};
    return std::string(targets[static_cast<int>(info.param.target)]) +
           (info.param.manager == WindowManagerKind::Openbox ? "_Openbox" : "_NoManager");
}

class Tv10Typists : public ::testing::TestWithParam<Setup> {
protected:
    void SetUp() override {
        manager = std::make_unique<WindowManager>(GetParam().manager);
        ASSERT_EQ(manager->running(), GetParam().manager == WindowManagerKind::Openbox);
        ASSERT_TRUE(user.ok()) << "the display has a keyboard of its own";
        target = startTarget(GetParam().target);
        ASSERT_TRUE(target->up()) << "the target program starts";
    }

    // The lines typed by the person at each of the paces, one after the other, then by xdotool.
    void typeLines(const char* preferences, const std::vector<int>& paces) {
        Tv10Program program;
        ASSERT_EQ(program.start(kEntries, preferences), "");
        target->focus();   // the program's first show took the focus
        target->mark();
        std::string expected;
        for (int pace : paces) {
            for (const Line& line : lines(GetParam().target)) {
                user.type(line.typed, pace);
                expected += line.expected;
                waitUntil([&] { return target->received() == expected; }, 5000, 200);
                ASSERT_EQ(target->received(), expected) << line.typed << " at " << pace << " ms a key";
            }
        }
        for (const Line& line : lines(GetParam().target)) {
            xdotool({"type", "--delay", "30", line.typed});
            expected += line.expected;
            waitUntil([&] { return target->received() == expected; }, 5000, 200);
            ASSERT_EQ(target->received(), expected) << line.typed << " from xdotool";
        }
        EXPECT_EQ(readFile(program.boxesLog()), "") << "no box";
    }

    // Without a window manager the slowest and the fastest pace, with one the two between.
    std::vector<int> paces() const {
        return GetParam().manager == kNoWindowManager ? std::vector<int>{30, 400} : std::vector<int>{60, 150};
    }

    std::unique_ptr<WindowManager> manager;
    UserKeyboard user;
    std::unique_ptr<TextTarget> target;
};

TEST_P(Tv10Typists, PastedLinesComeOutWhole) { typeLines(kPasted, paces()); }

TEST_P(Tv10Typists, TypedLinesComeOutWhole) { typeLines(kTyped, paces()); }

INSTANTIATE_TEST_SUITE_P(Targets, Tv10Typists,
                         ::testing::Values(Setup{Kind::Xterm, kNoWindowManager}, Setup{Kind::Xterm, WindowManagerKind::Openbox},
                                           Setup{Kind::QtText, kNoWindowManager}, Setup{Kind::QtText, WindowManagerKind::Openbox},
                                           Setup{Kind::ZenityEntry, kNoWindowManager},
                                           Setup{Kind::ZenityEntry, WindowManagerKind::Openbox},
                                           Setup{Kind::ZenityText, kNoWindowManager},
                                           Setup{Kind::ZenityText, WindowManagerKind::Openbox}),
                         setupName);

// A program that sends keys with XTest shares the device the expansions are typed through: a
// second keyword it types right after the first expands too.
TEST(Tv10InjectedKeys, ASecondKeywordRightAfterTheFirstExpands) {
    XtermTarget xterm;
    ASSERT_TRUE(xterm.up());
    Tv10Program program;
    ASSERT_EQ(program.start(kEntries, kTyped), "");
    xterm.focus();
    const std::string expected = "Today is " + today() + " BEST REGARDS,\nSAM. ";
    int expanded = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        xterm.mark();
        xdotool({"type", "--delay", "60", "dt SIG. "});
        waitUntil([&] { return xterm.received() == expected; }, 3000);
        const std::string got = xterm.received();
        EXPECT_TRUE(got == expected || got == "Today is " + today() + " SIG. " || got == "dt SIG. ") << got;
        if (got == expected) ++expanded;
    }
    EXPECT_GE(expanded, 19);
}

// A Qt program typed into right after it started (its keymap and input method still settling),
// by the person and by xdotool.
TEST(Tv10FreshTarget, AQtBoxTypedIntoAtOnceGetsTheWholeLine) {
    UserKeyboard user;
    ASSERT_TRUE(user.ok());
    Tv10Program program;
    ASSERT_EQ(program.start(kEntries, kPasted), "");
    const std::string expected = "Today is " + today() + " BEST REGARDS,\nSAM. ";
    for (const bool injected : {false, true}) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            QtTextBoxTarget box;
            ASSERT_TRUE(box.up());
            box.focus();
            if (injected) {
                xdotool({"type", "--delay", "60", "dt SIG. "});
            } else {
                user.type("dt SIG. ", 60);
            }
            waitUntil([&] { return box.received() == expected; }, 5000, 100);
            EXPECT_EQ(box.received(), expected) << (injected ? "from xdotool" : "from the keyboard") << ", attempt " << attempt;
        }
    }
}

// Every letter of cp1252, capitals included, whether the layout has a key for it or not.
TEST(Tv10Letters, EveryLetterArrivesAsItIsOnTheUsAndTheGermanLayout) {
    const std::string letters = cp1252Letters(), expected = utf8Of(letters);
    for (const char* layout : {"us", "de"}) {
        ASSERT_EQ(runProcess("/usr/bin/setxkbmap", {"-layout", layout}).exitCode, 0) << layout;
        XtermTarget xterm;
        ASSERT_TRUE(xterm.up());
        UserKeyboard user;
        Tv10Program program;
        ASSERT_EQ(program.start({{"abc", letters}}, kTyped), "");
        xterm.focus();
        xterm.mark();
        user.type("abc ", 60);
        waitUntil([&] { return xterm.received() == expected + " "; }, 8000);
        EXPECT_EQ(xterm.received(), expected + " ") << layout;
    }
    runProcess("/usr/bin/setxkbmap", {"-layout", "us"});
}

// Two keywords and words at a person's changing pace, 200 rounds, each round exact: the next
// keyword is often typed while the text before it is still being typed.
class Tv10Stress : public ::testing::TestWithParam<Kind> {};

TEST_P(Tv10Stress, TwoHundredRoundsAtRandomPacesComeOutExact) {
    UserKeyboard user;
    ASSERT_TRUE(user.ok());
    std::mt19937 random(38);
    std::uniform_int_distribution<int> pace(20, 150);
    const std::string date = today();
    const struct {
        const char* typed;
        std::string expected;
    } rounds[] = {
        {"ab btw dt ", "ab by the way Today is " + date + " "},
        {"dt cd addr ", "Today is " + date + " cd 12 Main Street "},
        {"btw addr ef ", "by the way 12 Main Street ef "},
    };
    std::unique_ptr<TextTarget> target = startTarget(GetParam());
    ASSERT_TRUE(target->up());
    Tv10Program program;
    ASSERT_EQ(program.start(kEntries, kTyped), "");
    target->focus();
    target->mark();
    std::vector<std::string> expected;
    for (int round = 0; round < 200; ++round) {
        const auto& words = rounds[round % std::size(rounds)];
        for (char c : std::string(words.typed)) user.type(std::string(1, c), pace(random));
        expected.push_back(words.expected);
    }
    std::string whole;
    for (const std::string& round : expected) whole += round;
    waitUntil([&] { return target->received() == whole; }, 10000, 500);
    const std::string got = target->received();
    // A run that crosses midnight types the new date from then on.
    const std::string dateAfter = today();
    auto withDateAfter = [&](std::string text) {
        for (size_t pos = text.find(date); pos != std::string::npos; pos = text.find(date, pos + dateAfter.size())) {
            text.replace(pos, date.size(), dateAfter);
        }
        return text;
    };
    size_t at = 0;
    for (size_t round = 0; round < expected.size(); ++round) {
        std::string want = expected[round];
        if (got.compare(at, want.size(), want) != 0 && dateAfter != date) want = withDateAfter(want);
        if (got.compare(at, want.size(), want) != 0) {
            ADD_FAILURE() << "round " << round << ": " << got.substr(at, want.size() + 20);
            break;
        }
        at += want.size();
    }
    EXPECT_EQ(got.size(), at);
}

INSTANTIATE_TEST_SUITE_P(Targets, Tv10Stress, ::testing::Values(Kind::Xterm, Kind::ZenityText),
                         [](const ::testing::TestParamInfo<Kind>& info) { return info.param == Kind::Xterm ? "Xterm" : "ZenityText"; });

} // namespace
} // namespace tv::test
