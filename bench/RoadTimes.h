#pragma once
// Where an expansion's time goes, from the steps the built tv10 reports on its road from the
// trigger key to the last key it types.
//
// The benchmark names a file in TV10_ROAD_TIMES before it starts tv10. A tv10 that writes road
// times appends one line per step to it, "<CLOCK_MONOTONIC nanoseconds> <step>\n", each line
// in one write(2) on a file opened with O_APPEND, so that lines of its threads never mix; the
// steps are those of kRoadSteps, each written where it says, once per expansion (the benchmark
// takes the first after the trigger's press). steady_clock is CLOCK_MONOTONIC here, so the
// lines compare with the benchmark's own times. A tv10 that writes none leaves the breakdown
// empty, and the benchmark says so.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/ByteWatch.h"
#include "tests/support/TempDir.h"

namespace tv::bench {

// The road in the order it runs, and where each step is written.
struct RoadStepPlace {
    const char* name;
    const char* where;
};
inline constexpr RoadStepPlace kRoadSteps[] = {
    {"observer.grab", "the trigger's grab event read (X11KeyObserver::handleKeyboardEvent)"},
    {"observer.record", "its RECORD twin read (X11KeyObserver::processRecord)"},
    {"observer.press", "the press paired, to be decided (X11KeyObserver::handlePress)"},
    {"observer.focus", "the focused window asked (X11KeyObserver::handlePress)"},
    {"observer.decide", "the decide call queued (X11HookBackend::decide)"},
    {"ui.decide", "the decide call on the window thread (its queued call, start)"},
    {"ui.decided", "the decision given (its queued call, end)"},
    {"observer.decided", "a claim taken up by the observer (X11KeyObserver::decisionTaken)"},
    {"observer.swallowed", "the press claimed, the core keyboard held (X11KeyObserver::decisionTaken)"},
    {"ui.act", "the act call on the window thread (X11HookBackend::act)"},
    {"driver.start", "Type It reached the driver (TypingDriver::StartTyping)"},
    {"driver.jammed", "modifiers let up (TypingDriver::StartTyping, AbortJammedKeys)"},
    {"driver.transfer", "modifiers cleared, the text assembled next (TypingDriver::TransferText)"},
    {"driver.assembled", "the macro tags converted (TypingDriver::TransferText)"},
    {"driver.switched", "the switch to the target done (TypingDriver::TransferText)"},
    {"inject.start", "the injection thread runs (TInjectText::Execute)"},
    {"driver.returned", "the first phase done (TypingDriver::Timer1Timer)"},
    {"inject.handed", "the text handed over (TInjectText::Execute, DisplayText)"},
    {"player.text", "the player took the text (X11TextPlayer::run)"},
    {"player.keysup", "grabs off, server held, keys down let up (X11TextPlayer::play)"},
    {"player.first", "the first key goes, a BackSpace (X11TextPlayer::play)"},
    {"player.chars", "the BackSpaces sent, the first character (X11TextPlayer::play)"},
    {"player.last", "the last key of the text sent (X11TextPlayer::play)"},
    {"player.synced", "XSync after the text returned (X11TextPlayer::play)"},
    {"player.regrabbed", "the claimable keys grabbed again (X11TextPlayer::play)"},
    {"player.handback", "the user's keys handed back (X11TextPlayer::play)"},
    {"driver.done", "the transfer ended on the 1 ms timer (TypingDriver::finishingStep)"},
};

struct RoadStep {
    std::string name;
    Clock::time_point at;
};

class RoadTimes {
public:
    explicit RoadTimes(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // The steps written since the last call, in the order written.
    std::vector<RoadStep> takeNew() {
        const std::string all = test::readFile(path_);
        const size_t end = all.rfind('\n') == std::string::npos ? 0 : all.rfind('\n') + 1;   // whole lines only
        std::istringstream lines(all.substr(std::min(read_, end), end - std::min(read_, end)));
        read_ = std::max(read_, end);
        std::vector<RoadStep> steps;
        long long ns = 0;
        std::string name;
        while (lines >> ns >> name) steps.push_back({name, Clock::time_point(std::chrono::nanoseconds(ns))});
        return steps;
    }

private:
    std::string path_;
    size_t read_ = 0;
};

// Per step over the trials: the median time from the trigger's press to it, and the median
// time from the step before it in the same trial.
class Breakdown {
public:
    void add(Clock::time_point pressed, Clock::time_point lastByte, std::vector<RoadStep> steps) {
        // The first of each step after the press; the trial's own end as the last row.
        std::vector<RoadStep> firsts;
        for (const RoadStep& step : steps) {
            if (step.at < pressed) continue;
            if (std::none_of(firsts.begin(), firsts.end(), [&](const RoadStep& s) { return s.name == step.name; })) {
                firsts.push_back(step);
            }
        }
        firsts.push_back({kLastByte, lastByte});
        std::stable_sort(firsts.begin(), firsts.end(), [](const RoadStep& a, const RoadStep& b) { return a.at < b.at; });
        Clock::time_point previous = pressed;
        for (const RoadStep& step : firsts) {
            Row& row = rows_[step.name];
            row.sincePress.push_back(ms(step.at - pressed));
            row.sinceBefore.push_back(ms(step.at - previous));
            previous = step.at;
        }
        ++trials_;
    }

    bool hasRoadSteps() const { return rows_.size() > 1; }

    void print(const char* title) const {
        std::printf("%s, %d trials (median ms; the step's time from the press and from the step before it)\n", title, trials_);
        if (!hasRoadSteps()) {
            std::printf("  the built tv10 wrote no road times (TV10_ROAD_TIMES): only the whole is known\n");
        }
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [name, row] : rows_) order.emplace_back(median(row.sincePress), name);
        std::sort(order.begin(), order.end());
        std::printf("  %-24s %10s %8s %6s  %s\n", "step", "from press", "step", "trials", "where");
        for (const auto& [since, name] : order) {
            const Row& row = rows_.at(name);
            std::printf("  %-24s %10.2f %8.2f %6zu  %s\n", name.c_str(), since, median(row.sinceBefore), row.sincePress.size(),
                        whereOf(name));
        }
        if (!hasRoadSteps()) return;
        for (const RoadStepPlace& step : kRoadSteps) {
            if (!rows_.count(step.name)) std::printf("  %-24s %10s %8s %6d  %s\n", step.name, "-", "-", 0, step.where);
        }
    }

private:
    static constexpr const char* kLastByte = "last.byte";
    struct Row {
        std::vector<double> sincePress, sinceBefore;
    };
    static const char* whereOf(const std::string& name) {
        for (const RoadStepPlace& step : kRoadSteps) {
            if (name == step.name) return step.where;
        }
        return name == kLastByte ? "cat wrote it (the benchmark)" : "";
    }
    static double median(std::vector<double> samples) {
        std::sort(samples.begin(), samples.end());
        return samples.empty() ? 0 : samples[samples.size() / 2];
    }

    std::map<std::string, Row> rows_;
    int trials_ = 0;
};

} // namespace tv::bench
