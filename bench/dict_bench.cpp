// Dictionary load, save and lookups over a fixed-seed file of 100,000 entries.
//   build/bench/dict_bench                      all benchmarks (lookups report the median of 5)
//   build/bench/dict_bench --load-only FILE     loads FILE and exits (the child whose peak memory
//                                               reported before the benchmarks)
//   build/bench/dict_bench --write-file FILE    writes the fixture file there, for checks by hand
// Targets: load <= 150 ms, save <= 150 ms, one lookup <= 2 us, peak memory of the load-only
// child <= 3 x file size + 30 MB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kProbes = 4096;

std::string randomBytes(std::mt19937& random, size_t minLength, size_t maxLength, const std::string& alphabet) {
    std::string s(minLength + random() % (maxLength - minLength + 1), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
}

std::string randomText(std::mt19937& random) {
    static const std::string words = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ.,;{}@0123456789\xE9\xE8";
    std::string text = randomBytes(random, 20, 200, words);
    for (size_t at = 30; at + 1 < text.size(); at += 40 + random() % 40) text.replace(at, 2, "\r\n");
    return text;
}

const std::string kKeywordAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789-\xE9";

// The fixed-seed dictionary: unique keywords of 4-12 bytes, descriptions of 0-40, texts of
// 20-200 with CR LF, a shortcut on every tenth entry.
void writeFixtureFile(const std::string& path) {
    std::mt19937 random(20240601);
    std::unordered_set<std::string> keywords;
    tv::TDictionaryList list;
    while (list.Count() < kEntries) {
        std::string keyword = randomBytes(random, 4, 12, kKeywordAlphabet);
        if (!keywords.insert(keyword).second) continue;
        auto item = std::make_unique<tv::TDictionaryItem>();
        item->SetKeyword(keyword);
        item->SetDescription(randomBytes(random, 0, 40, "abcdefghij KLMNOP"));
        item->SetText(randomText(random));
        if (random() % 10 == 0) item->SetShortCut(static_cast<uint16_t>(0x2000 + random() % 0x60));
        list.Add(item);
    }
    tv::FileStream out(path, tv::FileStream::Mode::Create);
    list.SaveToStream(out);
    if (!out.close()) throw std::runtime_error("cannot write " + path);
}

std::string gFolder;
std::string gFile;

const tv::TDictionaryList& loadedList() {
    static tv::TDictionaryList list;
    if (list.Count() == 0) {
        tv::FileStream in(gFile, tv::FileStream::Mode::Read);
        list.LoadFromStream(in);
    }
    return list;
}

struct Probes {
    std::vector<std::string> hits;    // keywords of the file, some with a capital first letter
    std::vector<std::string> misses;  // keywords that are not in it
    std::vector<std::string> typed;   // the first 1-4 bytes of keywords, as while typing
};

const Probes& probes() {
    static const Probes p = [] {
        const tv::TDictionaryList& list = loadedList();
        std::unordered_set<std::string> present;
        for (int i = 0; i < list.Count(); ++i) present.insert(list.GetKeyword(i));
        std::mt19937 random(99);
        Probes made;
        for (int i = 0; i < kProbes; ++i) {
            std::string hit = list.GetKeyword(static_cast<int>(random() % static_cast<unsigned>(list.Count())));
            if (i % 4 == 0) hit[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(hit[0])));
            made.hits.push_back(hit);
            made.typed.push_back(hit.substr(0, 1 + random() % 4));
            std::string miss;
            do {
                miss = randomBytes(random, 4, 12, kKeywordAlphabet);
            } while (present.count(miss));
            made.misses.push_back(miss);
        }
        return made;
    }();
    return p;
}

