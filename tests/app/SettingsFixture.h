#pragma once
// A main window for the settings tests: it remembers what it was given and reports its own
// state, and a fixture with a temporary configuration folder and the simulated hook library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainSettings.h"
#include "app/SettingsView.h"
#include "platform/FakeClock.h"
#include "platform/SimHookBackend.h"
#include "platform/SimWorld.h"
#include "store/core/DateTime.h"
#include "tests/support/TempDir.h"

namespace tv::test {

class FakeSettingsView : public SettingsView {
public:
    // Returned by clientWidth and clientHeight, so a test can stage any client size by assigning
    // these.
    int width = 400, height = 300;
    FontSpec form{8, "Sans", false};
    FontSpec gridOwn{9, "Mono", false};

    // What the window shows now.
    int keyCol = 64, shortcutCol = 64, grabTop = 150;   // the form's own splitter place
    bool autoReplace = false, textBoxVisible = false;
    int32_t background = -1;
    FontSpec editor, grid;
    int rowHeight = 0;
    int top = 0, left = 0;
    // Each placement load or save appends one line here, so tests can check which sections were
    // used and in what order.
    std::vector<std::string> placementCalls;

    int clientWidth() const override { return width; }
    int clientHeight() const override { return height; }
    FontSpec formFont() const override { return form; }
    FontSpec gridOwnFont() const override { return gridOwn; }
    // Twice the point size plus one when bold, e.g. 9-point bold gives 19, so row heights can be
    // predicted without real font metrics.
    int fontLineHeight(const FontSpec& font) const override { return font.size * 2 + (font.bold ? 1 : 0); }

    void loadPlacement(IniFile& ini, std::string_view section, int percent) override {
        placementCalls.push_back("load " + std::string(section) + " " + std::to_string(percent));
        // Top and Left each fall back to 100 when the section lacks the key.
        top = ini.readInteger(section, "Top", 100);
        left = ini.readInteger(section, "Left", 100);
    }
    void savePlacement(IniFile& ini, std::string_view section) override {
        placementCalls.push_back("save " + std::string(section));
        // Writes the current top and left, so a save after a load writes back what was read unless
        // a test changed them.
        ini.writeInteger(section, "Top", top);
        ini.writeInteger(section, "Left", left);
    }

    void setKeyColumnWidth(int w) override { keyCol = w; }
    void setShortcutColumnWidth(int w) override { shortcutCol = w; }
    int keyColumnWidth() const override { return keyCol; }
    int shortcutColumnWidth() const override { return shortcutCol; }
    void setGrabBarTop(int t) override { grabTop = t; }
    int grabBarTop() const override { return grabTop; }
    void setAutoReplaceChecked(bool checked) override { autoReplace = checked; }
    bool autoReplaceChecked() const override { return autoReplace; }
    void setTextToTypeBoxVisible(bool visible) override { textBoxVisible = visible; }
    void setBackgroundColor(int32_t c) override { background = c; }
    void setEditorFont(const FontSpec& f) override { editor = f; }
    void setGridFont(const FontSpec& f, int rows) override {
        grid = f;
        // The row height is kept along with the font so tests can check both from one call.
        rowHeight = rows;
    }
};

class SettingsTest : public ::testing::Test {
protected:
    TempDir dir;
    // dir is declared before iniPath, so it is built first and the path lies inside an existing
    // folder.
    std::string iniPath = dir.file("Tavelkrn.ini");
    SimWorld world;
    FakeClock clock;
    // Declared after world and clock, which it is given, so both exist when it is built.
    SimHookBackend hooks{world, clock};
    FakeSettingsView view;
    const TDateTime now = TimeStampToDateTime("20240102030405");

    // The keys of a section of the ini file, in file order.
    std::vector<std::string> keysOf(std::string_view section) {
        std::vector<std::string> keys;
        // A fresh IniFile is opened on each call, so the keys come from what is on disk at that
        // moment; entry.first is the key name.
        for (const auto& entry : IniFile(iniPath).readSection(section)) keys.push_back(entry.first);
        return keys;
    }
};

} // namespace tv::test
