// The time from the trigger key (an XTest press of Space after a keyword) to the test client's
// report of the last character of a 200-character expansion, through the whole program: the X11
// keyboard layer, the main window's key routing, the engine and the typing driver. Typed key by
// key (UseClipboard off), Pause 0 and no delay between keys (the layer's delay is set directly,
// since the setting keeps it at 1 ms at least). Target: median at most 250 ms.
// Run on a display of its own: tests/run-under-xvfb.sh build/bench/expansion_latency
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AutoReplaceEngine.h"
#include "app/TMainForm.h"
#include "platform/Registry.h"
#include "engine/TypingDriver.h"
#include "platform/InstalledService.h"
#include "platform/ScriptedFileDialogs.h"
#include "platform/SystemClock.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HookBackend.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "tests/platform/XKeyClient.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kKeyword = "qz";

// Letters of both cases, spaces, digits and punctuation.
std::string expansion() {
    const std::string sentence = "The Quick brown fox, 42 times: jumps over the lazy dog! ";
    std::string text;
    while (text.size() < 200) text += sentence;
    text.resize(200);
    return text;
}

void writeDictionary(const std::string& path) {
    tv::TDictionaryList list;
    auto item = std::make_unique<tv::TDictionaryItem>();
    item->SetKeyword(kKeyword);
    item->SetText(expansion());
    list.Add(item);
    tv::MemoryStream bytes;
    list.SaveToStream(bytes);
    tv::test::writeFile(path, bytes.data());
}

bool serveUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

int64_t monotonicNs(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

void BM_ExpansionLatency(benchmark::State& state) {
    tv::test::TempDir dir;
    const std::string cfg = dir.path() + "/";
    writeDictionary(cfg + "lat.tpf");
    tv::test::writeFile(cfg + "PAGES.CFG", cfg + "lat.tpf\r\n");
    tv::test::writeFile(cfg + "Tavelkrn.ini", "[Preferences]\r\nRunMinimized=1\r\nPause=0\r\nUseClipboard=0\r\n");

    QTemporaryDir lockDir;
    tv::SystemClock clock;
    tv::X11HookBackend hooks({}, lockDir.path());
    tv::X11Desktop desktop;
    tv::InstalledService<tv::HookLibrary> installedHooks(hooks);
    tv::InstalledService<tv::Desktop> installedDesktop(desktop);
    tv::ScriptedFileDialogs fileDialogs;
    tv::test::RecordingDialogPresenter boxes;
    tv::test::XKeyClient client({"--stamps"});
    tv::X11Connection user = tv::openX11Connection();
    if (client.window() == 0 || !user) {
        state.SkipWithError("no client or display");
        return;
    }

    tv::TMainFormServices services;
    services.hooks = &hooks;
    services.desktop = &desktop;
    services.clock = &clock;
    services.programDir = cfg;
    services.defaultConfigDir = cfg;
    services.fileDialogs = &fileDialogs;
    tv::Registry registry(dir.file("registry.ini"));   // the user's own file stays untouched
    services.registry = &registry;
    tv::TMainForm form(services);
    if (form.Start() != 0) {
        state.SkipWithError("the main window did not start");
        return;
    }
    form.ShowAtStart();
    if (!serveUntil([&] { return form.FirstShowDone() && !form.isVisible() && form.Engine(); })) {
        state.SkipWithError("the first show did not end");
        return;
    }
    hooks.SetPause(0, 0);
    desktop.activate(client.window());

    std::vector<KeyCode> keyword;
    for (const char c : kKeyword) keyword.push_back(XKeysymToKeycode(user.get(), static_cast<KeySym>(c)));
    const KeyCode space = XKeysymToKeycode(user.get(), XK_space);
    // Reports per expansion: the keyword, the BackSpaces that take it off again, the text, and
    // Space typed after it.
    const size_t lastCharacter = kKeyword.size() * 2 + expansion().size();
    const size_t reports = lastCharacter + 1;
    std::vector<double> samples;
    for (auto _ : state) {
        client.clear();
        for (const KeyCode key : keyword) {
            XTestFakeKeyEvent(user.get(), key, True, CurrentTime);
            XTestFakeKeyEvent(user.get(), key, False, CurrentTime);
        }
        XFlush(user.get());
        if (!serveUntil([&] { return form.Engine()->WordBuffer() == kKeyword; })) {
            state.SkipWithError("the keyword did not reach the engine");
            break;
        }
        const auto pressed = std::chrono::steady_clock::now();
        XTestFakeKeyEvent(user.get(), space, True, CurrentTime);
        XTestFakeKeyEvent(user.get(), space, False, CurrentTime);
        XFlush(user.get());
        if (!serveUntil([&] { return client.stampOfReport(lastCharacter).has_value(); })) {
            state.SkipWithError("the expansion did not arrive");
            break;
        }
        const double seconds = static_cast<double>(*client.stampOfReport(lastCharacter) - monotonicNs(pressed)) / 1e9;
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000.0);
        serveUntil([&] { return client.stampOfReport(reports).has_value() && form.TypingPhase() == tv::TypingDriver::kIdle; });
    }
    if (!samples.empty()) {
        std::sort(samples.begin(), samples.end());
        state.counters["median_ms"] = samples[samples.size() / 2];
        state.counters["p95_ms"] = samples[samples.size() * 95 / 100];
    }
}

BENCHMARK(BM_ExpansionLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
