/*
 * Presents TMainForm to the settings code. Fonts are converted between FontSpec and QFont, and
 * colours are built from stored integers. The placement read from the ini file is kept, so that
 * saving before the first show writes it back instead of geometry the toolkit has not applied.
 * Line heights are measured by sizing a test label, and the client size is read from MainPnl after
 * a forced layout pass.
 */
#include "app/MainWindowSettingsView.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <algorithm>

#include "app/TDictionaryTabBar.h"
#include "app/TEntryGrid.h"
#include "app/TGrabBar.h"
#include "app/TMainForm.h"
#include "app/TextToTypeBox.h"
#include "store/ui/WindowPlacement.h"

namespace tv {

namespace {

// An empty family or a size of 0 or less keeps the base font's value; bold is always taken from
// the spec.
QFont fontOf(const FontSpec& spec, const QFont& base) {
    QFont font = base;
    if (!spec.family.empty()) font.setFamily(QString::fromStdString(spec.family));
    if (spec.size > 0) font.setPointSize(spec.size);
    font.setBold(spec.bold);
    return font;
}

// Fields in FontSpec's order: point size, family, bold.
FontSpec specOf(const QFont& font) { return {font.pointSize(), font.family().toStdString(), font.bold()}; }

} // namespace

// The low byte is red, the next green, the next blue; 0x00804020 gives red 0x20, green 0x40, blue
// 0x80. The top byte is ignored.
QColor ColourOf(int32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

void PaintBackground(QWidget* widget, int32_t colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColourOf(colour));
    widget->setPalette(palette);
    // Without auto-fill, the palette's Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
}

// The grid's font at construction is kept as its own font, before any setting changes it.
MainWindowSettingsView::MainWindowSettingsView(TMainForm& form) : form_(form), gridOwnFont_(specOf(form.Grid->font())) {}

// The panels at the window's size as it stands (the placement read just before): a window not
// yet shown has not laid them out.
QSize MainWindowSettingsView::clientSize() const {
    if (QLayout* layout = form_.layout()) layout->activate();
    return form_.MainPnl->size();
}

int MainWindowSettingsView::clientWidth() const { return clientSize().width(); }
int MainWindowSettingsView::clientHeight() const { return clientSize().height(); }
FontSpec MainWindowSettingsView::formFont() const { return specOf(form_.font()); }

int MainWindowSettingsView::fontLineHeight(const FontSpec& spec) const {
    // The label takes the spec over the form's font and is resized to its text; its height is the
    // line height.
    form_.TestLbl->setFont(fontOf(spec, form_.font()));
    form_.TestLbl->adjustSize();
    return form_.TestLbl->height();
}

void MainWindowSettingsView::loadPlacement(IniFile& ini, std::string_view section, int percent) {
    form_.move(100, 100);
    LoadFormPlacement(ini, section, form_, percent);
    // The position, size and maximized state after loading are kept for savePlacement to write
    // while the window has never been shown.
    loadedPlacement_ = QRect(form_.pos(), form_.size());
    loadedMaximized_ = form_.windowState().testFlag(Qt::WindowMaximized);
}

void MainWindowSettingsView::savePlacement(IniFile& ini, std::string_view section) {
    // Once shown, the window's actual geometry is saved.
    if (everShown_) {
        SaveFormPlacement(ini, section, form_);
        return;
    }
    // Before the first show the toolkit's geometry is not yet the window's: keep the loaded one.
    if (loadedMaximized_) {
        // A maximized window keeps only the Maximized key; the position and size keys are removed.
        for (const char* key : {"Top", "Left", "Height", "Width"}) ini.deleteKey(section, key);
        ini.writeBool(section, "Maximized", true);
        return;
    }
    // Otherwise the four loaded values are written and any Maximized key is removed.
    ini.writeInteger(section, "Top", loadedPlacement_.top());
    ini.writeInteger(section, "Left", loadedPlacement_.left());
    ini.writeInteger(section, "Height", loadedPlacement_.height());
    ini.writeInteger(section, "Width", loadedPlacement_.width());
    ini.deleteKey(section, "Maximized");
}

void MainWindowSettingsView::setKeyColumnWidth(int width) { form_.Grid->SetKeyColumnWidth(width); }
void MainWindowSettingsView::setShortcutColumnWidth(int width) { form_.Grid->SetShortcutColumnWidth(width); }
int MainWindowSettingsView::keyColumnWidth() const { return form_.Grid->KeyColumnWidth(); }
int MainWindowSettingsView::shortcutColumnWidth() const { return form_.Grid->ShortcutColumnWidth(); }

void MainWindowSettingsView::setGrabBarTop(int top) {
    QRect bounds = form_.GrabBar->geometry();
    // Only the vertical position changes, and a negative top is clamped: -15 becomes 0.
    bounds.moveTop(std::max(0, top));
    form_.GrabBar->SetBounds(bounds);
}

int MainWindowSettingsView::grabBarTop() const { return form_.GrabBar->y(); }

void MainWindowSettingsView::setAutoReplaceChecked(bool checked) { form_.AutoReplaceChk->setChecked(checked); }
bool MainWindowSettingsView::autoReplaceChecked() const { return form_.AutoReplaceChk->isChecked(); }

void MainWindowSettingsView::setTextToTypeBoxVisible(bool visible) { form_.TextBox().SetShowTextToTypeBox(visible); }

void MainWindowSettingsView::setBackgroundColor(int32_t colour) {
    // The same colour fills the input panel, the dictionary panel and the tab set.
    for (QWidget* w : {static_cast<QWidget*>(form_.InputPnl), static_cast<QWidget*>(form_.DictionaryPnl),
                       static_cast<QWidget*>(form_.TabSet1)}) {
        PaintBackground(w, colour);
    }
}

void MainWindowSettingsView::setEditorFont(const FontSpec& spec) { form_.Memo1->setFont(fontOf(spec, form_.font())); }

void MainWindowSettingsView::setGridFont(const FontSpec& spec, int rowHeight) {
    // The spec is applied over the grid's current font, and the row height comes from the caller
    // rather than being measured here.
    form_.Grid->setFont(fontOf(spec, form_.Grid->font()));
    form_.Grid->SetDefaultRowHeight(rowHeight);
}

} // namespace tv
