/*
 * Drives the real TTv5HintBox through a TypingRig engine on a simulated desktop. It checks when
 * the hint shows, what its labels hold, its size and place, its window flags and focus handling,
 * mouse moving, and the saved position. Each test gets a fresh fixture: the settings file is
 * pointed into a temporary directory, target window 100 is added to the SimWorld, the screen is
 * 1000 by 800, and the rig attaches the box with options that include the beep. FakeDesktop
 * records beeps, and FakeHintWindowHost records, in order, the host calls the box makes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include "app/TTv5HintBox.h"
#include "platform/FakeDesktop.h"
#include "store/core/IniFile.h"
#include "tests/engine/TypingRig.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

namespace {

constexpr WindowId kTarget = 100;
constexpr WindowRect kTargetRect{100, 100, 600, 400};
// Defaults plus AutoReplaceBeep, so each shown hint is also expected to beep once.
constexpr uint16_t kOptions = ropt::Defaults | ropt::AutoReplaceBeep;

// Rows as keyword, description and a third field: "tag" carries markup characters that must stay
// text, and the long keyword must widen the box.
const std::vector<DictionaryRow> kRows = {
    {"btw", "Abbreviation", "by the way"},
    {"nul", "", ""},   // no description, and no text to show instead
    {"tag", "<b>caf\xE9</b>", "x"},
    {"supercalifragilistic", "s", "x"},
};

// The real box driven by the engine, on a simulated desktop whose target window is 100.
class HintBoxTest : public testing::Test {
public:
    // The settings file is redirected before the box is built, because a new box starts at the
    // place saved there (see PlaceKeptInHintWindowSection).
    void SetUp() override {
        SetIniFileName(dir.file("Tavelkrn.ini"));
        world.addWindow(SimWindow(kTarget, "", 1, kTargetRect));
        desktop.setScreenSize({1000, 800});
        box = std::make_unique<TTv5HintBox>(host, desktop);
        rig.attach(*box, suggestions, kOptions);
    }
    void TearDown() override {
        // The engine was attached to the box, so it is dropped first; the box is destroyed while
        // the temporary settings file is still current, and only then does the old name come back.
        rig.engine.reset();
        box.reset();
        SetIniFileName(oldIniFile_);
    }

    void sendMouse(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The global point is mapped from wherever the box stands at the time of the call.
        QMouseEvent event(type, local, box->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(box.get(), &event);
    }

    TempDir dir;
    SimWorld world;
    FakeDesktop desktop{world};
    FakeHintWindowHost host;
    FakeSuggestionWindow suggestions;
    TypingRig rig{kRows};
    std::unique_ptr<TTv5HintBox> box;

private:
    // Read when the fixture is constructed, before SetUp redirects the name, so TearDown restores
    // the file that was in use before the test.
    std::string oldIniFile_ = IniFileName();
};

TEST_F(HintBoxTest, ShowsTheMatchOnceAtTheCaret) {
    rig.type("bt");
    EXPECT_FALSE(box->isVisible());
    rig.type("w");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->KeywordTxt->text(), "btw");
    EXPECT_EQ(box->Desc1Txt->text(), "Abbreviation");
    // 8 right of and 21 below the caret, so a caret at (300, 200) puts the box at (308, 221).
    EXPECT_EQ(box->pos(), QPoint(rig.window.caret.x + 8, rig.window.caret.y + 21));
    EXPECT_EQ(desktop.beeps(), std::vector<uint32_t>{0xFFFFFFFF});
    // The host is asked to minimise and then to give focus back to the caller, in that order.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"minimize", "caller focus"}));

    // Another hint step without a key in between shows nothing more.
    box->Hide();
    // Hide and then a fresh hint step with no key typed in between: there is no second show, beep
    // or host call.
    rig.engine->AutoReplaceShowHint();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(desktop.beeps().size(), 1u);
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(HintBoxTest, AMatchWithoutADescriptionShowsNothing) {
    // An empty description suppresses the whole hint, including the beep and any host call.
    rig.type("nul");
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(desktop.beeps().empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(HintBoxTest, SizedToItsLabels) {
    for (const char* word : {"btw", "supercalifragilistic"}) {
        // The word is typed, ended by a space and typed again, so each round ends on a fresh match
        // of that word.
        rig.type(std::string(word) + " ");
        rig.type(word);
        ASSERT_TRUE(box->isVisible()) << word;
        // The width is at least 50 and at least 16 more than either label's size hint; both labels
        // span that width from x 0.
        const int width = box->width();
        EXPECT_GE(width, 50) << word;
        EXPECT_GE(width, box->KeywordTxt->sizeHint().width() + 16) << word;
        EXPECT_GE(width, box->Desc1Txt->sizeHint().width() + 16) << word;
        EXPECT_EQ(box->KeywordTxt->width(), width) << word;
        EXPECT_EQ(box->Desc1Txt->width(), width) << word;
        EXPECT_EQ(box->KeywordTxt->x(), 0) << word;
        // bottom() is the label's last pixel row, so bottom + 1 is its lower edge and 2 pixels of
        // margin remain below Desc1Txt.
        EXPECT_EQ(box->Desc1Txt->geometry().bottom() + 1 + 2, box->height()) << word;
        EXPECT_GE(box->Desc2Txt->y(), box->height()) << word;   // the dictionary line lies below
    }
    EXPECT_GT(box->width(), 50);   // the long keyword widened it
    // Back on a short keyword the width shrinks to max(50, widest hint + 16); hints of 30 and 40
    // would give 56.
    rig.type(" btw");
    EXPECT_EQ(box->width(), std::max(50, std::max(box->KeywordTxt->sizeHint().width(),
                                                    box->Desc1Txt->sizeHint().width()) + 16));
}

TEST_F(HintBoxTest, PlacedByTheCaretOrTheWindow) {
    struct Case {
        const char* name;
        WindowRect rect;
        CaretPos caret;
        uint16_t options;
        std::function<QPoint(QSize)> expected;
    };
    // With caret tracking the box goes to caret + (8, 21). Without it, the box goes 2 pixels past
    // the rect's first and fourth values, so (100, 400) gives (102, 402). With a caret at (0, 0)
    // in a window filling the 1000 by 800 screen, it goes 2 pixels in from the lower-left screen
    // corner.
    const Case cases[] = {
        {"caret inside", kTargetRect, {300, 200}, kOptions, [](QSize) { return QPoint(308, 221); }},
        {"without track caret: below the window", kTargetRect, {300, 200},
         kOptions & ~ropt::AutoReplaceHintTrackCaret, [](QSize) { return QPoint(102, 402); }},
        {"maximised window answering its corner", {0, 0, 1000, 800}, {0, 0}, kOptions,
         [](QSize size) { return QPoint(2, 800 - size.height() - 2); }},
    };
    for (const Case& c : cases) {
        // Adding window 100 again gives it this case's rect.
        world.addWindow(SimWindow(kTarget, "", 1, c.rect));
        rig.window.caret = c.caret;
        rig.engine->AutoReplaceSetOptions(c.options);
        // A leading space separates this round's keyword from the text typed in the round before.
        rig.type(" btw");
        ASSERT_TRUE(box->isVisible()) << c.name;
        EXPECT_EQ(box->pos(), c.expected(box->size())) << c.name;
    }
}

TEST_F(HintBoxTest, InputFieldModeKeepsTheProgramUp) {
    // In input-field mode the host is not minimised; only the focus is handed back.
    host.inputFieldMode = true;
    rig.type("btw");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(host.calls, std::vector<std::string>{"caller focus"});
}

TEST_F(HintBoxTest, WithoutHintOnlyTheBeep) {
    // With no hint text the options still beep, but nothing is shown and the host is left alone.
    box->ShowHint(kTarget, ropt::AutoReplace | ropt::AutoReplaceBeep, std::nullopt);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(desktop.beeps().size(), 1u);
    EXPECT_TRUE(host.calls.empty());
}

// A window that takes no focus, shown without activating; the focus then goes back to the
// window of the last key (a display of its own checks the real focus).
TEST_F(HintBoxTest, ShownWithoutTakingTheFocus) {
    bool shownBeforeFocusReturned = false;
    // Records, at the moment focus is handed back, whether the box is already visible.
    host.onCallerFocus = [&] { shownBeforeFocusReturned = box->isVisible(); };
    rig.type("btw");
    EXPECT_TRUE(shownBeforeFocusReturned);
    EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    for (const Qt::WindowType flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                                      Qt::WindowDoesNotAcceptFocus, Qt::X11BypassWindowManagerHint}) {
        EXPECT_TRUE(box->windowFlags().testFlag(flag)) << std::hex << flag;
    }
}

TEST_F(HintBoxTest, LabelsShowPlainTextAndTheDictionaryLine) {
    rig.engine->AutoReplaceSetDictionary("/home/user/Words.tpf");
    // The dictionary line shows only the file name from the path, after a fixed prefix.
    EXPECT_EQ(box->Desc2Txt->text(), "Tavelkorn: Words.tpf");
    rig.type("tag");
    // Markup in a description is shown literally, because every label uses plain text.
    EXPECT_EQ(box->Desc1Txt->text(), QString::fromUtf8("<b>caf\u00e9</b>"));
    for (const QLabel* label : {box->KeywordTxt, box->Desc1Txt, box->Desc2Txt}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
}

TEST_F(HintBoxTest, LeftDragMovesRightPressBringsUpTheProgram) {
    box->move(200, 150);
    box->show();
    sendMouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    const QPoint global = box->mapToGlobal(QPoint(5, 5));
    // The move carries the left button as held, with a global point 40 right of and 30 below the
    // press.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(global + QPoint(40, 30)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box.get(), &move);
    sendMouse(QEvent::MouseButtonRelease, {45, 35}, Qt::LeftButton, Qt::NoButton);
    // The box follows the mouse's global travel, (200, 150) + (40, 30) = (240, 180), with no host
    // call.
    EXPECT_EQ(box->pos(), QPoint(240, 180));
    EXPECT_TRUE(host.calls.empty());

    // A right press asks the host to restore and leaves the box where it was.
    sendMouse(QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(host.calls, std::vector<std::string>{"restore"});
    EXPECT_EQ(box->pos(), QPoint(240, 180));
}

TEST_F(HintBoxTest, PlaceKeptInHintWindowSection) {
    box->move(123, 77);
    // Destroying the engine and then the box writes the box's place into the HintWindow section of
    // the settings file.
    rig.engine.reset();
    box.reset();
    IniFile ini(dir.file("Tavelkrn.ini"));
    EXPECT_EQ(ini.readInteger("HintWindow", "Left", -1), 123);
    EXPECT_EQ(ini.readInteger("HintWindow", "Top", -1), 77);

    // A new box starts at the place read back from that file.
    box = std::make_unique<TTv5HintBox>(host, desktop);
    EXPECT_EQ(box->pos(), QPoint(123, 77));
}

} // namespace
