/*
 * Checks that a form's position, size and maximised state are saved to an ini section and read
 * back onto a widget. It also checks that loading keeps a window on the primary screen, and that
 * centring and a failed save behave. Each fixture test writes into a fresh ini file in a temporary
 * folder, and keys reads a section back as "key=value " pairs in file order.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "store/core/IniFile.h"
#include "store/ui/WindowPlacement.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::TempDir;

namespace {

struct PlacementTest : ::testing::Test {
    TempDir dir;
    IniFile ini{dir.file("Tavelkrn.ini")};

    std::string keys(const char* section) {
        std::string out;
        for (const auto& [key, value] : ini.readSection(section)) out += key + "=" + value + " ";
        return out;
    }
};

} // namespace

TEST_F(PlacementTest, SaveWritesTheKeysOfEachState) {
    QWidget form;
    form.move(120, 80);
    form.resize(300, 200);
    // A stale Maximized key is written first, so the normal save can be seen to remove it.
    ini.writeBool("DictEdit", "Maximized", true);
    SaveFormPlacement(ini, "DictEdit", form);
    EXPECT_EQ(keys("DictEdit"), "Top=80 Left=120 Height=200 Width=300 ");

    form.setWindowState(Qt::WindowMaximized);
    SaveFormPlacement(ini, "DictEdit", form);
    // A maximised form saves only the flag and drops its coordinates.
    EXPECT_EQ(keys("DictEdit"), "Maximized=1 ");

    form.setWindowState(Qt::WindowMinimized);
    ini.writeInteger("DictEdit", "Top", 5);
    SaveFormPlacement(ini, "DictEdit", form);
    // A minimised form saves nothing and clears the section, even the Top written just before.
    EXPECT_EQ(keys("DictEdit"), "");
}

TEST_F(PlacementTest, RoundTripDoesNotMoveTheWindow) {
    QWidget form;
    form.resize(320, 240);
    form.show();
    form.move(150, 90);
    const QRect before = form.geometry();
    SaveFormPlacement(ini, "MainForm", form);
    LoadFormPlacement(ini, "MainForm", form, 50);
    // Loading what was just saved must leave the geometry exactly as it was.
    EXPECT_EQ(form.geometry(), before);

    QWidget next;
    LoadFormPlacement(ini, "MainForm", next, 50);
    // A new widget loaded from the same keys takes the same place and size.
    EXPECT_EQ(next.pos(), form.pos());
    EXPECT_EQ(next.size(), form.size());
}

TEST_F(PlacementTest, LoadKeepsTheWindowOnTheScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ini.writeInteger("HintWindow", "Top", 5000);
    ini.writeInteger("HintWindow", "Left", -50);
    ini.writeInteger("HintWindow", "Width", -200);
    ini.writeString("HintWindow", "Height", "tall");
    QWidget form;
    form.resize(100, 80);
    LoadFormPlacement(ini, "HintWindow", form, 50);
    // Left -50 comes back as 0 and Top 5000 as 40 above the screen's bottom; a width of -200
    // becomes 200, and the unreadable height keeps 80.
    EXPECT_EQ(form.pos(), QPoint(0, screen.height() - 40));
    EXPECT_EQ(form.size(), QSize(200, 80));

    // A fixed-size window keeps its size and is not maximised.
    ini.writeBool("HintWindow", "Maximized", true);
    QWidget fixed;
    fixed.setFixedSize(100, 80);
    LoadFormPlacement(ini, "HintWindow", fixed, 50);
    EXPECT_EQ(fixed.size(), QSize(100, 80));
    // A fixed-size widget ignores both the saved size and the Maximized flag, while a sizeable one
    // is maximised.
    EXPECT_FALSE(fixed.windowState() & Qt::WindowMaximized);
    QWidget sizeable;
    LoadFormPlacement(ini, "HintWindow", sizeable, 50);
    EXPECT_TRUE(sizeable.windowState() & Qt::WindowMaximized);
}

TEST(Placement, CenterFormAndAFailedSave) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QWidget form;
    form.resize(200, 100);
    CenterForm(form);
    // Centring uses integer halves of the spare space: a 1920 by 1080 screen puts a 200 by 100
    // form at (860, 490).
    EXPECT_EQ(form.pos(), QPoint((screen.width() - 200) / 2, (screen.height() - 100) / 2));

    TempDir dir;
    IniFile unwritable(dir.file("missing/folder/a.ini"));
    // Saving into a missing folder must not throw.
    EXPECT_NO_THROW(SaveFormPlacement(unwritable, "MainForm", form));
}
