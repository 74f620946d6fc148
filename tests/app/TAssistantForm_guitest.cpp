/*
 * Drives the real suggestion window through a TypingRig whose engine types into a dictionary of
 * twelve rows, with a fake host standing in for the main window and its settings kept in a
 * temporary ini file. Each test types text or presses shortcuts through the rig, then checks label
 * texts, visibility, layout, menu state, the calls the host recorded, or what was persisted in the
 * SuggestionWindow section. SetUp points the global ini name at the temporary folder before the
 * form is built, and TearDown releases the engine, then the form, then restores the earlier ini
 * name.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "app/TAssistantForm.h"
#include "store/core/IniFile.h"
#include "tests/engine/TypingRig.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

namespace {

// Builds the shortcut value 111 + n, which the tests use as function key n; F(1) is 112 and F(2)
// is 113.
constexpr TShortCut F(int n) { return static_cast<TShortCut>(111 + n); }
// The same options are given to the rig and later assigned to host.options, so tests can switch
// single flags off from this base.
constexpr uint16_t kOptions = ropt::Defaults | ropt::AutoReplaceAlwaysShow;

std::vector<DictionaryRow> rows() {
    std::vector<DictionaryRow> all = {
        {"wxa", "Wa", "first wx"},
        {"wxb", "<b>caf\xE9</b>", "second wx"},
        {"btw", "Abbreviation", "by the way"},
    };
    // Nine entries k1 to k9 make typing "k" fill all nine label slots.
    for (int n = 1; n <= 9; ++n) all.push_back({"k" + std::to_string(n), "K" + std::to_string(n), "x"});
    return all;
}

// The real window fed by the engine, with a host of its own and a settings file in a
// temporary folder.
class SuggestionWindowTest : public testing::Test {
public:
    void SetUp() override {
        // Set before the form is built so the form reads and writes its settings in the temporary
        // folder.
        SetIniFileName(dir.file("Tavelkrn.ini"));
        form = std::make_unique<TAssistantForm>(host, rig.dictionary);
        rig.attach(hintBox, *form, kOptions);
    }
    void TearDown() override {
        // The engine goes before the form it was attached to; destroying the form writes its
        // settings, which must still reach the temporary ini file before its name is restored.
        rig.engine.reset();
        form.reset();
        SetIniFileName(oldIniFile_);
    }

    QStringList labelTexts() const {
        QStringList texts;
        for (const QLabel* label : form->Labels) texts << label->text();
        return texts;
    }
    // The number the label in slot shows, 0 for an empty one.
    int numberIn(int slot) const {
        const QString text = form->Labels[slot]->text();
        if (text.isEmpty()) return 0;
        // Takes the one character after the first 'F', so "[F7]  k3 = K3" gives 7 and "[+F1]  ..."
        // gives 1; only single-digit numbers are read correctly.
        return text.mid(text.indexOf('F') + 1, 1).toInt();
    }

    TempDir dir;
    FakeHintWindowHost host;
    HeadlessHintBox hintBox;
    TypingRig rig{rows()};
    std::unique_ptr<TAssistantForm> form;

private:
    // Captured when the fixture is built, before SetUp changes the global ini name.
    std::string oldIniFile_ = IniFileName();
};

TEST_F(SuggestionWindowTest, ShowsTheEntriesOfTheTypedWord) {
    ASSERT_TRUE(form->isVisible());
    rig.type("(w");
    EXPECT_EQ(form->DescTxt->text(), "w");
    // In three columns the numbers run down the columns, so F2 lands in slot 3 and slots 1 and 2
    // stay empty.
    EXPECT_EQ(labelTexts().mid(0, 4),
              QStringList({"[F1]  wxa = Wa", "", "", QString::fromUtf8("[F2]  wxb = <b>caf\u00e9</b>")}));
    EXPECT_TRUE(form->NoSuggestionLbl->isHidden());
    // Plain text format means the "<b>" in an entry is shown literally rather than as bold.
    for (const QLabel* label : form->Labels) EXPECT_EQ(label->textFormat(), Qt::PlainText);

    // "wy" matches no keyword, so all nine labels clear and the no-suggestion label shows.
    rig.type("y");
    EXPECT_FALSE(form->NoSuggestionLbl->isHidden());
    EXPECT_EQ(labelTexts(), QStringList(9, QString()));

    rig.type(" btw");
    // After the space the complete word "btw" is shown in the description line with the key that
    // expands it.
    EXPECT_EQ(form->DescTxt->text(), "[SPACE]  btw = Abbreviation");
    EXPECT_TRUE(form->NoSuggestionLbl->isHidden());
}

TEST_F(SuggestionWindowTest, KeysExpandWhatTheLabelsNumber) {
    rig.type("wx");
    // Only two entries match "wx", so F3 and F4 number no label and the rig reports the key as not
    // claimed (0); F2 expands the second entry.
    EXPECT_EQ(rig.press(F(4)), 0);   // shown in no label: not claimed
    EXPECT_EQ(rig.press(F(3)), 0);
    EXPECT_EQ(rig.press(F(2)), 1);
    EXPECT_EQ(rig.replacements, std::vector<std::string>{"second wx"});

    rig.type("wx");
    form->HideTemporarily1Click();
    EXPECT_FALSE(form->isVisible());
    // While the window is hidden even a numbered key is not claimed and nothing more is replaced.
    EXPECT_EQ(rig.press(F(1)), 0);
    EXPECT_EQ(rig.replacements.size(), 1u);
}

TEST_F(SuggestionWindowTest, ShiftInTheSettingMarksTheSlotsAndTheKeys) {
    // SetupExpandKeys rereads the host's shift state, after which labels carry a "+" and only
    // Shift with the function key expands.
    host.shiftState = 1;
    form->SetupExpandKeys();
    rig.type("wx");
    EXPECT_EQ(form->Labels[0]->text(), "[+F1]  wxa = Wa");
    EXPECT_EQ(form->Labels[0]->toolTip(), "Press Shift+Function (F) Key to expand the suggestion.");
    EXPECT_EQ(rig.press(F(1)), 0);
    EXPECT_EQ(rig.press(F(1) | scShift), 1);
    EXPECT_EQ(rig.replacements, std::vector<std::string>{"first wx"});
}

TEST_F(SuggestionWindowTest, OneColumnOrThree) {
    rig.type("k");
    ASSERT_EQ(form->Columns(), 3);
    EXPECT_EQ(form->minimumWidth(), 400);
    for (int slot = 0; slot < 9; ++slot) {
        // Slot s shows 3 * (s % 3) + s / 3 + 1: slot 1 shows 4, slot 3 shows 2, slot 8 shows 9.
        EXPECT_EQ(numberIn(slot), 3 * (slot % 3) + slot / 3 + 1) << slot;   // numbers run down the columns
        EXPECT_EQ(form->Labels[slot]->y(), form->Labels[slot / 3 * 3]->y()) << slot;
    }
    EXPECT_LT(form->Labels[0]->x(), form->Labels[1]->x());
    // The third label's right edge meets the window's right edge, so the last column fills the
    // width.
    EXPECT_EQ(form->Labels[2]->geometry().right() + 1, form->width());
    const int threeColumnHeight = form->height();

    // The labels follow the new layout at once, without waiting for a key.
    form->N1Column1->trigger();
    EXPECT_EQ(form->Columns(), 1);
    EXPECT_EQ(form->minimumWidth(), 180);
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(numberIn(slot), slot + 1) << slot;
        EXPECT_EQ(form->Labels[slot]->x(), form->Labels[0]->x()) << slot;
        if (slot > 0) {
            EXPECT_GT(form->Labels[slot]->y(), form->Labels[slot - 1]->y()) << slot;
        }
    }
    EXPECT_GT(form->height(), threeColumnHeight);

    // In both layouts the height is fixed (minimum equals maximum) while the width may grow, and
    // the ninth label stays inside the window.
    for (const int columns : {1, 3}) {
        form->NColumnsClick(columns);
        EXPECT_EQ(form->minimumHeight(), form->maximumHeight()) << columns;
        EXPECT_EQ(form->height(), form->minimumHeight()) << columns;
        EXPECT_GT(form->maximumWidth(), form->minimumWidth()) << columns;
        EXPECT_GE(form->Labels[8]->geometry().bottom(), 0);
        EXPECT_LT(form->Labels[8]->geometry().bottom(), form->height()) << columns;
    }
}

TEST_F(SuggestionWindowTest, MenuCaptionsChecksAndCommands) {
    QStringList captions;
    // Separators are written as "-" so the list can be compared with one literal.
    for (const QAction* action : form->PopupMenu1->actions()) captions << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(captions, QStringList({"Bring Up Main Window", "Hide Temporarily", "-", "3 Columns", "1 Column", "-",
                                     "Preferences...", "About..."}));

    form->move(100, 80);
    form->MenuBtn->click();
    ASSERT_TRUE(form->PopupMenu1->isVisible());
    // The menu opens with its top-right corner at the window frame's top-right corner.
    EXPECT_EQ(form->PopupMenu1->geometry().right(), form->frameGeometry().right());
    EXPECT_EQ(form->PopupMenu1->geometry().top(), form->frameGeometry().top());
    EXPECT_TRUE(form->N3Columns1->isChecked());
    EXPECT_FALSE(form->N1Column1->isChecked());
    EXPECT_TRUE(form->Restore1->isEnabled());
    form->PopupMenu1->hide();

    form->NColumnsClick(1);
    // Restore1 follows host.minimized: enabled while the host reports minimized, disabled after
    // this is cleared and the menu is prepared again.
    host.minimized = false;
    form->PopupMenu1Popup();
    EXPECT_FALSE(form->N3Columns1->isChecked());
    EXPECT_TRUE(form->N1Column1->isChecked());
    EXPECT_FALSE(form->Restore1->isEnabled());

    form->Preferences1->trigger();
    form->About1->trigger();
    // Preferences and About each record a restore, the host's own command and a hide click, in
    // that order.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"restore", "preferences 3", "hide click", "restore", "about",
                                                    "hide click"}));
    EXPECT_FALSE(form->Active());   // AutoHideSuggestionWindow: hidden until switched on again
    EXPECT_FALSE(form->isVisible());

    host.calls.clear();
    form->SetActive(true);
    // With auto-hide off, Restore1Click only restores the main window and leaves the suggestion
    // window shown.
    host.options &= ~ropt::AutoHideSuggestionWindow;
    form->Restore1Click();
    EXPECT_EQ(host.calls, std::vector<std::string>{"restore"});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(SuggestionWindowTest, ShownOnlyWithAutoReplaceOnceStartUpHasFinished) {
    struct Case {
        bool autoReplace;
        bool initialized;
        bool shown;
    };
    // The window shows only when AutoReplace is on and the host has finished starting; Reshow
    // gives the same result in each case.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        form->SetActive(false);
        host.options = c.autoReplace ? kOptions : kOptions & ~ropt::AutoReplace;
        host.initialized = c.initialized;
        form->SetActive(true);
        EXPECT_EQ(form->isVisible(), c.shown) << c.autoReplace << c.initialized;
        form->Reshow();
        EXPECT_EQ(form->isVisible(), c.shown) << c.autoReplace << c.initialized;
    }
}

TEST_F(SuggestionWindowTest, WindowLooks) {
    EXPECT_EQ(form->windowTitle(), "Tavelkorn Suggestions");
    rig.engine->AutoReplaceSetDictionary("/home/user/Words.tpf");
    // The title carries the dictionary's file name without its folder, in upper case.
    EXPECT_EQ(form->windowTitle(), "Tavelkorn: WORDS.TPF");
    EXPECT_EQ(form->property("helpContext").toInt(), 80);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 255, 128));
    // The colour value holds red in its lowest byte, so 0x00FF0000 paints the window blue.
    host.color = 0x00FF0000;
    form->ArrangeLabels();
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(form->NoSuggestionLbl->text(), "[No Suggestions]   ");
    EXPECT_TRUE(form->testAttribute(Qt::WA_ShowWithoutActivating));
    for (const Qt::WindowType flag : {Qt::Tool, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus}) {
        EXPECT_TRUE(form->windowFlags().testFlag(flag)) << std::hex << flag;
    }
    for (const Qt::WindowType button : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
        EXPECT_FALSE(form->windowFlags().testFlag(button)) << std::hex << button;
    }
}

TEST_F(SuggestionWindowTest, PlaceAndColumnsKeptInSuggestionWindowSection) {
    form->NColumnsClick(1);
    // The width is set after switching to one column so the saved Width belongs to that layout.
    form->setGeometry(150, 90, 260, form->height());
    const QPoint place = form->pos();
    // Destroying engine and form writes Cols and Width; a new form built on the same ini file
    // reads back the columns, place and width.
    rig.engine.reset();
    form.reset();
    IniFile ini(dir.file("Tavelkrn.ini"));
    EXPECT_EQ(ini.readInteger("SuggestionWindow", "Cols", -1), 1);
    EXPECT_EQ(ini.readInteger("SuggestionWindow", "Width", -1), 260);

    form = std::make_unique<TAssistantForm>(host, rig.dictionary);
    EXPECT_EQ(form->Columns(), 1);
    EXPECT_EQ(form->pos(), place);
    EXPECT_EQ(form->width(), 260);
}

} // namespace
