// Paste and Search Again over a 100,000-entry dictionary: the real entry clipboard, find,
// dictionary list, hot-key table and entries behaviour, with the grid, keyword box and Text to
// Type box faked (tests/app). Targets: pasting a 10,000-entry block (a tenth of its keywords
// taken, so renamed) median at most 200 ms; pasting a block of 16,000 entries that all have one
// keyword (renamed "k (1)" to "k (16000)") median at most 200 ms; a Search Again walk over every
// entry without a hit, up to the question at the end, median at most 150 ms.
//   build/bench/entry_clipboard
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/EntryClipboard.h"
#include "app/FindInEntries.h"
#include "platform/DialogPresenter.h"
#include "platform/InstalledService.h"
#include "platform/MemoryClipboard.h"
#include "store/core/EntryBlock.h"
#include "tests/app/EntryViewFakes.h"
#include "tests/app/FindViewFake.h"
#include "bench/RandomWords.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kPasted = 10000;

tv::TDictionaryItem randomEntry(std::mt19937& random, const std::string& keyword) {
    tv::TDictionaryItem item;
    item.SetKeyword(keyword);
    item.SetDescription(randomWord(random, 0, 30));
    item.SetText(randomWord(random, 20, 120));
    if (random() % 10 == 0) item.SetShortCut(static_cast<uint16_t>(0x2070 + random() % 12));
    return item;
}

// A fixed-seed dictionary and a block of entries to paste into it.
struct Data {
    std::vector<tv::TDictionaryItem> dictionary;
    std::string block;

    Data() {
        std::mt19937 random(20261216);
        std::unordered_set<std::string> seen;
        while (dictionary.size() < kEntries) {
            std::string keyword = randomWord(random, 3, 12);
            if (seen.insert(keyword).second) dictionary.push_back(randomEntry(random, keyword));
        }
        std::vector<tv::TDictionaryItem> pasted;
        while (pasted.size() < kPasted) {
            if (pasted.size() % 10 == 0) {
                pasted.push_back(dictionary[random() % dictionary.size()]);
                continue;
            }
            std::string keyword = randomWord(random, 3, 12);
            if (seen.insert(keyword).second) pasted.push_back(randomEntry(random, keyword));
        }
        std::vector<const tv::TDictionaryItem*> pointers;
        for (const tv::TDictionaryItem& item : pasted) pointers.push_back(&item);
        block = *tv::WriteEntryBlock(pointers);
    }
};

const Data& data() {
    static const Data built;
    return built;
}

void fill(tv::test::EntryScene& scene) {
    scene.list().Clear();
    for (const tv::TDictionaryItem& item : data().dictionary) {
        auto copy = std::make_unique<tv::TDictionaryItem>();
        copy->Assign(item);
        scene.list().Add(copy);
    }
    scene.entries->RefreshGrid(0);
}

// The question at the end of the dictionary is answered Cancel.
class CancellingPresenter : public tv::DialogPresenter {
public:
    tv::DialogAnswer present(const tv::DialogRequest&) override { return {tv::mrCancel, {}}; }
};

void BM_PasteBlock(benchmark::State& state) {
    tv::test::EntryScene scene;
    tv::MemoryClipboard memory;
    tv::EntryClipboard clipboard(scene.window, *scene.controller, *scene.entries, *scene.commands, scene.hotKeys,
                                 memory);
    memory.setData(QString::fromLatin1(tv::kEntryClipboardFormat), QByteArray::fromStdString(data().block));
    for (auto _ : state) {
        state.PauseTiming();
        fill(scene);
        state.ResumeTiming();
        if (clipboard.Paste1Click() != kPasted) state.SkipWithError("not every entry was taken");
    }
}
BENCHMARK(BM_PasteBlock)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PasteOneKeyword(benchmark::State& state) {
    constexpr int kSameKeyword = 16000;
    tv::test::EntryScene scene;
    tv::MemoryClipboard memory;
    tv::EntryClipboard clipboard(scene.window, *scene.controller, *scene.entries, *scene.commands, scene.hotKeys,
                                 memory);
    tv::TDictionaryItem same;
    same.SetKeyword("k");
    same.SetText("the same keyword every time");
    const std::vector<const tv::TDictionaryItem*> pointers(kSameKeyword, &same);
    memory.setData(QString::fromLatin1(tv::kEntryClipboardFormat), QByteArray::fromStdString(*tv::WriteEntryBlock(pointers)));
    for (auto _ : state) {
        state.PauseTiming();
        fill(scene);
        auto taken = std::make_unique<tv::TDictionaryItem>();
        taken->Assign(same);
        scene.list().Add(taken);
        state.ResumeTiming();
        if (clipboard.Paste1Click() != kSameKeyword) state.SkipWithError("not every entry was taken");
    }
    if (scene.list().IndexOfKeyword("k (16000)") < 0) state.SkipWithError("the last entry was not renamed k (16000)");
}
BENCHMARK(BM_PasteOneKeyword)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SearchAgainWithoutHit(benchmark::State& state) {
    tv::test::EntryScene scene;
    tv::test::FakeFindView view(scene);
    tv::FindInEntries find(scene.window, *scene.controller, *scene.entries, view);
    CancellingPresenter presenter;
    tv::InstalledService<tv::DialogPresenter> installed(presenter);
    view.findText = "no such text anywhere";
    fill(scene);
    for (auto _ : state) {
        state.PauseTiming();
        scene.entries->RefreshGrid(0);
        state.ResumeTiming();
        find.FindNext1Click();
    }
    if (scene.grid.current != kEntries) state.SkipWithError("the walk did not reach the last entry");
}
BENCHMARK(BM_SearchAgainWithoutHit)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
