#pragma once
// One entry as the readers of other products' lists find it, and what they show for it.
#include <memory>
#include <string>

#include "store/core/TDictionaryItem.h"

namespace tv {

struct SourceEntry {
    std::string keyword;   // as read; SetKeyword trims and lower-cases it
    std::string text;
    bool operator==(const SourceEntry&) const = default;
};

// Line 2 of the status dialog for the number-th entry (from 1).
inline std::string ShortFormProgressText(int number) { return "Processing Short Form #" + std::to_string(number); }

// A new dictionary entry with the keyword and text (no description, shortcut 0).
inline std::unique_ptr<TDictionaryItem> NewSourceItem(const SourceEntry& entry) {
    auto item = std::make_unique<TDictionaryItem>();
    item->SetKeyword(entry.keyword);
    item->SetText(entry.text);
    return item;
}

} // namespace tv
