/*
 * Only under the xcb platform, and only when an X connection opens, is the current layout replaced
 * with the display's; otherwise it is left unchanged.
 */
#include "converter/ConverterKeyboardLayout.h"

#include <QGuiApplication>

#include "platform/x11/X11Connection.h"
#include "platform/x11/XkbKeyboardLayout.h"

namespace tv {

void UseDisplayKeyboardLayout() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const X11Connection connection = openX11Connection();
    if (!connection) return;
    setCurrentKeyboardLayout(XkbKeyboardLayout::fromDisplay(connection.get()));
}

} // namespace tv
