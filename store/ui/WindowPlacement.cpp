#include "store/ui/WindowPlacement.h"

#include <QGuiApplication>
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
    const FormRect place = CenterFormRect(primaryScreen(), form.width(), form.height());
    form.move(place.left, place.top);
}

} // namespace tv
