#pragma once
// What the harnesses share: the entry point every harness defines, a check that ends the run
// with a report (libFuzzer then keeps the input; the replay test fails), the entries of a
// dictionary as comparable values, and a scratch folder for the readers that read files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {
class TDictionaryList;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace tv::fuzz {

[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::tv::fuzz::CheckFailed(#condition, __FILE__, __LINE__))

inline std::string_view BytesOf(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input cut at the first byte `separator`: the part before it and the rest after it (the
// whole input and nothing when it has none).
std::pair<std::string_view, std::string_view> SplitAt(std::string_view bytes, char separator);
// The lines of a text, split at LF, each without a CR before its LF.
std::vector<std::string> SplitLines(std::string_view text);

struct EntryFields {
    std::string keyword, description, text;
    uint16_t shortCut = 0;
    uint16_t flags = 0;
    uint8_t linkIndex = 0;
    bool operator==(const EntryFields&) const = default;
};
// Every entry of the list in its order.
std::vector<EntryFields> EntriesOf(const TDictionaryList& list);
// The list as SaveToStream writes it.
std::string SavedBytes(const TDictionaryList& list);

// A folder of this process for the files the readers read, on a memory file system where there
// is one (a safe write syncs every file it writes); removed when the process ends.
const std::string& ScratchFolder();
// Writes the bytes as a new file in the scratch folder and returns its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

} // namespace tv::fuzz
