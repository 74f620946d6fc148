// The entry block that carries copied entries on the clipboard: read record by record as Paste
// reads it; the records read, written as a block again, read back the same.
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "store/core/EntryBlock.h"
#include "store/core/TDictionaryItem.h"

namespace {

using namespace tv;
using namespace tv::fuzz;

std::vector<std::unique_ptr<TDictionaryItem>> readBlock(const std::string& block) {
    EntryBlockReader reader(block);
    std::vector<std::unique_ptr<TDictionaryItem>> entries;
    for (int32_t i = 0; i < reader.Count(); ++i) {
        auto entry = std::make_unique<TDictionaryItem>();
        if (!reader.Next(*entry)) break;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<EntryFields> fieldsOf(const std::vector<std::unique_ptr<TDictionaryItem>>& entries) {
    std::vector<EntryFields> fields;
    for (const auto& e : entries) {
        fields.push_back({e->GetKeyword(), e->GetDescription(), e->GetText(), e->GetShortCut(), e->GetFlags(),
                          e->GetLinkIndex()});
    }
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto first = readBlock(std::string(BytesOf(data, size)));
    std::vector<const TDictionaryItem*> pointers;
    for (const auto& entry : first) pointers.push_back(entry.get());
    const std::optional<std::string> block = WriteEntryBlock(pointers);
    FUZZ_CHECK(block.has_value());
    const auto again = readBlock(*block);
    FUZZ_CHECK(fieldsOf(again) == fieldsOf(first));
    FUZZ_CHECK(EntryBlockReader(*block).Count() == static_cast<int32_t>(first.size()));
    return 0;
}
