/*
 * Selects the keyboard-layer backend and builds the matching platform services. ChooseHookBackend
 * decides from the Qt platform name and the override, and returns an error text for an override it
 * cannot honour. CreateProgramPlatform builds either the X11 services or simulated ones that all
 * share one SimWorld, which the platform owns and destroys last.
 */
#include "app/ProgramPlatform.h"

#include "platform/FakeDesktop.h"
#include "platform/SimHookBackend.h"
#include "platform/SimWindowSystem.h"
#include "platform/SimWorld.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HookBackend.h"
#include "platform/x11/X11WindowSystem.h"
#include "store/core/Exceptions.h"

namespace tv {

ProgramPlatform::ProgramPlatform() = default;
ProgramPlatform::~ProgramPlatform() {
    // The backend goes before the world it lives in.
    hooks.reset();
    // Desktop and window system go next; the world is destroyed afterwards, as the last member.
    desktop.reset();
    windows.reset();
}
ProgramPlatform::ProgramPlatform(ProgramPlatform&&) noexcept = default;
ProgramPlatform& ProgramPlatform::operator=(ProgramPlatform&&) noexcept = default;

// This build always includes the X11 layer.
bool X11BackendBuilt() { return true; }

// The comparisons are case-sensitive. "sim" gives simulated, and "x11" gives X11, with an error
// when that layer is not built. Any other override, such as "X11", gives simulated with an error.
// With no override, X11 is chosen only on "xcb" when built.
BackendChoice ChooseHookBackend(std::string_view qtPlatform, std::string_view override, bool x11Built) {
    BackendChoice choice;
    if (override == "sim") return choice;
    if (override == "x11") {
        if (!x11Built) choice.error = "The X11 keyboard layer is not part of this build.";
        choice.kind = HookBackendKind::X11;
        return choice;
    }
    if (!override.empty()) {
        choice.error = "TV10_HOOK_BACKEND must be \"sim\" or \"x11\", not \"" + std::string(override) + "\".";
        return choice;
    }
    if (qtPlatform == "xcb" && x11Built) choice.kind = HookBackendKind::X11;
    return choice;
}

ProgramPlatform CreateProgramPlatform(HookBackendKind kind, Clock& clock) {
    ProgramPlatform platform;
    if (kind == HookBackendKind::X11) {
        // The X11 services take no clock and no world.
        platform.desktop = std::make_unique<X11Desktop>();
        platform.hooks = std::make_unique<X11HookBackend>();
        platform.windows = std::make_unique<X11WindowSystem>();
        return platform;
    }
    // The world is built first because the simulated services each take a reference to it; moving
    // the platform moves only the pointers, so those references stay valid.
    platform.world = std::make_unique<SimWorld>();
    platform.hooks = std::make_unique<SimHookBackend>(*platform.world, clock);
    platform.desktop = std::make_unique<FakeDesktop>(*platform.world);
    platform.windows = std::make_unique<SimWindowSystem>(*platform.world);
    return platform;
}

} // namespace tv
