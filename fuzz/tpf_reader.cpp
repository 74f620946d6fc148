// A dictionary file (.TPF, header versions 5, 6 and 7): read as the dictionary itself, as a
// linked dictionary into a list that holds entries already, and header only. What a read gives
// is saved and read again: the same entries and header, and the same bytes at the next save.
#include <set>

#include "fuzz/FuzzSupport.h"
#include "store/core/Exceptions.h"
#include "store/core/KeyNames.h"
#include "store/core/ProgressSink.h"
#include "store/core/ShortcutList.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"

namespace {

using namespace tv;
using namespace tv::fuzz;

class RefusingShortcuts : public ShortcutList {
public:
    bool add(const std::string& text) override { return seen_.insert(text).second; }

private:
    std::set<std::string> seen_;
};

// Positions stay in the range and never fall.
class CheckingProgress : public ProgressSink {
public:
    void setRange(int minimum, int maximum) override {
        minimum_ = minimum;
        maximum_ = maximum;
        last_ = minimum;
    }
    void setPosition(int position) override {
        FUZZ_CHECK(position >= minimum_ && position <= maximum_ && position >= last_);
        last_ = position;
    }
    void processEvents() override {}

private:
    int minimum_ = 0, maximum_ = 0, last_ = 0;
};

std::unique_ptr<TDictionaryItem> ownEntry(const char* keyword, TShortCut shortcut) {
    auto item = std::make_unique<TDictionaryItem>();
    item->SetKeyword(keyword);
    item->SetText(std::string("own ") + keyword);
    item->SetShortCut(shortcut);
    return item;
}

void readAsLinked(std::string_view bytes) {
    TDictionaryList list;
    for (auto [keyword, shortcut] : {std::pair{"a", TShortCut(0x70)}, std::pair{"k", TShortCut(0)}}) {
        auto item = ownEntry(keyword, shortcut);
        FUZZ_CHECK(list.Add(item) >= 0);
    }
    const std::string ownBytes = SavedBytes(list);
    const std::vector<EntryFields> own = EntriesOf(list);
    RefusingShortcuts shortcuts;
    MemoryStream stream{std::string(bytes)};
    try {
        list.LoadFromStream(stream, LoadOptions{false, nullptr, 2, &shortcuts});
    } catch (const Exception&) {
    }
    // The list keeps its header and its own entries; a save writes only those.
    FUZZ_CHECK(SavedBytes(list) == ownBytes);
    size_t ownSeen = 0;
    for (const EntryFields& entry : EntriesOf(list)) {
        if (entry.linkIndex != 0) {
            FUZZ_CHECK(entry.linkIndex == 2);
            continue;
        }
        FUZZ_CHECK(ownSeen < own.size() && entry == own[ownSeen]);
        ++ownSeen;
    }
    FUZZ_CHECK(ownSeen == own.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = BytesOf(data, size);
    TDictionaryList first;
    CheckingProgress progress;
    MemoryStream stream{std::string(bytes)};
    try {
        first.LoadFromStream(stream, LoadOptions{false, &progress, 0, nullptr});
    } catch (const Exception&) {
        FUZZ_CHECK(first.Count() == 0);   // the header is refused before any entry is read
        readAsLinked(bytes);
        return 0;
    }
    MemoryStream headerOnly{std::string(bytes)};
    TDictionaryList header;
    header.LoadFromStream(headerOnly, LoadOptions{true, nullptr, 0, nullptr});
    FUZZ_CHECK(header.Count() == 0 && header.Header() == first.Header());

    const std::string saved = SavedBytes(first);
    TDictionaryList again;
    MemoryStream savedStream(saved);
    const LoadResult result = again.LoadFromStream(savedStream);
    FUZZ_CHECK(result.headerVersion == 7 && result.bytesLeft == 0);
    FUZZ_CHECK(again.Header() == first.Header());
    FUZZ_CHECK(EntriesOf(again) == EntriesOf(first));
    FUZZ_CHECK(again.TotalChars() == first.TotalChars());
    FUZZ_CHECK(SavedBytes(again) == saved);

    readAsLinked(bytes);
    return 0;
}
