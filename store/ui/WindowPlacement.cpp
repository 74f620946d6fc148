#include "store/ui/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include "store/core/Exceptions.h"
#include "store/core/FormPlacement.h"
#include "store/core/IniFile.h"

namespace tv {
namespace {

constexpr const char* kPlaceKeys[] = {"Top", "Left", "Height", "Width"};

ScreenExtent primaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

std::optional<int> savedValue(IniFile& ini, std::string_view section, std::string_view key) {
    return ParseIniInteger(ini.readString(section, key, ""));
}

bool isSizeable(const QWidget& form) { return form.minimumSize() != form.maximumSize(); }

// The frame the window manager will put around a form not yet shown: as around another shown
// window of ours, since nothing tells it before the form maps.
QSize frameEstimate(const QWidget& form) {
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &form || !other->isVisible() || other->isMinimized()) continue;
        const QSize extra = other->frameGeometry().size() - other->size();
        if (!extra.isEmpty()) return extra;
    }
    return {};
}

} // namespace

void SaveFormPlacement(IniFile& ini, std::string_view section, const QWidget& form) {
    const Qt::WindowStates state = form.windowState();
    try {
        if (state & Qt::WindowMinimized) {
            for (const char* key : kPlaceKeys) ini.deleteKey(section, key);
            ini.deleteKey(section, "Maximized");
        } else if (state & Qt::WindowMaximized) {
            for (const char* key : kPlaceKeys) ini.deleteKey(section, key);
            ini.writeBool(section, "Maximized", true);
        } else {
            ini.writeInteger(section, "Top", form.pos().y());
            ini.writeInteger(section, "Left", form.pos().x());
            ini.writeInteger(section, "Height", form.height());
            ini.writeInteger(section, "Width", form.width());
            ini.deleteKey(section, "Maximized");
        }
    } catch (const EIniFileException&) {
        // The place is lost for this once; closing must not fail over it.
    }
}

void LoadFormPlacement(IniFile& ini, std::string_view section, QWidget& form, int percent) {
    SavedPlacement saved;
    saved.top = savedValue(ini, section, "Top");
    saved.left = savedValue(ini, section, "Left");
    saved.height = savedValue(ini, section, "Height");
    saved.width = savedValue(ini, section, "Width");
    const bool sizeable = isSizeable(form);
    const FormRect place = PlaceForm(primaryScreen(), form.width(), form.height(), saved, sizeable, percent);
    form.move(place.left, place.top);
    if (sizeable) form.resize(place.width, place.height);
    if (sizeable && ini.readBool(section, "Maximized", false)) {
        form.setWindowState((form.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    }
}

void CenterForm(QWidget& form) {
    // A form not yet shown takes its layout's size when it shows: take it now, so that the
    // form is centred as it will be seen.
    if (QLayout* layout = form.layout()) layout->activate();
    if (!form.isVisible() && !form.testAttribute(Qt::WA_Resized)) form.adjustSize();
    const QSize outer = form.isVisible() ? form.frameGeometry().size() : form.size() + frameEstimate(form);
    const FormRect place = CenterFormRect(primaryScreen(), outer.width(), outer.height());
    form.move(place.left, place.top);
}

} // namespace tv
