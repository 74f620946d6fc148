#include "platform/WindowSystem.h"

#include "platform/InstalledService.h"

namespace tv {

namespace {

class NoWindows : public WindowSystem {
public:
    std::vector<WindowId> topLevelWindows() override { return {}; }
    std::optional<std::string> className(WindowId) override { return std::nullopt; }
    std::string windowText(WindowId) override { return {}; }
    bool setWindowText(WindowId, const std::string&) override { return false; }
    bool raiseWindow(WindowId) override { return false; }
};

} // namespace

WindowSystem& CurrentWindowSystem() {
    if (WindowSystem* installed = InstalledService<WindowSystem>::get()) return *installed;
    static NoWindows none;
    return none;
}

} // namespace tv
