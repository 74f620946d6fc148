#pragma once
// The main window as the settings see it: its size and fonts, its place on the screen, the
// splitter bar and the grid's columns, and the controls the settings switch. Owned by TMainForm.
#include <QColor>
#include <QRect>

#include "app/SettingsView.h"

class QWidget;

namespace tv {

class TMainForm;

// A stored colour (0x00BBGGRR) as Qt's; a panel filled with it.
QColor ColourOf(int32_t colour);
void PaintBackground(QWidget* widget, int32_t colour);

class MainWindowSettingsView : public SettingsView {
public:
    explicit MainWindowSettingsView(TMainForm& form);

    // The window has been shown: from now on its own geometry is its place.
    void SetShown() { everShown_ = true; }

    int clientWidth() const override;
    int clientHeight() const override;
    FontSpec formFont() const override;
    FontSpec gridOwnFont() const override { return gridOwnFont_; }
    int fontLineHeight(const FontSpec& font) const override;
    void loadPlacement(IniFile& ini, std::string_view section, int percent) override;
    // The placement as the settings keep it (the loaded one while never shown).
    void savePlacement(IniFile& ini, std::string_view section) override;
    void setKeyColumnWidth(int width) override;
    void setShortcutColumnWidth(int width) override;
    int keyColumnWidth() const override;
    int shortcutColumnWidth() const override;
    void setGrabBarTop(int top) override;
    int grabBarTop() const override;
    void setAutoReplaceChecked(bool checked) override;
    bool autoReplaceChecked() const override;
    void setTextToTypeBoxVisible(bool visible) override;
    void setBackgroundColor(int32_t colour) override;
    void setEditorFont(const FontSpec& font) override;
    void setGridFont(const FontSpec& font, int rowHeight) override;

private:
    QSize clientSize() const;
    TMainForm& form_;
    FontSpec gridOwnFont_;
    bool everShown_ = false;
    QRect loadedPlacement_;
    bool loadedMaximized_ = false;
};

} // namespace tv
