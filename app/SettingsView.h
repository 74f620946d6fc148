#pragma once
// The main window as the settings see it: what they need to know of it and where the values they
// read take effect. The main window implements it; tests use a fake.
#include <cstdint>
#include <string_view>

#include "engine/Settings.h"
#include "store/core/IniFile.h"

namespace tv {

class SettingsView {
public:
    virtual ~SettingsView() = default;

    virtual int clientWidth() const = 0;
    virtual int clientHeight() const = 0;
    virtual FontSpec formFont() const = 0;
    virtual FontSpec gridOwnFont() const = 0;       // the grid's font before any setting
    virtual int fontLineHeight(const FontSpec& font) const = 0;   // height of "agqM"

    // The window's place: loading first puts it at top 100, left 100, then reads the section,
    // keeping percent of the window on the screen. Saving writes or deletes the keys.
    virtual void loadPlacement(IniFile& ini, std::string_view section, int percent) = 0;
    virtual void savePlacement(IniFile& ini, std::string_view section) = 0;

    virtual void setKeyColumnWidth(int width) = 0;
    virtual void setShortcutColumnWidth(int width) = 0;
    virtual int keyColumnWidth() const = 0;
    virtual int shortcutColumnWidth() const = 0;
    virtual void setGrabBarTop(int top) = 0;
    virtual int grabBarTop() const = 0;
    virtual void setAutoReplaceChecked(bool checked) = 0;
    virtual bool autoReplaceChecked() const = 0;
    virtual void setTextToTypeBoxVisible(bool visible) = 0;
    virtual void setBackgroundColor(int32_t colour) = 0;   // already the colour to show
    virtual void setEditorFont(const FontSpec& font) = 0;
    virtual void setGridFont(const FontSpec& font, int rowHeight) = 0;
};

} // namespace tv
