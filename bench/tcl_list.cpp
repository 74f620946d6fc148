// tv_list add as a script runs it in the main window: new keywords into a dictionary of 100,000
// entries, without a shortcut and with one (which rebuilds the hot-key table and the keys the
// keyboard layer holds back). Runs headless: build/bench/tcl_list
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "scripting/TTclInterface.h"
#include "store/core/TDictionaryItem.h"
#include "tests/app/HeadlessMainWindow.h"

namespace {

constexpr int kEntries = 100000;

struct Fixture {
    std::string configDir;
    std::unique_ptr<tv::test::HeadlessMainWindow> window;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tcl-list-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        configDir = pattern + "/";
        tv::test::HeadlessOptions options;
        options.programDir = std::string(TV_BUILD_DIR) + "/";
        options.configDir = configDir;
        window = std::make_unique<tv::test::HeadlessMainWindow>(options);
        if (!window->Start() || !window->Form().Tcl()->HasInterpreter()) std::abort();
        tv::TDictionaryList& dictionary = window->Form().Dictionary();
        char keyword[32];
        for (int i = 0; i < kEntries; ++i) {   // in keyword order: each one goes at the end
            std::snprintf(keyword, sizeof keyword, "entry%06d", i);
            auto item = std::make_unique<tv::TDictionaryItem>();
            item->SetKeyword(keyword);
            item->SetText("some expansion text");
            dictionary.Add(item);
        }
        window->Form().RefreshGrid(0);
    }
    ~Fixture() {
        window.reset();
        std::filesystem::remove_all(configDir);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Key names no entry and not the hot key have: modifier sets times F1-F9, F11, F12 and A-Z.
std::vector<std::string> freeShortcuts() {
    std::vector<std::string> keys;
    for (const char* modifiers : {"Ctrl+", "Alt+", "Ctrl+Alt+", "Shift+Ctrl+", "Shift+Alt+", "Shift+Ctrl+Alt+"}) {
        for (int f = 1; f <= 12; ++f)
            if (f != 10) keys.push_back(modifiers + std::string("F") + std::to_string(f));
        for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(modifiers + std::string(1, c));
    }
    return keys;
}

void addScripts(benchmark::State& state, bool withShortcut) {
    tv::TTclInterface& tcl = *fixture().window->Form().Tcl();
    static int serial = 0;
    const std::vector<std::string> keys = freeShortcuts();
    size_t next = 0;
    for (auto _ : state) {
        const std::string keyword = "new" + std::to_string(serial++);
        std::string script = "tv_list add " + keyword + " {text of the entry}";
        if (withShortcut) script += " {} " + keys.at(next++ % keys.size());
        if (!tcl.Eval(script)) state.SkipWithError(tcl.GetResult().c_str());
        if (withShortcut) {
            // The entry goes again, so that its shortcut is free for a later add.
            state.PauseTiming();
            tcl.Eval("tv_list remove [tv_list search " + keyword + "]");
            state.ResumeTiming();
        }
    }
}

void BM_TclListAdd(benchmark::State& state) { addScripts(state, false); }
void BM_TclListAddWithShortcut(benchmark::State& state) { addScripts(state, true); }

BENCHMARK(BM_TclListAdd)->Iterations(10000)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TclListAddWithShortcut)->Iterations(200)->Repetitions(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
