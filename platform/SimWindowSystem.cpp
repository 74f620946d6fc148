/*
 * Adapts SimWorld to the WindowSystem interface, converting between the world's cp1252 bytes and
 * the UTF-8 strings callers use. A window that does not exist reads as having no class name and
 * empty text.
 */
#include "platform/SimWindowSystem.h"

#include "store/core/Cp1252.h"

namespace tv {

std::vector<WindowId> SimWindowSystem::topLevelWindows() {
    std::vector<WindowId> ids;
    for (const SimWindow& window : world_.windows()) ids.push_back(window.id);
    return ids;
}

std::optional<std::string> SimWindowSystem::className(WindowId window) {
    const std::optional<SimWindow> known = world_.window(window);
    // A destroyed window is still found, with exists false, so that flag is checked too.
    if (!known || !known->exists) return std::nullopt;
    return cp1252::toUtf8(known->className);
}

std::string SimWindowSystem::windowText(WindowId window) {
    if (!world_.windowExists(window)) return {};
    return cp1252::toUtf8(world_.windowText(window));
}

bool SimWindowSystem::setWindowText(WindowId window, const std::string& text) {
    if (!world_.windowExists(window)) return false;
    world_.setWindowText(window, cp1252::fromUtf8(text));
    return true;
}

bool SimWindowSystem::raiseWindow(WindowId window) { return world_.raiseWindow(window); }

} // namespace tv
