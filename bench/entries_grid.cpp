// The entries grid of the main window over 100,000 entries, offscreen, on the simulated
// platform: a whole rebuild (RefreshGrid with the keyword box's match) and one keystroke in the
// keyword box, from the text change to the updated command states. Targets: rebuild median at
// most 30 ms, keystroke median at most 2 ms.
//   build/bench/entries_grid
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/TMainForm.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/InstalledService.h"
#include "platform/ScriptedFileDialogs.h"
#include "platform/SimHookBackend.h"
#include "platform/SimWorld.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "store/ui/MemoText.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"
#include "bench/RandomWords.h"

namespace {

constexpr int kEntries = 100000;

// A fixed-seed dictionary: keywords of 3-12 bytes, short descriptions, texts of 20-120 bytes, a
// shortcut on every tenth entry.
void writeDictionary(const std::string& path, std::vector<std::string>& keywords) {
    std::mt19937 random(20261216);
    std::unordered_set<std::string> seen;
    tv::TDictionaryList list;
    while (list.Count() < kEntries) {
        std::string keyword = randomWord(random, 3, 12);
        if (!seen.insert(keyword).second) continue;
        auto item = std::make_unique<tv::TDictionaryItem>();
        item->SetKeyword(keyword);
        item->SetDescription(randomWord(random, 0, 30));
        item->SetText(randomWord(random, 20, 120));
        if (random() % 10 == 0) item->SetShortCut(static_cast<uint16_t>(0x2070 + random() % 12));
        if (list.Add(item) >= 0) keywords.push_back(keyword);
    }
    tv::FileStream file(path, tv::FileStream::Mode::Create);
    list.SaveToStream(file);
}

// The main window with the dictionary as its only tab, shown and active, the keyword box focused.
struct Window {
    tv::test::TempDir folder;
    tv::SimWorld world;
    tv::FakeClock clock;
    tv::SimHookBackend hooks{world, clock};
    tv::FakeDesktop desktop{world};
    tv::InstalledService<tv::HookLibrary> installedHooks{hooks};
    tv::InstalledService<tv::Desktop> installedDesktop{desktop};
    tv::ScriptedFileDialogs fileDialogs;
    tv::test::RecordingDialogPresenter boxes;
    std::vector<std::string> keywords;
    std::unique_ptr<tv::TMainForm> form;

    Window() {
        const std::string dir = folder.path() + "/";
        writeDictionary(dir + "big.tpf", keywords);
        writeText(dir + "PAGES.CFG", dir + "big.tpf\r\n");
        writeText(dir + "Tavelkrn.ini", "[Preferences]\r\nRunMinimized=0\r\n");
        tv::TMainFormServices services;
        services.hooks = &hooks;
        services.desktop = &desktop;
        services.clock = &clock;
        services.programDir = dir;
        services.defaultConfigDir = dir;
        services.fileDialogs = &fileDialogs;
        form = std::make_unique<tv::TMainForm>(std::move(services));
        form->Start();
        form->ShowAtStart();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        form->activateWindow();
        form->KeywordEdit->setFocus();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // A keystroke searches only while the box has the focus.
        if (QApplication::focusWidget() != form->KeywordEdit) throw std::runtime_error("the keyword box has no focus");
    }

    static void writeText(const std::string& path, const std::string& text) {
        tv::FileStream file(path, tv::FileStream::Mode::Create);
        file.writeBytes(text);
        file.close();
    }
};

std::unique_ptr<Window> theWindow;

Window& window() {
    if (!theWindow) theWindow = std::make_unique<Window>();
    return *theWindow;
}

void reportMedian(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
}

void BM_RefreshGrid(benchmark::State& state) {
    Window& w = window();
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        w.form->RefreshGrid(-1);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        QApplication::processEvents();   // the repaint, outside the measurement
    }
    reportMedian(state, samples);
}

void BM_KeywordKeystroke(benchmark::State& state) {
    Window& w = window();
    std::vector<double> samples;
    size_t next = 0;
    for (auto _ : state) {
        // Each keystroke a real change: the first letters of another keyword.
        const std::string& keyword = w.keywords[(next++ * 7919) % w.keywords.size()];
        std::string typed = keyword.substr(0, 2);
        if (tv::MemoText(w.form->KeywordEdit).text() == typed) typed = keyword;
        QElapsedTimer timer;
        timer.start();
        tv::MemoText(w.form->KeywordEdit).setText(typed);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        QApplication::processEvents();
    }
    reportMedian(state, samples);
}

BENCHMARK(BM_RefreshGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_KeywordKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theWindow.reset();
    return 0;
}
