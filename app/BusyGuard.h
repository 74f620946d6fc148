#pragma once
// Held while a dictionary file is read or written. Loads and saves pump events (the progress
// window, message boxes), so other commands can arrive meanwhile: open, close, tab changes,
// history, New, Refresh, the save commands and entry removal ask Busy() and refuse, and a close
// of the program waits until the file operation has ended.
#include <functional>

namespace tv {

class BusyGuard {
public:
    class Hold {
    public:
        explicit Hold(BusyGuard& guard);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        BusyGuard& guard_;
    };

    bool Busy() const { return depth_ > 0; }

    // Runs close at once when nothing is held; otherwise once the outermost hold ends (a later
    // request replaces one still waiting). The close runs inside the call that ends the hold,
    // so a window should queue its real close from it.
    void RequestClose(std::function<void()> close);

private:
    void release();

    int depth_ = 0;
    std::function<void()> pendingClose_;
};

} // namespace tv
