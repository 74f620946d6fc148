// Characters per second that the X11 player types into a client with no delay between keys.
// Run on a display of its own: tests/run-under-xvfb.sh build/bench/x11_playback
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <string>

#include "platform/HookLibrary.h"
#include "platform/x11/X11HookBackend.h"
#include "tests/platform/XKeyClient.h"

namespace {

// Every callback does nothing, and hot-key calls return 0.
class QuietSink : public tv::HookSink {
public:
    int HookHotKey(uint16_t, int) override { return 0; }
    void HookResetWord() override {}
    void HookCharTyped(uint8_t) override {}
    void ShowMainWindow() override {}
};

// A 200-character expansion: letters of both cases, spaces, digits and punctuation.
std::string expansion() {
    const std::string sentence = "The Quick brown fox, 42 times: jumps over the lazy dog! ";
    std::string text;
    while (text.size() < 200) text += sentence;
    // The sentence repeats until the text passes 200 characters, and the cut leaves the last copy
    // partial.
    text.resize(200);
    return text;
}

void BM_PlayIntoClient(benchmark::State& state) {
    QTemporaryDir lockDir;
    QuietSink sink;
    tv::X11HookBackend hooks({}, lockDir.path());
    hooks.InitHooksDll(1, &sink);
    hooks.InstallKeyboardFilter(1);
    // The about-to-insert state and SetPause(0, 0) are set before any DisplayText call.
    hooks.SetFSMState(tv::FSM_ABOUTTOINSERT);
    hooks.SetPause(0, 0);
    tv::test::XKeyClient client;
    if (client.window() == 0) {
        state.SkipWithError("xkeyclient did not start");
        return;
    }
    const std::string text = expansion();
    for (auto _ : state) {
        // Cleared each time so that waitForKeys counts only this iteration's characters.
        client.clear();
        hooks.DisplayText(text, 0);
        // A partial arrival within the 10000 limit ends the run with an error instead of a timing.
        if (!client.waitForKeys(text.size(), 10000)) {
            state.SkipWithError("the text did not arrive whole");
            break;
        }
    }
    // Items are iterations times 200 characters, so items per second reads as characters per
    // second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel("items = characters arrived in the client");
}
// UseRealTime reports wall time, since the work waits on the display rather than on this thread's
// CPU.
BENCHMARK(BM_PlayIntoClient)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
