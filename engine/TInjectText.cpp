#include "engine/TInjectText.h"

#include "platform/RoadTimes.h"

namespace tv {

TInjectText::TInjectText(HookLibrary& hooks, TypingEvent& event, WindowId target, std::string keyCodeText)
    : hooks_(hooks), event_(event), target_(target), text_(std::move(keyCodeText)), place_(event.Enrol()),
      thread_([this] { Execute(); }) {}

TInjectText::~TInjectText() { Join(); }

void TInjectText::Join() {
    if (thread_.joinable()) thread_.join();
}

void TInjectText::Execute() {
    roadTime("inject.start");
    try {
        hooks_.AbortDisplayText(0);
        // A wait that times out goes on: the text is typed all the same.
        event_.Wait(place_, kEventLimit);
        if (!cancelled_) hooks_.DisplayText(text_, target_, 1, 0);
        roadTime("inject.handed");
    } catch (...) {
        // Nothing may leave the thread; the transfer ends as if the text had been typed.
    }
    event_.Set();
    finished_ = true;
}

} // namespace tv
