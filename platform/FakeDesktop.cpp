#include "platform/FakeDesktop.h"

namespace tv {

FakeDesktop::FakeDesktop(SimWorld& world) : world_(world) {}

WindowId FakeDesktop::foregroundWindow() { return world_.focus(); }

WindowId FakeDesktop::focusWindow() { return world_.focus(); }

WindowRect FakeDesktop::windowRect(WindowId window) {
    auto known = world_.window(window);
    return known && known->exists ? known->rect : WindowRect{};
}

bool FakeDesktop::windowExists(WindowId window) { return world_.windowExists(window); }

uint32_t FakeDesktop::windowProcessId(WindowId window) {
    auto known = world_.window(window);
    return known && known->exists ? known->processId : 0;
}

bool FakeDesktop::activate(WindowId window) {
    {
        std::lock_guard lock(mutex_);
        activations_.push_back(window);
    }
    return window != 0 && world_.setFocus(window);
}

bool FakeDesktop::setFocus(WindowId window) { return window != 0 && world_.setFocus(window); }

bool FakeDesktop::isKeyDown(uint8_t virtualKey) { return world_.isKeyDown(virtualKey); }

bool FakeDesktop::isKeyToggled(uint8_t virtualKey) { return world_.isKeyToggled(virtualKey); }

void FakeDesktop::beep(uint32_t kind) {
    std::lock_guard lock(mutex_);
    beeps_.push_back(kind);
}

ScreenSize FakeDesktop::screenSize() {
    std::lock_guard lock(mutex_);
    return screen_;
}

SystemVersion FakeDesktop::systemVersion() {
    std::lock_guard lock(mutex_);
    return version_;
}

std::vector<WindowId> FakeDesktop::activations() {
    std::lock_guard lock(mutex_);
    return activations_;
}

std::vector<uint32_t> FakeDesktop::beeps() {
    std::lock_guard lock(mutex_);
    return beeps_;
}

void FakeDesktop::clearRecords() {
    std::lock_guard lock(mutex_);
    activations_.clear();
    beeps_.clear();
}

void FakeDesktop::setScreenSize(ScreenSize size) {
    std::lock_guard lock(mutex_);
    screen_ = size;
}

void FakeDesktop::setSystemVersion(const SystemVersion& version) {
    std::lock_guard lock(mutex_);
    version_ = version;
}

} // namespace tv
