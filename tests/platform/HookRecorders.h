#pragma once
// Sinks that write down every call the keyboard layer makes, as short text.
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/HookLibrary.h"

namespace tv::test {

inline std::string hex4(uint16_t value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", value);
    return buffer;
}

// "decide 0042", "act 0020", "hint 0042", "char 62", "reset", "show". Keys in claimed get 1 in
// the decide phase, after claimDelayMs (a busy window thread); onAct runs inside the act call.
class RecordingHookSink : public HookSink {
public:
    std::vector<std::string> calls;
    std::set<uint16_t> claimed;
    std::function<void(uint16_t)> onAct;
    int claimDelayMs = 0;

    int HookHotKey(uint16_t shortcut, int phase) override {
        const char* name = phase == HOOK_PHASE_DECIDE ? "decide " : phase == HOOK_PHASE_ACT ? "act " : "hint ";
        calls.push_back(name + hex4(shortcut));
        if (phase == HOOK_PHASE_DECIDE && claimed.count(shortcut) && claimDelayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(claimDelayMs));
        }
        if (phase == HOOK_PHASE_ACT && onAct) onAct(shortcut);
        return phase == HOOK_PHASE_DECIDE && claimed.count(shortcut) ? 1 : 0;
    }
    void HookResetWord() override { calls.push_back("reset"); }
    void HookCharTyped(uint8_t character) override { calls.push_back("char " + hex4(character).substr(2)); }
    void ShowMainWindow() override { calls.push_back("show"); }
};

// "next 4011 down", "next 0011 up", into a list that may outlive the receiver.
class RecordingNextKeySink : public NextKeySink {
public:
    explicit RecordingNextKeySink(std::vector<std::string>& calls) : calls_(calls) {}
    void HookNextKey(uint16_t shortcut, bool up) override {
        calls_.push_back("next " + hex4(shortcut) + (up ? " up" : " down"));
    }

private:
    std::vector<std::string>& calls_;
};

} // namespace tv::test
