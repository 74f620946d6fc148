#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/HookLibrary.h"

namespace tv {

// The hook state shared by a backend's key path and its player. While a text plays the state is
// FSM_TYPING; a state set meanwhile is kept and takes effect when the text ends, so the caller's
// state is never lost to the player's.
class HookState {
public:
    uint8_t get() const { return state_; }

    // Refuses the states only the player sets; true when the state was taken.
    bool set(uint8_t state) {
        if (state == FSM_TYPING || state == FSM_TYPING2) return false;
        std::lock_guard lock(mutex_);
        if (playingText_) {
            stateAfterText_ = state;
        } else {
            state_ = state;
        }
        return true;
    }

    void force(uint8_t state) {
        std::lock_guard lock(mutex_);
        state_ = state;
    }

    void beginText() {
        std::lock_guard lock(mutex_);
        stateAfterText_ = state_;
        state_ = FSM_TYPING;
        playingText_ = true;
    }

    void endText() {
        std::lock_guard lock(mutex_);
        state_ = stateAfterText_;
        playingText_ = false;
    }

private:
    std::atomic<uint8_t> state_{0};
    std::mutex mutex_;
    bool playingText_ = false;
    uint8_t stateAfterText_ = 0;
};

} // namespace tv
