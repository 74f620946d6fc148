// The time from a key press that another program sends (XTest) to the main window's decide
// call, for a key that is only watched and for a grabbed one. The keys come a fast typist's
// interval apart: the calls for keys that come faster go to the main window together.
// Run on a display of its own: tests/run-under-xvfb.sh build/bench/x11_key_latency
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/HookLibrary.h"
#include "platform/x11/X11HookBackend.h"
#include "tests/platform/XKeyClient.h"

namespace {

using Clock = std::chrono::steady_clock;
// 20 ms of event serving pass after each key release before the next press is sent.
constexpr std::chrono::milliseconds kKeyInterval{20};

// Records the time and count of decide-phase hot-key calls only; other phases and the other
// callbacks change nothing, and every hot-key call returns 0.
class TimingSink : public tv::HookSink {
public:
    Clock::time_point decidedAt;
    // measure compares this with its value before a press to tell that a new decide call came;
    // decidedAt belongs to that press only once the count has grown.
    int decisions = 0;
    int HookHotKey(uint16_t, int phase) override {
        if (phase == tv::HOOK_PHASE_DECIDE) {
            decidedAt = Clock::now();
            ++decisions;
        }
        return 0;
    }
    void HookResetWord() override {}
    void HookCharTyped(uint8_t) override {}
    void ShowMainWindow() override {}
};

// Spins the Qt event loop, testing condition before each round of events, and gives up with false
// once more than 2000 ms have elapsed.
bool serveUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 2000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// One backend with the sink, the filter on and the given keys claimable, in the watching state. A
// second X connection sends the fake keys, and each iteration's press-to-decide time becomes both
// its manual time and a millisecond sample.
void measure(benchmark::State& state, KeySym keysym, std::vector<uint16_t> grabbed) {
    QTemporaryDir lockDir;
    TimingSink sink;
    tv::X11HookBackend hooks({}, lockDir.path());
    hooks.InitHooksDll(1, &sink);
    hooks.InstallKeyboardFilter(1);
    // An empty list leaves the key only watched; {' '} makes the space key claimable.
    hooks.setClaimableKeys(grabbed);
    hooks.SetFSMState(tv::FSM_WATCHING);
    tv::test::XKeyClient client;
    tv::X11Connection user = tv::openX11Connection();
    if (client.window() == 0 || !user) {
        state.SkipWithError("no client or display");
        return;
    }
    // The keycode comes from the sending connection's own mapping of the keysym.
    const KeyCode keycode = XKeysymToKeycode(user.get(), keysym);
    std::vector<double> samples;
    for (auto _ : state) {
        const int before = sink.decisions;
        const auto pressed = Clock::now();
        XTestFakeKeyEvent(user.get(), keycode, True, CurrentTime);
        XFlush(user.get());
        if (!serveUntil([&] { return sink.decisions > before; })) {
            state.SkipWithError("no decide call");
            break;
        }
        // A press at t and a decide at t+0.3 ms give 0.0003 s here and a sample of 0.3.
        const double seconds = std::chrono::duration<double>(sink.decidedAt - pressed).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000.0);
        XTestFakeKeyEvent(user.get(), keycode, False, CurrentTime);
        XSync(user.get(), False);
        // released is captured once, when the lambda is made, so the wait is measured from the
        // release.
        serveUntil([&, released = Clock::now()] { return Clock::now() - released >= kKeyInterval; });
    }
    if (!samples.empty()) {
        std::sort(samples.begin(), samples.end());
        // After sorting, 500 samples give the median as samples[250] and p95 as samples[475] (500
        // * 95 / 100).
        state.counters["median_ms"] = samples[samples.size() / 2];
        state.counters["p95_ms"] = samples[samples.size() * 95 / 100];
    }
}

void BM_WatchedLetter(benchmark::State& state) { measure(state, XK_b, {}); }
void BM_GrabbedSpace(benchmark::State& state) { measure(state, XK_space, {' '}); }

// UseManualTime reports the SetIterationTime values, not the loop's own wall time, so the release
// and the wait are left out.
BENCHMARK(BM_WatchedLetter)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_GrabbedSpace)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
