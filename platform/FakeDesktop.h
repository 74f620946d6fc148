#pragma once
// The desktop as a SimWorld shows it, recording what the program asks of it: activations and
// beeps. The focused window is also the one in front.
#include <mutex>
#include <vector>

#include "platform/Desktop.h"
#include "platform/SimWorld.h"

namespace tv {

class FakeDesktop : public Desktop {
public:
    explicit FakeDesktop(SimWorld& world);

    WindowId foregroundWindow() override;
    WindowId focusWindow() override;
    WindowRect windowRect(WindowId window) override;
    bool windowExists(WindowId window) override;
    uint32_t windowProcessId(WindowId window) override;
    bool activate(WindowId window) override;
    bool setFocus(WindowId window) override;
    bool isKeyDown(uint8_t virtualKey) override;
    bool isKeyToggled(uint8_t virtualKey) override;
    void beep(uint32_t kind) override;
    ScreenSize screenSize() override;
    SystemVersion systemVersion() override;

    // What the program asked for, in order (every activate call, also those that failed).
    std::vector<WindowId> activations();
    std::vector<uint32_t> beeps();
    void clearRecords();

    void setScreenSize(ScreenSize size);
    void setSystemVersion(const SystemVersion& version);

private:
    SimWorld& world_;
    std::mutex mutex_;
    std::vector<WindowId> activations_;
    std::vector<uint32_t> beeps_;
    ScreenSize screen_{1920, 1080};
    SystemVersion version_{6, 1, "Linux 6.1.0 (simulated)"};
};

} // namespace tv