void BM_Load(benchmark::State& state) {
    tv::TDictionaryList list;
    for (auto _ : state) {
        state.PauseTiming();
        list.Clear();
        state.ResumeTiming();
        tv::FileStream in(gFile, tv::FileStream::Mode::Read);
        list.LoadFromStream(in);
    }
    state.counters["entries"] = list.Count();
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    const tv::TDictionaryList& list = loadedList();
    const std::string out = gFolder + "/saved.tpf";
    for (auto _ : state) {
        tv::FileStream file(out, tv::FileStream::Mode::Create);
        list.SaveToStream(file);
        file.close();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

template <typename Lookup>
void lookups(benchmark::State& state, const std::vector<std::string>& probes, Lookup lookup) {
    const tv::TDictionaryList& list = loadedList();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(list, probes[i]));
        i = (i + 1) % probes.size();
    }
}

void BM_FindNearestHit(benchmark::State& state) {
    lookups(state, probes().hits, [](const tv::TDictionaryList& l, const std::string& k) { return l.FindNearest(k); });
}
void BM_FindNearestMiss(benchmark::State& state) {
    lookups(state, probes().misses, [](const tv::TDictionaryList& l, const std::string& k) { return l.FindNearest(k); });
}
void BM_FindNearestTyped(benchmark::State& state) {
    lookups(state, probes().typed, [](const tv::TDictionaryList& l, const std::string& k) { return l.FindNearest(k); });
}
void BM_IndexOfKeywordHit(benchmark::State& state) {
    lookups(state, probes().hits, [](const tv::TDictionaryList& l, const std::string& k) { return l.IndexOfKeyword(k); });
}
void BM_IndexOfKeywordMiss(benchmark::State& state) {
    lookups(state, probes().misses, [](const tv::TDictionaryList& l, const std::string& k) { return l.IndexOfKeyword(k); });
}
BENCHMARK(BM_FindNearestHit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FindNearestMiss)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FindNearestTyped)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IndexOfKeywordHit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IndexOfKeywordMiss)->Repetitions(5)->ReportAggregatesOnly(true);

// Adds the file's entries in random order, as a merge of an unsorted source does.
void BM_AddInRandomOrder(benchmark::State& state) {
    const tv::TDictionaryList& source = loadedList();
    std::vector<int> order(static_cast<size_t>(source.Count()));
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (auto _ : state) {
        tv::TDictionaryList list;
        for (int i : order) {
            auto item = std::make_unique<tv::TDictionaryItem>();
            item->Assign(*source.GetItem(i));
            list.Add(item);
        }
        state.PauseTiming();
        list.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddInRandomOrder)->Unit(benchmark::kMillisecond);

// Runs a child to completion; false unless it exited with 0.
bool runChild(const std::function<void()>& inChild, struct rusage* usage) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        inChild();
        ::_exit(0);
    }
    int status = 0;
    struct rusage ignored {};
    ::wait4(pid, &status, 0, usage ? usage : &ignored);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Peak resident memory of a fresh process that only loads the file. A child's maximum counts
// the pages it shared with its parent before exec, so this runs while the parent is still small.
void reportLoadOnlyPeakMemory(const char* self) {
    struct rusage usage {};
    const bool ok = runChild([&] {
        ::execl(self, self, "--load-only", gFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }, &usage);
    const double fileMiB = static_cast<double>(std::filesystem::file_size(gFile)) / (1024.0 * 1024.0);
    std::printf("Load-only child: %s, peak memory %.1f MiB; file %.1f MiB, budget 3 x file + 30 MiB = %.1f MiB\n",
                ok ? "ok" : "FAILED", static_cast<double>(usage.ru_maxrss) / 1024.0, fileMiB, 3 * fileMiB + 30);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--load-only") {
        tv::TDictionaryList list;
        tv::FileStream in(argv[2], tv::FileStream::Mode::Read);
        list.LoadFromStream(in);
        return list.Count() > 0 ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--write-file") {
        writeFixtureFile(argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    char pattern[] = "/tmp/dict_bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    gFolder = pattern;
    gFile = gFolder + "/bench.tpf";
    // Made in a child, so that this process is still small when it measures the load-only child.
    const bool written = runChild([] { writeFixtureFile(gFile); }, nullptr);
    if (written) {
        reportLoadOnlyPeakMemory("/proc/self/exe");
        probes();  // loaded before any timing starts
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(gFolder);
    return written ? 0 : 1;
}
