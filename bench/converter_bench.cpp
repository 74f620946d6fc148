// Converter throughput, end to end from the source file to the renamed destination: a
// million-line TAB-separated list (fixed seed; distinct keywords of 3-16 bytes in random order,
// texts of 10-100 bytes) converted into a new dictionary, and merged again into that dictionary
// in Append and Update mode. Target: at least 20 MB/s of source bytes in both.
//   build/bench/converter_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_set>

#include "converter/ConverterRun.h"
#include "converter/HugePageHeap.h"
#include "converter/NullConverterUi.h"

namespace {

constexpr int kLines = 1'000'000;

struct Fixture {
    std::string folder;
    std::string source;
    std::string dest;
    int64_t sourceBytes = 0;

    Fixture() {
        char name[] = "/tmp/tvcnv-bench-XXXXXX";
        folder = ::mkdtemp(name);
        source = folder + "/list.txt";
        dest = folder + "/list.tpf";
        std::mt19937_64 random(0x5EED2024);
        const auto below = [&random](uint64_t n) { return random() % n; };
        const std::string keyChars = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::unordered_set<std::string> keywords;
        keywords.reserve(kLines * 2);
        std::string bytes;
        bytes.reserve(kLines * 70);
        while (keywords.size() < static_cast<size_t>(kLines)) {
            std::string keyword(3 + below(14), ' ');
            for (char& c : keyword) c = keyChars[below(keyChars.size())];
            if (!keywords.insert(keyword).second) continue;
            bytes += keyword;
            bytes += '\t';
            const size_t textLength = 10 + below(91);
            for (size_t i = 0; i < textLength; ++i) bytes += static_cast<char>(' ' + below(95));
            bytes += "\r\n";
        }
        std::ofstream(source, std::ios::binary) << bytes;
        sourceBytes = static_cast<int64_t>(bytes.size());
    }
    ~Fixture() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// One unattended run, as Tvcnv /FILETYPE=3 source dest runs it.
void convert(benchmark::State& state, const std::string& expectedOut) {
    Fixture& f = fixture();
    tv::NullConverterUi ui({"/FILETYPE=3", f.source, f.dest});
    tv::ConverterRun run(ui);
    run.FormShow();
    run.StartBtnClick();
    if (ui.exitStatus() != 0 || ui.out() != expectedOut) state.SkipWithError((ui.err() + ui.out()).c_str());
}

void BM_ConvertIntoNewDestination(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(f.dest.c_str());
        state.ResumeTiming();
        convert(state, "1000000 entries were appended\n0 entries were updated\n0 entries were not transferred\n");
    }
    state.SetBytesProcessed(state.iterations() * f.sourceBytes);
}

void BM_MergeAppendAndUpdate(benchmark::State& state) {
    Fixture& f = fixture();
    if (!std::filesystem::exists(f.dest)) convert(state, "1000000 entries were appended\n0 entries were updated\n0 entries were not transferred\n");
    for (auto _ : state) {
        convert(state, "0 entries were appended\n1000000 entries were updated\n0 entries were not transferred\n");
    }
    state.SetBytesProcessed(state.iterations() * f.sourceBytes);
}

BENCHMARK(BM_ConvertIntoNewDestination)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MergeAppendAndUpdate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

// As Tvcnv starts, with the converter's heap on huge pages.
int main(int argc, char** argv) {
    tv::RestartWithHugePageHeap(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
