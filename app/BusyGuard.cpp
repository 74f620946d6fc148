#include "app/BusyGuard.h"

#include <utility>

namespace tv {

BusyGuard::Hold::Hold(BusyGuard& guard) : guard_(guard) { ++guard_.depth_; }

BusyGuard::Hold::~Hold() { guard_.release(); }

void BusyGuard::release() {
    if (--depth_ > 0 || !pendingClose_) return;
    std::function<void()> close = std::exchange(pendingClose_, nullptr);
    try {
        close();
    } catch (...) {
        // Runs from a destructor: a close that fails leaves the program open.
    }
}

void BusyGuard::RequestClose(std::function<void()> close) {
    if (Busy()) {
        pendingClose_ = std::move(close);
        return;
    }
    close();
}

} // namespace tv
