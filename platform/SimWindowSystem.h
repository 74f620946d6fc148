#pragma once
// The windows of a SimWorld (their texts and class names are cp1252 there).
#include "platform/SimWorld.h"
#include "platform/WindowSystem.h"

namespace tv {

class SimWindowSystem : public WindowSystem {
public:
    explicit SimWindowSystem(SimWorld& world) : world_(world) {}

    std::vector<WindowId> topLevelWindows() override;
    std::optional<std::string> className(WindowId window) override;
    std::string windowText(WindowId window) override;
    bool setWindowText(WindowId window, const std::string& text) override;
    bool raiseWindow(WindowId window) override;

private:
    SimWorld& world_;
};

} // namespace tv
