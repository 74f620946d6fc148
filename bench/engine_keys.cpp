// Per-key cost of auto-replace over a 100,000-entry dictionary: one iteration is one key through
// the whole path the keyboard layer drives (decide; then act and the end of the transfer, or the
// character typed and the hint step). The stream mixes keywords and other words with triggers.
// Target: a median of at most 5 microseconds per key.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/AutoReplaceEngine.h"
#include "engine/EngineRequests.h"
#include "engine/OptionBits.h"
#include "platform/KeyCharacters.h"
#include "platform/MemoryClipboard.h"
#include "store/core/KeyNames.h"
#include "tests/engine/EngineFakes.h"

namespace {

// The dictionary is filled until its Count reaches this, however many drawn words that takes.
constexpr int kEntries = 100000;
// Words in the key stream, each followed by one trigger key; press() replays the stream from its
// start once every key has been pressed.
constexpr int kWords = 20000;

// Only lowercase a-z, 3 to 9 letters; the constructor dereferences each letter's shortcut in the
// US layout without a check.
std::string randomWord(std::mt19937& random) {
    std::uniform_int_distribution<int> length(3, 9);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string word(static_cast<size_t>(length(random)), ' ');
    for (char& c : word) c = static_cast<char>(letter(random));
    return word;
}

class EngineKeys {
public:
    EngineKeys() : keyCharacters_(tv::usKeyboardLayout()) {
        std::mt19937 random(10);
        std::vector<std::string> keywords;
        while (dictionary_.Count() < kEntries) {
            auto item = std::make_unique<tv::TDictionaryItem>();
            const std::string keyword = randomWord(random);
            item->SetKeyword(keyword);
            item->SetText("expansion of " + keyword);
            // Only keywords for which Add returns a non-negative result are kept for typing later.
            if (dictionary_.Add(item) >= 0) keywords.push_back(keyword);
        }
        shortcuts_ = std::make_unique<tv::test::DictionaryShortcutTable>(dictionary_, 0x79);
        requests_ = std::make_unique<tv::EngineRequests>(dictionary_, window_, *shortcuts_, clipboard_);
        requests_->SetSuggestionWindow(&suggestions_);
        // engine_ is declared after requests_ and shortcuts_, so it is destroyed before them, and
        // they before the fakes they were given.
        engine_ = std::make_unique<tv::AutoReplaceEngine>(*requests_, hintBox_, suggestions_);
        engine_->AutoReplaceInit(tv::usKeyboardLayout());
        engine_->AutoReplaceSetOptions(tv::ropt::Defaults);

        // 0x20 fills three of the six places, so half the triggers drawn are that key.
        const tv::TShortCut triggers[] = {0x20, 0x20, 0x20, 0x0D, 0xBE /* . */, 0xBC /* , */};
        std::uniform_int_distribution<size_t> pick(0, keywords.size() - 1);
        std::uniform_int_distribution<int> coin(0, 1);
        std::uniform_int_distribution<size_t> trigger(0, std::size(triggers) - 1);
        for (int i = 0; i < kWords; ++i) {
            // Half the words come from the dictionary; the others are 3-9 random letters plus a
            // trailing q, so 4 to 10 letters.
            const std::string word = coin(random) ? keywords[pick(random)] : randomWord(random) + "q";
            for (char c : word) keys_.push_back(*tv::CharacterToShortcut(static_cast<uint8_t>(c), tv::usKeyboardLayout()));
            keys_.push_back(triggers[trigger(random)]);
        }
    }

    // True when the key was replaced by an expansion.
    bool press() {
        // The index wraps around, so a new repetition continues the stream where the last one
        // stopped.
        const tv::TShortCut key = keys_[next_];
        next_ = (next_ + 1) % keys_.size();
        const uint8_t virtualKey = tv::ShortcutKey(key);
        // Only a result of 1 leads to the expansion path; any other result treats the key as
        // typed.
        if (engine_->AutoReplaceKeyDown(virtualKey, (key & tv::scShift) != 0, (key & tv::scCtrl) != 0,
                                        (key & tv::scAlt) != 0) == 1) {
            std::string text;
            // When the key-down result is 1 but GetText does not return 2, nothing more runs and
            // the key counts as not replaced.
            if (engine_->AutoReplaceGetText(text) == 2) {
                benchmark::DoNotOptimize(text);
                // Emptied after each expansion, so each later expansion starts from empty streams.
                requests_->PrefixStream().clear();
                requests_->SuffixStream().clear();
                engine_->AutoReplaceTransferDone();
                return true;
            }
        } else {
            // A negative result means the key gives no character, so nothing is typed; the hint
            // step runs either way.
            const int c = keyCharacters_.characterOf(virtualKey, key & tv::scModifiers);
            if (c >= 0) engine_->AutoReplaceCharTyped(static_cast<uint8_t>(c));
            engine_->AutoReplaceShowHint();
        }
        return false;
    }

private:
    tv::KeyCharacters keyCharacters_;
    tv::TDictionaryList dictionary_;
    tv::test::RecordingWindowSide window_;
    tv::MemoryClipboard clipboard_;
    tv::test::HeadlessHintBox hintBox_;
    tv::test::FakeSuggestionWindow suggestions_;
    std::unique_ptr<tv::test::DictionaryShortcutTable> shortcuts_;
    std::unique_ptr<tv::EngineRequests> requests_;
    std::unique_ptr<tv::AutoReplaceEngine> engine_;
    std::vector<tv::TShortCut> keys_;
    size_t next_ = 0;
};

void BM_EngineKey(benchmark::State& state) {
    // Built once, on the first call and before the timing loop, so the 100,000-entry setup is
    // outside every measurement and is shared by all ten repetitions.
    static EngineKeys keys;
    int64_t replaced = 0;
    for (auto _ : state) replaced += keys.press() ? 1 : 0;
    // kAvgIterations divides the count by the iterations, giving the share of keys replaced; for
    // example, 300 expansions over 60,000 keys reports 0.005.
    state.counters["replaced"] = benchmark::Counter(static_cast<double>(replaced), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_EngineKey)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
