/*
 * Gives the scripted pickers a test installed, else a single function-local Qt implementation. The
 * installed service is looked up on every call, so installing or removing one takes effect at
 * once.
 */
#include "dialogs/ColourFontPickers.h"

#include <QColorDialog>
#include <QFontDialog>

#include "platform/InstalledService.h"

namespace tv {
namespace {

class QtColourFontPickers : public ColourFontPickers {
public:
    std::optional<QColor> pickColour(const QColor& initial, QWidget* owner) override {
        const QColor chosen = QColorDialog::getColor(initial, owner);
        // QColorDialog::getColor returns an invalid colour on cancel.
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    }
    std::optional<QFont> pickFont(const QFont& initial, QWidget* owner) override {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, initial, owner);
        // ok stays false when the font dialog is cancelled.
        if (!ok) return std::nullopt;
        return chosen;
    }
};

} // namespace

ColourFontPickers& CurrentColourFontPickers() {
    if (ColourFontPickers* installed = InstalledService<ColourFontPickers>::get()) return *installed;
    static QtColourFontPickers qtPickers;
    return qtPickers;
}

} // namespace tv
