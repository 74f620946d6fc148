#pragma once
// The colour and font pickers of the Preferences dialog: the Qt dialogs, or, installed by a
// test (InstalledService<ColourFontPickers>), scripted answers.
#include <QColor>
#include <QFont>
#include <optional>

class QWidget;

namespace tv {

class ColourFontPickers {
public:
    virtual ~ColourFontPickers() = default;
    // The colour chosen, or none when cancelled.
    virtual std::optional<QColor> pickColour(const QColor& initial, QWidget* owner) = 0;
    // The font chosen, or none when cancelled.
    virtual std::optional<QFont> pickFont(const QFont& initial, QWidget* owner) = 0;
};

// The installed pickers, else QColorDialog and QFontDialog.
ColourFontPickers& CurrentColourFontPickers();

} // namespace tv
