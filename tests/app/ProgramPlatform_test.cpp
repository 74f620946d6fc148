/*
 * Checks ChooseHookBackend over a table of cases. The Qt platform name "xcb" picks X11 and any
 * other name picks Simulated. An override of exactly "x11" or "sim" wins over the platform. Asking
 * for X11 in a build without it is an error, and so is any other spelling.
 */
#include "app/ProgramPlatform.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

TEST(ProgramPlatform, TheDisplayChoosesTheBackendUnlessTheEnvironmentSays) {
    struct Case {
        const char* platform;
        const char* override;
        bool x11Built;
        HookBackendKind kind;
        bool error;
    };
    const Case cases[] = {
        {"xcb", "", true, HookBackendKind::X11, false},
        {"offscreen", "", true, HookBackendKind::Simulated, false},
        {"wayland", "", true, HookBackendKind::Simulated, false},
        {"xcb", "sim", true, HookBackendKind::Simulated, false},
        {"offscreen", "x11", true, HookBackendKind::X11, false},
        {"xcb", "", false, HookBackendKind::Simulated, false},   // a build without the X11 layer
        {"xcb", "x11", false, HookBackendKind::X11, true},       // asked for, but not built
        {"xcb", "X11", true, HookBackendKind::Simulated, true},  // the names are exact
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " / " + c.override);
        const BackendChoice choice = ChooseHookBackend(c.platform, c.override, c.x11Built);
        // Only the error is checked in error rows, so the kind given in those rows is never
        // compared.
        EXPECT_EQ(choice.error.empty(), !c.error) << choice.error;
        if (!c.error) {
            EXPECT_EQ(choice.kind, c.kind);
        }
    }
}

} // namespace
} // namespace tv::test
