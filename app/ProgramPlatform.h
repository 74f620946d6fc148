#pragma once
// The platform services tv10 runs on, chosen once at start: on an X11 display (Qt platform
// "xcb") the X11 keyboard layer and desktop, anywhere else (offscreen, tests) the simulated ones
// over a world of their own. TV10_HOOK_BACKEND=sim or x11 overrides the choice.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Desktop.h"
#include "platform/HookLibrary.h"
#include "platform/WindowSystem.h"

namespace tv {

class Clock;
class SimWorld;

enum class HookBackendKind { Simulated, X11 };

struct BackendChoice {
    HookBackendKind kind = HookBackendKind::Simulated;
    std::string error;   // not empty: the override names no backend, or one that is not built
};

// Whether this build holds the X11 keyboard layer.
bool X11BackendBuilt();

// qtPlatform: the Qt platform's name; override: the value of TV10_HOOK_BACKEND (empty: none).
BackendChoice ChooseHookBackend(std::string_view qtPlatform, std::string_view override,
                                bool x11Built = X11BackendBuilt());

struct ProgramPlatform {
    ProgramPlatform();
    ~ProgramPlatform();
    ProgramPlatform(ProgramPlatform&&) noexcept;
    ProgramPlatform& operator=(ProgramPlatform&&) noexcept;

    std::unique_ptr<SimWorld> world;   // the simulated world, when simulated
    std::unique_ptr<HookLibrary> hooks;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<WindowSystem> windows;
};

// The services of a choice; the clock must outlive them.
ProgramPlatform CreateProgramPlatform(HookBackendKind kind, Clock& clock);

} // namespace tv
