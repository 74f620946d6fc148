// Macro-tag conversion of long entry texts (an entry's text has no length limit): 128 KB of
// unclosed "{@", of tags nested in tags that are none, and of KEY tags nested in each other,
// each converted for typing. Target: a median of at most 50 ms for each.
//   build/bench/macro_tags
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QLocale>

#include "engine/MacroTagConverter.h"
#include "platform/FakeClock.h"

namespace {

constexpr int kTextBytes = 128 * 1024;

QByteArray nested(const QByteArray& opening) {
    const int tags = kTextBytes / static_cast<int>(opening.size() + 1);
    return opening.repeated(tags) + QByteArray(tags, '}');
}

void convert(benchmark::State& state, const QByteArray& text) {
    tv::FakeClock clock;
    const tv::MacroTagContext context{clock, QLocale(QLocale::English, QLocale::UnitedStates), &tv::usKeyboardLayout()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::ConvertMacroTags(text, tv::MacroTagMode::Typing, context));
    }
}

void BM_UnclosedTags(benchmark::State& state) { convert(state, QByteArray("{@").repeated(kTextBytes / 2)); }
BENCHMARK(BM_UnclosedTags)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_NestedUnknownTags(benchmark::State& state) { convert(state, nested("{@")); }
BENCHMARK(BM_NestedUnknownTags)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_NestedKeyTags(benchmark::State& state) { convert(state, nested("{@KEY\ta")); }
BENCHMARK(BM_NestedKeyTags)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
